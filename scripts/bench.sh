#!/bin/sh
# Every benchmark in one run: the Google Benchmark programs of bench/
# (the kit, fonts, pictures against SDL2_image and giflib, a 20-puzzle
# game, screenshots written against zlib), then the SDL backend's CPU and latency figures under Xvfb, then
# the time to build the game's data and to start the game with its game
# folder ready and made afresh, and speech's key-to-Speech-Dispatcher time
# (bench-speech.sh), and what recording a session costs (record_bench.py).
# Results go to bench-results/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${ZANTOR_BUILD:-$root/build}"
mkdir -p "$root/bench-results"
out="$root/bench-results/bench-$(date +%Y%m%d-%H%M%S).txt"
{
  echo "Benchmarks, $(date), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
  for b in bench_kit bench_script bench_fonts bench_pictures bench_game bench_speech bench_words bench_files bench_sdl_shots; do
    [ -x "$build/bench/$b" ] || continue
    echo
    echo "== $b"
    # The decoders against their peers: interleaved, the fastest of five each.
    args=""
    [ "$b" = bench_pictures ] && args="--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true"
    (cd "$build/bench" && "./$b" $args 2>&1)
  done
  echo
  echo "== building the game's data"
  tmp=$(mktemp -d)
  start=$(date +%s%N)
  "$build/tools/resbuild/resbuild" --assets "$root/assets" --out "$tmp" >/dev/null 2>&1 || echo "(resbuild did not run)"
  end=$(date +%s%N)
  echo "resbuild: $(( (end - start) / 1000000 )) ms"
  rm -rf "$tmp"
  echo
  echo "== starting and leaving the game (headless), 20 runs each: the game folder ready, then made afresh"
  tmp=$(mktemp -d)
  printf 'key Esc\nkey y\n' > "$tmp/leave.txt"
  run() { ZANTOR_BACKEND=headless ZANTOR_SCRIPT="$tmp/leave.txt" ZANTOR_HOME="$tmp/game" ZANTOR_DATA="$build/data" \
    XDG_CONFIG_HOME="$tmp" "$build/zantor" > /dev/null 2>&1 || true; }
  run
  start=$(date +%s%N)
  for i in $(seq 20); do run; done
  end=$(date +%s%N)
  echo "folder ready: $(( (end - start) / 20000 )) us a start"
  start=$(date +%s%N)
  for i in $(seq 20); do rm -rf "$tmp/game"; run; done
  end=$(date +%s%N)
  echo "folder made and filled: $(( (end - start) / 20000 )) us a start"
  rm -rf "$tmp"
} | tee "$out"
if command -v xvfb-run >/dev/null 2>&1 && [ -x "$build/bench/bench_sdl_timing" ]; then
  "$root/scripts/bench-sdl.sh"
fi
if command -v xvfb-run >/dev/null 2>&1 && command -v speech-dispatcher >/dev/null 2>&1; then
  "$root/scripts/bench-speech.sh"
fi
# Recording: the window's CPU and bytes a minute of play with it off and
# on, and the replay's speed (bench/record_bench.py, about five minutes).
if command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1; then
  python3 "$root/bench/record_bench.py" "$build/zantor" | tee -a "$out"
fi
echo "Written to $out"
