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

{
  echo "SDL backend benchmarks, $(date), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
  echo
  echo "== 1. The program at each waiting screen (goal: under 0.5% each at 1920x1440)"
  xvfb-run -a -s "-screen 0 800x600x24" "$root/scripts/bench-idle.sh" 5
  xvfb-run -a -s "-screen 0 2400x1800x24" "$root/scripts/bench-idle.sh" 5
  echo
  echo "== 2. Key to presented frame (goal: p99 within one refresh, refresh_us)"
  timing 1280x1024 --benchmark_filter=KeyLatency
  echo
  echo "== 2. A screen changing at the display rate (goal: dissolve under 3% at 640x400, 8% at 1920x1440)"
  timing 2560x1600 --benchmark_filter='ChangingScreen_Palette'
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
} | tee "$out"
echo "written to $out"
