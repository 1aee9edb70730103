#!/bin/sh
# The SDL backend's benchmarks, in one run, each under its own Xvfb (the
# dummy audio driver), written to bench-results/sdl-<time>.txt; each figure
# with its peer from the same run:
#   1. the real program at each waiting screen (bench-idle.sh) in a window
#      of 640x480 and of 1920x1440: CPU in percent of one core;
#   2. bench_sdl_timing: key to program and to presented frame (graphics
#      mode, and text mode with the cursor blinking), p99 against one
#      refresh; CPU while the screen changes at the display rate (a palette
#      at 640x400, a dissolve at 640x400 and at 1920x1440), the X server's
#      CPU beside each dissolve;
#   3. bench_sdl_present: widening, scaling, a dissolve's step and
#      presenting one frame, against SDL and the floor, interleaved and
#      repeated (medians), and their ratios.
#   4. bench_sdl_session: the loop's longest stall and the keys seen or
#      presented later than one refresh over a session of
#      ZANTOR_BENCH_SESSION_S seconds (default 600: about 10,000 keys typed as
#      real X events through XTest; ZANTOR_BENCH_KEYS=queue: SDL events), with
#      tunes, dissolves, fades, spins and F12 shots, beside the same session
#      built against an older tree when ZANTOR_BEFORE_BUILD names its build
#      folder (bench/bench_sdl_session.cpp copied into that tree and built);
#      frame pacing from the presents' timestamps and the CPU of the game
#      and its X server together, per effect (dissolve, palette fade, the
#      squares' spin) at 640x400 and 1920x1440. Each on two cores shared with
#      its own X server (taskset; ZANTOR_BENCH_CORES, default 0,1). Other
#      processes may still run on those cores (the session reports their
#      CPU there, and how much of its longest stall the key's threads
#      waited for a core); on a machine busy with other work,
#      ZANTOR_BENCH_PRIORITY=fifo runs the programs and their X servers
#      ahead of everything else there (SCHED_FIFO; needs root or
#      CAP_SYS_NICE), so the two cores are theirs alone.
# ZANTOR_BENCH_ONLY=session runs the stall session alone (part 4's last).
# Needs a built tree (make build) and xvfb-run, xdotool.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${ZANTOR_BUILD:-$root/build}"
export SDL_AUDIODRIVER=dummy
mkdir -p "$root/bench-results"
out="$root/bench-results/sdl-$(date +%Y%m%d-%H%M%S).txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# bench_sdl_timing with a filter, under a screen of the given size, with the
# CPU its X server used meanwhile.
timing() {
  screen=$1
  shift
  xvfb-run -a -s "-screen 0 ${screen}x24" sh -c '
    server=$(pgrep -n Xvfb)
    hz=$(getconf CLK_TCK)
    ticks() { sed "s/.*) //" /proc/$server/stat | awk "{ print \$12 + \$13 }"; }
    a=$(ticks); start=$(date +%s%N)
    "$0" "$@" 2>&1 | grep -v "^\*\*\*WARNING"
    b=$(ticks); end=$(date +%s%N)
    echo "x_server_cpu_percent $(echo "$a $b $hz $start $end" | awk "{ printf \"%.2f\", (\$2 - \$1) * 100 / \$3 / ((\$5 - \$4) / 1e9) }")"
  ' "$build/bench/bench_sdl_timing" "$@"
}

cores="${ZANTOR_BENCH_CORES:-0,1}"
case "${ZANTOR_BENCH_PRIORITY:-}" in
  "") priority="" ;;
  fifo) priority="chrt -f 1" ;;
  *) echo "ZANTOR_BENCH_PRIORITY: fifo or nothing, not ${ZANTOR_BENCH_PRIORITY}" >&2; exit 2 ;;
esac
if [ -n "$priority" ] && ! $priority true 2>/dev/null; then
  echo "ZANTOR_BENCH_PRIORITY=fifo: not permitted here (needs root or CAP_SYS_NICE)" >&2
  exit 2
fi

# A program on two cores beside its own X server (of the given screen
# size), XSERVER_PID naming the server so the program can read its CPU.
on_two_cores() {
  screen=$1
  shift
  exec 3>"$work/display"
  $priority taskset -c "$cores" Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 2>/dev/null &
  server=$!
  exec 3>&-
  n=0
  while [ ! -s "$work/display" ] && [ "$n" -lt 100 ]; do sleep 0.05; n=$((n + 1)); done
  hz=$(getconf CLK_TCK)
  a=$(sed "s/.*) //" /proc/$server/stat | awk '{ print $12 + $13 }')
  start=$(date +%s%N)
  DISPLAY=":$(cat "$work/display")" XSERVER_PID=$server XDG_PICTURES_DIR="$work/pics" $priority taskset -c "$cores" "$@" 2>&1 |
    grep -v "^\*\*\*WARNING\|screenshot saved" || true
  b=$(sed "s/.*) //" /proc/$server/stat | awk '{ print $12 + $13 }')
  end=$(date +%s%N)
  echo "x_server_cpu_percent over the run $(echo "$a $b $hz $start $end" | awk '{ printf "%.2f", ($2 - $1) * 100 / $3 / (($5 - $4) / 1e9) }')"
  kill $server
  wait $server 2>/dev/null || true
  : > "$work/display"
}

{
  echo "SDL backend benchmarks, $(date), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
  grep -q avx512vbmi /proc/cpuinfo && echo "(this processor has AVX-512 VBMI: widening and the dissolve's list take that way)"
  if [ "${ZANTOR_BENCH_ONLY:-}" != session ]; then
    echo
    echo "== 1. The program at each waiting screen (goal: under 0.5% each at 1920x1440)"
    xvfb-run -a -s "-screen 0 800x600x24" "$root/scripts/bench-idle.sh" 5
    xvfb-run -a -s "-screen 0 2400x1800x24" "$root/scripts/bench-idle.sh" 5
    echo
    echo "== 2. Key to presented frame (goal: p99 within one refresh, refresh_us)"
    timing 1280x1024 --benchmark_filter=KeyLatency
    echo
    echo "== 2. A screen changing at the display rate, the game's CPU and its X server's (goal, both together: dissolve under 4% at 640x400, 10% at 1920x1440; the palette under 15% at 1920x1440)"
    timing 2560x1600 --benchmark_filter='ChangingScreen_Palette/w:640'
    timing 2560x1600 --benchmark_filter='ChangingScreen_Palette/w:1920'
    timing 2560x1600 --benchmark_filter='ChangingScreen_Dissolve/w:640'
    timing 2560x1600 --benchmark_filter='ChangingScreen_Dissolve/w:1920'
    echo
    echo "== 3. Widening, scaling and presenting one frame (9 runs, interleaved; medians, real time)"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/bench_sdl_present" --benchmark_repetitions=9 \
      --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
      --benchmark_format=csv 2> /dev/null > "$work/present.csv" || true
    awk -F, '/_median"/ { n = $1; gsub(/"|_median|BM_|\/real_time/, "", n); t[n] = $3; printf "%-44s %10.1f us\n", n, $3 / 1000 }
      END {
        print ""
        print "ratios (goal):"
        r("Widen_Kit", "Widen_SdlBlitSurface/palette_changes:0", "widening / SDL_BlitSurface, fixed palette (<= 0.5)")
        r("Widen_Kit", "Widen_SdlBlitSurface/palette_changes:1", "widening / SDL_BlitSurface, palette changing (<= 0.5)")
        r("Widen_Kit", "Widen_Floor", "widening / a copy of the 256,000 bytes")
        r("Scale_KitSharp", "Scale_SdlBlitScaled", "sharp-bilinear scale / one plain scaled blit (<= 2)")
        r("Present_Backend", "Present_Floor", "full-frame present / floor (<= 2)")
        r("Present_Backend", "Present_SdlBlitScaled", "full-frame present / SDL blit and scaled blit")
      }
      function r(a, b, what) { if (t[a] && t[b]) printf "  %-60s %.2f\n", what, t[a] / t[b] }' "$work/present.csv"
    echo
    echo "== 4. Frame pacing and game + X server CPU per effect and size, on cores $cores${priority:+ (SCHED_FIFO: ahead of other processes there)}"
    echo "   (effect 0 dissolve, 1 palette fade, 2 squares' spin; late = a present 1.5 refreshes or more after the last)"
    on_two_cores 2560x1600 "$build/bench/bench_sdl_session" --benchmark_filter=Pacing
  fi
  echo
  echo "== 4. The loop's longest stall and late keys over ${ZANTOR_BENCH_SESSION_S:-600} s (goal: stall under 2 ms, no key later than one refresh)"
  echo "   (longest_stall_waited_ms: of the longest stall, the time the game's, the X server's or the typist's thread"
  echo "   was ready to run with no core free; longest_unwaited_ms: the longest stall less that wait, the loop's own;"
  echo "   others_cpu_pct: other processes' CPU on cores $cores meanwhile, in percent of one core)"
  if [ -n "${ZANTOR_BEFORE_BUILD:-}" ]; then
    echo "before ($ZANTOR_BEFORE_BUILD):"
    on_two_cores 1280x1024 "$ZANTOR_BEFORE_BUILD/bench/bench_sdl_session" --benchmark_filter=Session
    echo "after:"
  fi
  on_two_cores 1280x1024 "$build/bench/bench_sdl_session" --benchmark_filter=Session
} | tee "$out"
echo "written to $out"
