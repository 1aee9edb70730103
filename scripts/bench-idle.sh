#!/bin/sh
# The real program waiting at each of its waiting screens in a real window,
# driven there by xdotool: CPU in percent of one core (all its threads, from
# the scheduler's nanosecond counts) over SECONDS at each screen.
#   scripts/bench-idle.sh [SECONDS]
# Runs under the display in $DISPLAY (bench-sdl.sh starts one per window
# size: the window opens at 80% of the screen, so an 800x600 screen gives a
# 640x480 window and a 2400x1800 one 1920x1440). Needs a built tree.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${ZANTOR_BUILD:-$root/build}"
seconds="${1:-5}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# Nanoseconds on a CPU of all the process's threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }

start() {
  (cd "$work" && ZANTOR_HOME="$work/home" ZANTOR_DATA="$build/data" XDG_CONFIG_HOME="$work/config" \
    XDG_PICTURES_DIR="${ZANTOR_BENCH_SHOTS:-$work/pictures}" \
    exec "$build/zantor" > "$work/out.txt" 2>&1) &
  pid=$!
  win=$(timeout 15 xdotool search --sync --onlyvisible --pid $pid --name '^ZANTOR' | head -1)
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  eval "$(xdotool getwindowgeometry --shell "$win")"  # WIDTH, HEIGHT
  sleep 2
}

stop() {
  kill -TERM $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  pid=""
}

# A click at a pixel of the 320x200 picture (the window is 4:3, all picture).
click() {
  xdotool mousemove --window "$win" $(( (2 * $1 + 1) * WIDTH / 640 )) $(( (2 * $2 + 1) * HEIGHT / 400 ))
  sleep 0.3
  xdotool click 1
  sleep 1.5
}
key() {
  xdotool key "$@"
  sleep 1.5
}

# After 6 s at a screen (a tune's audio device closes after 5 s of silence,
# ending its thread), the CPU over the next SECONDS.
measure() {
  sleep 6
  threads=$(ls /proc/$pid/task | wc -l)
  a=$(cpu_ns $pid)
  sleep "$seconds"
  b=$(cpu_ns $pid)
  note=""
  [ "$(ls /proc/$pid/task | wc -l)" = "$threads" ] || note=" (a thread came or went: not exact)"
  echo "$1 $(echo "$a $b $seconds" | awk '{ printf "%.2f", ($2 - $1) / 1e7 / $3 }')$note"
  # ZANTOR_BENCH_SHOTS=folder: the window's screenshot of each screen (F12).
  if [ -n "${ZANTOR_BENCH_SHOTS:-}" ]; then xdotool key F12; sleep 0.5; fi
}

start
echo "idle_cpu_percent at ${WIDTH}x${HEIGHT} over ${seconds} s:"
measure main_menu
key F1
measure help_page
key Escape
click 76 57            # Play
measure name_entry
xdotool type --delay 100 Ann
key Return
measure configure_menu
click 273 61           # Play
measure play_screen
key F4
measure score_board
stop

start
click 76 95            # Edit BASIC.WRD
click 160 58           # Add words
measure editor
stop
