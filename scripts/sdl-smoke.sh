#!/bin/sh
# The SDL backend's smoke tests: the real program, and a small probe linked
# with the kit, in real windows under Xvfb, driven by real X events from
# xdotool (keys, clicks), checked by what they show, print, the files they
# leave and their exit codes. One part a run, so CTest runs them side by
# side, each on a display of its own:
#   menu     the real game data: the window shows the main menu (an F12
#            screenshot equal to tests/screens/main_menu.png); closing the
#            window ends the program at once with 0
#   nomouse  the no-mouse screen: clicks ignored, F12 shots, a key ends it
#   probe    clicks through the letterbox, the window's own keys, PC keys
#   window   the window's size from option and file, size and place kept
#   scale    the scaling asked for is the one the window shows (its pixels
#            read from Xvfb's screen file: ZANTOR_SMOKE_FB names it, the
#            file Xvfb -fbdir DIR keeps as DIR/Xvfb_screen0)
#   scripts/sdl-smoke.sh ZANTOR_BIN SDL_PROBE_BIN [PART]   (all parts when none)
# Runs itself under xvfb-run when there is no display.
set -u
zantor=${1:?usage: sdl-smoke.sh ZANTOR_BIN SDL_PROBE_BIN}
probe=${2:?usage: sdl-smoke.sh ZANTOR_BIN SDL_PROBE_BIN}
part=${3:-all}
here=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  fbdir=$(mktemp -d)
  ZANTOR_SMOKE_FB="$fbdir/Xvfb_screen0" xvfb-run -a -s "-screen 0 1280x1024x24 -fbdir $fbdir" "$0" "$@"
  code=$?
  rm -rf "$fbdir"
  exit $code
fi
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
# In a sanitizer build: D-Bus (which SDL uses) keeps a buffer to the end on
# purpose; every other leak still fails.
printf 'leak:libdbus-1.so\n' > "$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  for f in "$work"/*.out "$work"/*.err; do
    [ -s "$f" ] && { echo "--- $f"; cat "$f"; }
  done
  exit 1
}
pass() { echo "ok: $*"; }

# The id of the program's visible window (SDL sets _NET_WM_PID).
window_of() {
  timeout 15 xdotool search --sync --onlyvisible --pid "$1" --name '^ZANTOR' 2>/dev/null | head -n 1
}

# Whether process $1 still runs (an ended child stays a zombie until
# waited for).
alive() {
  state=$(ps -o stat= -p "$1" 2>/dev/null)
  [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}

# Waits up to $2 seconds for process $1 to end; sets `code` to its exit
# code, or to "running". (Not in a $(...): only this shell can wait for it.)
wait_exit() {
  n=0
  while alive "$1" && [ "$n" -lt "$(($2 * 10))" ]; do
    sleep 0.1
    n=$((n + 1))
  done
  if alive "$1"; then
    code=running
    return
  fi
  wait "$1"
  code=$?
}

wait_for_file() {
  n=0
  while [ ! -s "$1" ] && [ "$n" -lt 50 ]; do
    sleep 0.1
    n=$((n + 1))
  done
  [ -s "$1" ]
}

wait_for_line() {
  n=0
  while ! grep -qx "$2" "$1" 2>/dev/null && [ "$n" -lt 50 ]; do
    sleep 0.1
    n=$((n + 1))
  done
  grep -qx "$2" "$1"
}

# A PNG's width and height, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

game="$work/game"
mkdir -p "$game"
: > "$game/FONTLIB2.FGI"
: > "$game/PCXLIB2.FGI"
# The program plays in that folder as it is (its own data folder), and
# keeps its settings and window state in the scratch folder.
export ZANTOR_HOME="$game" ZANTOR_DATA="$game" XDG_CONFIG_HOME="$work/config"

part_nomouse() {
# The no-mouse screen waits for a key: a click doesn't end it, F12 saves
#    the text screen at its own size without overwriting, a key ends it
#    with exit code 1.
(cd "$game" && XDG_PICTURES_DIR="$work/pics" ZANTOR_SDL_NOMOUSE=1 exec "$zantor" > "$work/nomouse.out" 2> "$work/nomouse.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the program's window did not appear"
xdotool windowfocus "$wid"
sleep 0.3
xdotool mousemove --window "$wid" 100 100 click 1
sleep 0.5
alive $pid || fail "a click ended the wait for a key"
xdotool key F12
wait_for_file "$work/pics/zantor/zantor-0001.png" || fail "F12 saved no screenshot"
[ "$(png_size "$work/pics/zantor/zantor-0001.png")" = 720x400 ] || fail "the text screen's shot is not 720x400"
cp "$work/pics/zantor/zantor-0001.png" "$work/first.png"
xdotool key F12
wait_for_file "$work/pics/zantor/zantor-0002.png" || fail "a second F12 saved no second screenshot"
cmp -s "$work/first.png" "$work/pics/zantor/zantor-0001.png" || fail "the second screenshot overwrote the first"
alive $pid || fail "F12 reached the game"
xdotool key x
wait_exit $pid 10
pid=""
[ "$code" = 1 ] || fail "after the key the program gave $code, not 1"
grep -q "This program requires a MOUSE, there is no mouse loaded." "$work/nomouse.out" || fail "no mouse message"
pass "no-mouse screen: click ignored, F12 shots, key ends with 1"
}

part_menu() {
# The real libraries: the window shows the main menu as the headless
# reference has it, the pointer included (the X pointer is put on the
# middle of the screen pixel (160, 103), where the menu puts the pointer),
# and closing the window ends the program at once with exit code 0.
cp "$(dirname "$zantor")/data/PCXLIB2.FGI" "$(dirname "$zantor")/data/FONTLIB2.FGI" "$game/"
compare="$(dirname "$zantor")/tests/png_compare"
reference="$here/tests/screens/main_menu.png"
(cd "$game" && XDG_PICTURES_DIR="$work/pics" exec "$zantor" > "$work/menu.out" 2> "$work/menu.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the program's window did not appear"
xdotool windowfocus "$wid"
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove --window "$wid" $((WIDTH * 321 / 640)) $((HEIGHT * 207 / 400))
# A shot until one shows the menu: the first may come before it is drawn.
tries=0
same=no
while [ "$tries" -lt 30 ] && [ "$same" = no ]; do
  tries=$((tries + 1))
  shot=$(printf '%s/pics/zantor/zantor-%04d.png' "$work" "$tries")
  xdotool key F12
  wait_for_file "$shot" || fail "F12 saved no screenshot"
  if "$compare" "$shot" "$reference" "$work/menu.diff.png" > "$work/compare.out" 2>&1; then same=yes; fi
done
if [ "$same" = no ]; then
  out="$(dirname "$zantor")/screens"
  mkdir -p "$out"
  cp "$shot" "$out/sdl_main_menu.png"
  cp "$work/menu.diff.png" "$out/sdl_main_menu.diff.png" 2>/dev/null
  fail "the window does not show the main menu ($(cat "$work/compare.out")); see $out/sdl_main_menu.png and sdl_main_menu.diff.png"
fi
# Closing the window (SIGTERM arrives as the same quit event).
kill -TERM $pid
wait_exit $pid 2
pid=""
[ "$code" = 0 ] || fail "closing the window on the main menu gave $code, not 0"
pass "the window shows the main menu; closing it ends the program with 0"
}

part_probe() {
# The probe: clicks map through the letterbox to the 320x200 screen,
#    the window's own keys never reach the program, keys arrive as the PC's.
XDG_PICTURES_DIR="$work/pics2" "$probe" > "$work/probe.out" 2> "$work/probe.err" &
pid=$!
wait_for_line "$work/probe.out" ready || fail "the probe did not start"
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the probe's window did not appear"
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool windowfocus "$wid"
sleep 0.3
xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
wait_for_line "$work/probe.out" "click 160 100 1" || fail "a click at the window's centre is not at (160, 100)"
xdotool mousemove --window "$wid" 0 0 click 1
wait_for_line "$work/probe.out" "click 0 0 1" || fail "a click at the window's corner is not at (0, 0)"
xdotool mousemove --window "$wid" $((WIDTH - 1)) $((HEIGHT - 1)) click 3
wait_for_line "$work/probe.out" "click 319 199 2" || fail "a right click at the far corner is not at (319, 199)"
xdotool key F11
sleep 0.3
xdotool key F11 alt+Return
sleep 0.3
xdotool key alt+Return ctrl+m ctrl+m F12
wait_for_file "$work/pics2/zantor/zantor-0001.png" || fail "F12 saved no screenshot in the probe"
[ "$(png_size "$work/pics2/zantor/zantor-0001.png")" = 320x200 ] || fail "the graphics screen's shot is not 320x200"
xdotool key shift+a b F1 Up Return
wait_for_line "$work/probe.out" "key 13 0" || fail "the keys did not arrive"
grep '^key' "$work/probe.out" > "$work/keys.txt"
printf 'key 65 0\nkey 98 0\nkey 0 59\nkey 0 72\nkey 13 0\n' > "$work/expected.txt"
cmp -s "$work/keys.txt" "$work/expected.txt" || fail "keys seen: $(tr '\n' ',' < "$work/keys.txt"), not A b F1 Up Enter alone"
kill -TERM $pid
wait_exit $pid 10
pid=""
[ "$code" = 0 ] || fail "closing the probe's window gave $code, not 0"
pass "probe: clicks mapped, window keys kept, keys as the PC's"
}

part_window() {
# The window's size from the command line, then from the settings file;
#    its place and size remembered from one run to the next.
rm -f "$XDG_CONFIG_HOME/zantor/window.state"
(cd "$game" && ZANTOR_SDL_NOMOUSE=1 exec "$zantor" --window 640x480 --scale integer > "$work/size.out" 2> "$work/size.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the window did not appear with --window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "${WIDTH}x${HEIGHT}" = 640x480 ] || fail "--window 640x480 opened ${WIDTH}x${HEIGHT}"
xdotool search --class '^org.zantor.Zantor$' | grep -qx "$wid" || fail "the window's class is not org.zantor.Zantor (the desktop entry's)"
xdotool windowmove "$wid" 123 77
sleep 0.5
kill -TERM $pid
wait_exit $pid 10
pid=""
[ "$code" = 0 ] || fail "closing the sized window gave $code"
grep -qx "window = 640x480" "$XDG_CONFIG_HOME/zantor/window.state" || fail "the size was not remembered"
(cd "$game" && ZANTOR_SDL_NOMOUSE=1 exec "$zantor" > "$work/again.out" 2> "$work/again.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the window did not appear the second time"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "${WIDTH}x${HEIGHT}" = 640x480 ] || fail "the second start opened ${WIDTH}x${HEIGHT}, not as closed"
[ "$X,$Y" = "123,77" ] || fail "the second start opened at $X,$Y, not where the first was closed"
kill -TERM $pid
wait_exit $pid 10
pid=""
mkdir -p "$XDG_CONFIG_HOME/zantor"
printf '# a bigger window\nwindow = 800x600\n' > "$XDG_CONFIG_HOME/zantor/zantor.conf"
(cd "$game" && ZANTOR_SDL_NOMOUSE=1 exec "$zantor" > "$work/file.out" 2> "$work/file.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the window did not appear with a settings file"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "${WIDTH}x${HEIGHT}" = 800x600 ] || fail "window = 800x600 in the settings file opened ${WIDTH}x${HEIGHT}"
kill -TERM $pid
wait_exit $pid 10
pid=""
rm -f "$XDG_CONFIG_HOME/zantor/zantor.conf"
# Closed in fullscreen (F11), it opens in fullscreen again; a size asked
# for opens a window of that size.
(cd "$game" && ZANTOR_SDL_NOMOUSE=1 exec "$zantor" > "$work/full.out" 2> "$work/full.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the window did not appear before F11"
xdotool windowfocus "$wid"
sleep 0.3
xdotool key F11
sleep 0.5
kill -TERM $pid
wait_exit $pid 10
pid=""
grep -qx "fullscreen = yes" "$XDG_CONFIG_HOME/zantor/window.state" || fail "fullscreen was not remembered"
# (The size it had as a window, from the settings file's run before.)
grep -qx "window = 800x600" "$XDG_CONFIG_HOME/zantor/window.state" || fail "fullscreen lost the window's size"
(cd "$game" && ZANTOR_SDL_NOMOUSE=1 exec "$zantor" > "$work/full2.out" 2> "$work/full2.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the window did not appear in fullscreen"
kill -TERM $pid
wait_exit $pid 10
pid=""
# (Xvfb has no window manager to make the window as big as the screen;
# SDL's own flags, which the state file keeps, say what it opened as.)
grep -qx "fullscreen = yes" "$XDG_CONFIG_HOME/zantor/window.state" || fail "closed in fullscreen, it opened as a window"
(cd "$game" && ZANTOR_SDL_NOMOUSE=1 exec "$zantor" --window 640x480 > "$work/sized.out" 2> "$work/sized.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the window did not appear with --window after fullscreen"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "${WIDTH}x${HEIGHT}" = 640x480 ] || fail "--window 640x480 after fullscreen opened ${WIDTH}x${HEIGHT}"
kill -TERM $pid
wait_exit $pid 10
pid=""
grep -qx "fullscreen = no" "$XDG_CONFIG_HOME/zantor/window.state" || fail "--window after fullscreen opened in fullscreen"
pass "window: size from option and file, size, place and fullscreen remembered, class as the desktop entry"
}

# Whether the screen's pixel (x, y) is lit (not black), read from the
# XWD file Xvfb keeps of its screen: a header of header_size bytes, a
# colour map of ncolors 12-byte entries, then rows of bytes_per_line.
lit() {
  word() { od -An -tu4 --endian=big -j "$1" -N4 "$fb" | tr -d ' '; }
  [ "$(word 44)" = 32 ] || fail "the Xvfb screen file is not 32 bits a pixel"
  at=$(($(word 0) + $(word 76) * 12 + $2 * $(word 48) + $1 * 4))
  od -An -tu1 -j "$at" -N3 "$fb" | awk '{ print ($1 + $2 + $3 > 0) ? 1 : 0 }'
}

part_scale() {
# At 1280x960, --scale integer shows the 320x200 main menu four times over:
#    1280x800 between black bands of 80 rows; sharp fills the 4:3 window.
fb=${ZANTOR_SMOKE_FB:?the scale part reads the screen from ZANTOR_SMOKE_FB (Xvfb -fbdir)}
cp "$(dirname "$zantor")/data/PCXLIB2.FGI" "$(dirname "$zantor")/data/FONTLIB2.FGI" "$game/"
rows="40 79 80 879 880 919"
for mode in integer sharp; do
  case $mode in
    integer) want="0 0 1 1 0 0" ;;
    sharp) want="1 1 1 1 1 1" ;;
  esac
  (cd "$game" && exec "$zantor" --window 1280x960 --scale $mode > "$work/scale.out" 2> "$work/scale.err") &
  pid=$!
  wid=$(window_of $pid)
  [ -n "$wid" ] || fail "the window did not appear with --scale $mode"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "${WIDTH}x${HEIGHT}" = 1280x960 ] || fail "--window 1280x960 --scale $mode opened ${WIDTH}x${HEIGHT}"
  # Until the menu is drawn (the first frames may be black).
  tries=0
  seen=""
  while [ "$tries" -lt 50 ] && [ "$seen" != "$want" ]; do
    tries=$((tries + 1))
    sleep 0.1
    seen=$(for y in $rows; do lit $((X + WIDTH / 2)) $((Y + y)); done | tr '\n' ' ')
    seen=${seen% }
  done
  [ "$seen" = "$want" ] || fail "--scale $mode at 1280x960: rows $rows lit as $seen, not $want"
  kill -TERM $pid
  wait_exit $pid 10
  pid=""
  [ "$code" = 0 ] || fail "closing the window with --scale $mode gave $code"
done
pass "scale: integer shows whole multiples between black bands, sharp fills the window"
}

case "$part" in
  menu) part_menu ;;
  nomouse) part_nomouse ;;
  probe) part_probe ;;
  window) part_window ;;
  scale) part_scale ;;
  all) part_menu; part_nomouse; part_probe; part_window; part_scale ;;
  *) echo "sdl-smoke.sh: no part $part"; exit 2 ;;
esac
