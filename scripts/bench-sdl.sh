#!/bin/sh
# The SDL backend's benchmarks, in one run under Xvfb (1280x1024, the
# dummy audio driver), written to bench-results/sdl-<time>.txt:
#   1. the real program at a screen waiting for a key (the no-mouse
#      screen) for 10 seconds: CPU in percent of one core, peak memory;
#   2. bench_sdl_timing: key to program and to presented frame, CPU while
#      the screen changes at the display rate at 640x400;
#   3. bench_sdl_present: widening and presenting one frame against SDL's
#      8-bit blit, interleaved and repeated.
# Needs a built tree (make build). Runs itself under xvfb-run when there is
# no display.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${ZANTOR_BUILD:-$root/build}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
mkdir -p "$root/bench-results"
out="$root/bench-results/sdl-$(date +%Y%m%d-%H%M%S).txt"
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# CPU seconds (user + system, all threads, ended ones included) of a process.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

{
  echo "SDL backend benchmarks, $(date), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
  echo
  echo "== 1. The program waiting for a key (no-mouse screen), 10 s"
  : > "$work/FONTLIB2.FGI"
  : > "$work/PCXLIB2.FGI"
  (cd "$work" && ZANTOR_HOME="$work" ZANTOR_DATA="$work" XDG_CONFIG_HOME="$work/config" ZANTOR_SDL_NOMOUSE=1 \
    exec "$build/zantor" > /dev/null 2>&1) &
  pid=$!
  timeout 15 xdotool search --sync --onlyvisible --pid $pid --name '^ZANTOR' > /dev/null
  sleep 1
  hz=$(getconf CLK_TCK)
  a=$(cpu_ticks $pid)
  sleep 10
  b=$(cpu_ticks $pid)
  echo "cpu_percent_first_10s $(echo "$a $b $hz" | awk '{ printf "%.2f", ($2 - $1) * 100 / $3 / 10 }')"
  # Once the audio device has closed for silence (after 5 s without sound).
  a=$(cpu_ticks $pid)
  sleep 10
  b=$(cpu_ticks $pid)
  echo "cpu_percent_next_10s $(echo "$a $b $hz" | awk '{ printf "%.2f", ($2 - $1) * 100 / $3 / 10 }')"
  echo "peak_memory $(grep VmHWM "/proc/$pid/status" | awk '{ print $2, $3 }')"
  echo "threads $(ls "/proc/$pid/task" | wc -l)"
  kill -TERM $pid
  wait $pid || true
  pid=""
  echo
  echo "== 2. Latency and a changing screen"
  "$build/bench/bench_sdl_timing" 2>&1 | grep -v "^\*\*\*WARNING"
  echo
  echo "== 3. Widening and presenting one frame (9 runs, interleaved; medians)"
  "$build/bench/bench_sdl_present" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true 2>&1 | grep -E "median|^Benchmark|^-"
} | tee "$out"
echo "written to $out"
