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
#   pointer  clicks over the letterbox are nothing; the host cursor never
#            moved for a confined pointer
#   failure  a missing library shown in the window until a key or closing;
#            failure screens closed end with 1
#   game     closing the window during a game records it
#   second   a second start in the same folder says so in its window
#   notice   F12 and Ctrl+M said over the picture and in the title
#   icon     the window's own icon is the desktop entry's
#   shown    --shots shown saves the picture as the window shows it
#   speech   the screens said through a Speech Dispatcher of its own
#            (its log of the messages it queues) are the utterances of the
#            headless speech log for the same keys; without one the game
#            says so once and in its title, and plays on
#   place    under a window manager (scripts/xvfb-wm.sh): ten starts open
#            the window, frame included, where it was closed
#   free     under a window manager: the desktop cursor leaves the window
#            by small moves from four screens in four directions; the
#            game's pointer waits at its limit and follows on the way back
#   keys     a whole game by real key presses alone, the keyboard pointer on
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
# In a sanitizer build: the libraries' own leaks kept on purpose are in
# tests/sdl/lsan.supp; every other leak still fails.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/tests/sdl/lsan.supp"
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

# xdotool, again when the X server refused its connection (it does now and
# then when many connect at once).
xdo() {
  tries=0
  while :; do
    xdotool "$@" 2> "$work/xdo.err"
    status=$?
    tries=$((tries + 1))
    if [ "$status" = 0 ] || [ "$tries" -ge 10 ] || ! grep -q "Can't open display" "$work/xdo.err"; then
      cat "$work/xdo.err" >&2
      return $status
    fi
    sleep 0.05
  done
}

# The id of the program's visible window (SDL sets _NET_WM_PID), looked for
# every 20 ms for up to 15 seconds on one connection to the X server.
window_of() {
  python3 "$here/tests/sdl/checks/window_of.py" "$1" 15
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
  while alive "$1" && [ "$n" -lt "$(($2 * 50))" ]; do
    sleep 0.02
    n=$((n + 1))
  done
  if alive "$1"; then
    code=running
    return
  fi
  wait "$1"
  code=$?
}

# Each waits up to 5 seconds, looking every 20 ms.
wait_for_file() {
  n=0
  while [ ! -s "$1" ] && [ "$n" -lt 250 ]; do
    sleep 0.02
    n=$((n + 1))
  done
  [ -s "$1" ]
}

wait_for_line() {
  n=0
  while ! grep -qx "$2" "$1" 2>/dev/null && [ "$n" -lt 250 ]; do
    sleep 0.02
    n=$((n + 1))
  done
  grep -qx "$2" "$1"
}

# Gives window $1 the keyboard's focus and waits until the X server has it
# there (no window manager: the parts under one activate the window).
focus() {
  timeout 10 xdotool windowfocus --sync "$1" || fail "window $1 did not take the focus"
}

# Waits up to 5 seconds for window $1 to be $2 ("WxH") in size; sets `size`.
wait_for_size() {
  n=0
  while :; do
    eval "$(xdo getwindowgeometry --shell "$1")"
    size=${WIDTH}x$HEIGHT
    [ "$size" = "$2" ] || [ "$n" -ge 250 ] && break
    sleep 0.02
    n=$((n + 1))
  done
}

# F12 in the window that has the focus, then waits for the shot it saves,
# the next one in folder $1 (sets `shot`). The window takes its events in
# order, so by then it has taken every one sent before the F12.
shot_and_wait() {
  shot=$(printf '%s/zantor/zantor-%04d.png' "$1" $(($(ls "$1/zantor" 2>/dev/null | wc -l) + 1)))
  xdo key F12
  wait_for_file "$shot" || fail "F12 saved no screenshot in $1"
}

# A PNG's width and height, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

game="$work/game"
mkdir -p "$game"
# The libraries must be there (whole: a file that is no library counts as
# missing) for the screens after the library check.
cp "$(dirname "$zantor")/data/PCXLIB2.FGI" "$(dirname "$zantor")/data/FONTLIB2.FGI" "$game/"
# The program plays in that folder as it is (its own data folder), and
# keeps its settings and window state in the scratch folder.
export ZANTOR_HOME="$game" ZANTOR_DATA="$game" XDG_CONFIG_HOME="$work/config"

# The window's point at the centre of screen pixel ($1, $2) for a picture
# at ($3, $4) of $5 x $6 window pixels.
window_point() {
  awk -v x="$1" -v y="$2" -v px="$3" -v py="$4" -v pw="$5" -v ph="$6" \
    'BEGIN { printf "%d %d\n", px + (x + 0.5) * pw / 320, py + (y + 0.5) * ph / 200 }'
}

# The host pointer as "X Y" in the window $1's coordinates.
pointer_in() {
  eval "$(xdo getwindowgeometry --shell "$1")"
  wx=$X
  wy=$Y
  eval "$(xdo getmouselocation --shell)"
  echo "$((X - wx)) $((Y - wy))"
}

# Whether "X Y" ($1) lies within $3 pixels of "X Y" ($2) on both axes.
near() {
  set -- $1 $2 $3
  dx=$(($1 - $3))
  dy=$(($2 - $4))
  [ "${dx#-}" -le "$5" ] && [ "${dy#-}" -le "$5" ]
}

# The picture's place in window $1 (pic_x, pic_y, pic_w, pic_h): 4:3, as
# large as fits, centred.
picture_of() {
  eval "$(xdo getwindowgeometry --shell "$1")"
  if [ $((WIDTH * 3)) -gt $((HEIGHT * 4)) ]; then
    pic_w=$((HEIGHT * 4 / 3)) pic_h=$HEIGHT
  else
    pic_w=$WIDTH pic_h=$((WIDTH * 3 / 4))
  fi
  pic_x=$(((WIDTH - pic_w) / 2)) pic_y=$(((HEIGHT - pic_h) / 2))
}

# One word record: the phrase "bb cc" (80 characters), the hint "two pairs".
two_pairs() {
  printf '\120bb cc%75s' ''
  printf '\011two pairs'
  head -c 71 /dev/zero
}

part_nomouse() {
# The no-mouse screen waits for a key: a click doesn't end it, F12 saves
#    the text screen at its own size without overwriting, a key ends it
#    with exit code 1.
(cd "$game" && XDG_PICTURES_DIR="$work/pics" ZANTOR_SDL_NOMOUSE=1 exec "$zantor" > "$work/nomouse.out" 2> "$work/nomouse.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the program's window did not appear"
focus "$wid"
xdo mousemove --window "$wid" 100 100 click 1
xdo key F12
wait_for_file "$work/pics/zantor/zantor-0001.png" || fail "F12 saved no screenshot"
[ "$(png_size "$work/pics/zantor/zantor-0001.png")" = 720x400 ] || fail "the text screen's shot is not 720x400"
cp "$work/pics/zantor/zantor-0001.png" "$work/first.png"
xdo key F12
wait_for_file "$work/pics/zantor/zantor-0002.png" || fail "a second F12 saved no second screenshot"
cmp -s "$work/first.png" "$work/pics/zantor/zantor-0001.png" || fail "the second screenshot overwrote the first"
# (Two shots: the game has looked at its input since the click.)
alive $pid || fail "a click or F12 ended the wait for a key"
xdo key x
wait_exit $pid 10
pid=""
[ "$code" = 1 ] || fail "after the key the program gave $code, not 1"
grep -q "This program requires a MOUSE, there is no mouse loaded." "$work/nomouse.out" || fail "no mouse message"
pass "no-mouse screen: click ignored, F12 shots, key ends with 1"
}

# F12 in the window that has the focus, $1, until the shot equals reference $2 (a tests/screens
# PNG, or the headless run's), the shots going to folder $3; fails naming $4 when none does
# within 10 seconds (200 shots, at least 50 ms apart).
shot_until() {
  compare="$(dirname "$zantor")/tests/png_compare"
  tries=0
  while [ "$tries" -lt 200 ]; do
    tries=$((tries + 1))
    shot_and_wait "$3"
    "$compare" "$shot" "$2" "$work/$4.diff.png" > "$work/compare.out" 2>&1 && return 0
    sleep 0.03
  done
  out="$(dirname "$zantor")/screens"
  mkdir -p "$out"
  cp "$shot" "$out/sdl_$4.png"
  cp "$2" "$out/sdl_$4.expected.png"
  cp "$work/$4.diff.png" "$out/sdl_$4.diff.png" 2>/dev/null
  fail "the window does not show $4 ($(cat "$work/compare.out")); see $out/sdl_$4.png"
}

# Where the X server has window $1's own area (not its frame), "X Y".
client_place() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }'
}

part_menu() {
# The real libraries: the window shows the main menu as the headless
# reference has it, the pointer included (the X pointer is put on the
# middle of the screen pixel (160, 103), where the menu puts the pointer),
# and closing the window ends the program at once with exit code 0.
cp "$(dirname "$zantor")/data/PCXLIB2.FGI" "$(dirname "$zantor")/data/FONTLIB2.FGI" "$game/"
(cd "$game" && XDG_PICTURES_DIR="$work/pics" exec "$zantor" > "$work/menu.out" 2> "$work/menu.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the program's window did not appear"
xdo windowfocus "$wid"
eval "$(xdo getwindowgeometry --shell "$wid")"
xdo mousemove --window "$wid" $((WIDTH * 321 / 640)) $((HEIGHT * 207 / 400))
# A shot until one shows the menu: the first may come before it is drawn.
shot_until "$wid" "$here/tests/screens/main_menu.png" "$work/pics" main_menu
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
eval "$(xdo getwindowgeometry --shell "$wid")"
focus "$wid"
xdo mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
wait_for_line "$work/probe.out" "click 160 100 1" || fail "a click at the window's centre is not at (160, 100)"
xdo mousemove --window "$wid" 0 0 click 1
wait_for_line "$work/probe.out" "click 0 0 1" || fail "a click at the window's corner is not at (0, 0)"
xdo mousemove --window "$wid" $((WIDTH - 1)) $((HEIGHT - 1)) click 3
wait_for_line "$work/probe.out" "click 319 199 2" || fail "a right click at the far corner is not at (319, 199)"
# F11 and Alt+Enter each take the window to the screen's size and back.
windowed=${WIDTH}x$HEIGHT full=$(xdo getdisplaygeometry | tr ' ' x)
for k in F11 alt+Return; do
  xdo key $k
  wait_for_size "$wid" "$full"
  [ "$size" = "$full" ] || fail "$k left the probe's window $size, not $full"
  xdo key $k
  wait_for_size "$wid" "$windowed"
  [ "$size" = "$windowed" ] || fail "$k again left the probe's window $size, not $windowed"
done
xdo key ctrl+m ctrl+m F12
wait_for_file "$work/pics2/zantor/zantor-0001.png" || fail "F12 saved no screenshot in the probe"
[ "$(png_size "$work/pics2/zantor/zantor-0001.png")" = 320x200 ] || fail "the graphics screen's shot is not 320x200"
xdo key shift+a b F1 Up Return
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
(cd "$game" && XDG_PICTURES_DIR="$work/pics" ZANTOR_SDL_NOMOUSE=1 exec "$zantor" --window 640x480 --scale integer \
  > "$work/size.out" 2> "$work/size.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the window did not appear with --window"
eval "$(xdo getwindowgeometry --shell "$wid")"
[ "${WIDTH}x${HEIGHT}" = 640x480 ] || fail "--window 640x480 opened ${WIDTH}x${HEIGHT}"
xdo search --class '^org.zantor.Zantor$' | grep -qx "$wid" || fail "the window's class is not org.zantor.Zantor (the desktop entry's)"
xdo windowmove --sync "$wid" 123 77
# (A shot after the move: the window has taken its new place.)
focus "$wid"
shot_and_wait "$work/pics"
kill -TERM $pid
wait_exit $pid 10
pid=""
[ "$code" = 1 ] || fail "closing the sized window (the no-mouse screen) gave $code, not 1"
grep -qx "window = 640x480" "$XDG_CONFIG_HOME/zantor/window.state" || fail "the size was not remembered"
(cd "$game" && ZANTOR_SDL_NOMOUSE=1 exec "$zantor" > "$work/again.out" 2> "$work/again.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the window did not appear the second time"
eval "$(xdo getwindowgeometry --shell "$wid")"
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
eval "$(xdo getwindowgeometry --shell "$wid")"
[ "${WIDTH}x${HEIGHT}" = 800x600 ] || fail "window = 800x600 in the settings file opened ${WIDTH}x${HEIGHT}"
kill -TERM $pid
wait_exit $pid 10
pid=""
rm -f "$XDG_CONFIG_HOME/zantor/zantor.conf"
# Closed in fullscreen (F11), it opens in fullscreen again; a size asked
# for opens a window of that size.
(cd "$game" && XDG_PICTURES_DIR="$work/pics" ZANTOR_SDL_NOMOUSE=1 exec "$zantor" > "$work/full.out" 2> "$work/full.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the window did not appear before F11"
focus "$wid"
xdo key F11
shot_and_wait "$work/pics"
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
eval "$(xdo getwindowgeometry --shell "$wid")"
[ "${WIDTH}x${HEIGHT}" = 640x480 ] || fail "--window 640x480 after fullscreen opened ${WIDTH}x${HEIGHT}"
kill -TERM $pid
wait_exit $pid 10
pid=""
grep -qx "fullscreen = no" "$XDG_CONFIG_HOME/zantor/window.state" || fail "--window after fullscreen opened in fullscreen"
# A window.state that is a FIFO or a link to /dev/zero is no state: the
# window opens at once (not after a writer comes, or the memory runs
# out), and its state is written over the odd file at the exit.
for odd in fifo zero; do
  rm -f "$XDG_CONFIG_HOME/zantor/window.state"
  if [ $odd = fifo ]; then mkfifo "$XDG_CONFIG_HOME/zantor/window.state"
  else ln -s /dev/zero "$XDG_CONFIG_HOME/zantor/window.state"; fi
  (cd "$game" && ZANTOR_SDL_NOMOUSE=1 exec "$zantor" > "$work/odd.out" 2> "$work/odd.err") &
  pid=$!
  wid=$(window_of $pid)
  [ -n "$wid" ] || fail "the window did not appear with a window.state that is a $odd"
  kill -TERM $pid
  wait_exit $pid 10
  pid=""
  [ "$code" = 1 ] || fail "closing the window over a $odd window.state gave $code, not 1"
  [ -f "$XDG_CONFIG_HOME/zantor/window.state" ] && [ ! -L "$XDG_CONFIG_HOME/zantor/window.state" ] &&
    grep -q "^fullscreen = no$" "$XDG_CONFIG_HOME/zantor/window.state" ||
    fail "the window's state was not written over the $odd"
done
pass "window: size from option and file, size, place and fullscreen remembered, class as the desktop entry, odd state files"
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

# Whether each $3-th pixel of screen row $4 from x $1 up to (not with) $2
# is lit, as one word of 1 and 0, read at once.
lit_run() {
  word() { od -An -tu4 --endian=big -j "$1" -N4 "$fb" | tr -d ' '; }
  [ "$(word 44)" = 32 ] || fail "the Xvfb screen file is not 32 bits a pixel"
  at=$(($(word 0) + $(word 76) * 12 + $4 * $(word 48) + $1 * 4))
  od -An -v -tu1 -w4 -j "$at" -N $((($2 - $1) * 4)) "$fb" |
    awk -v step="$3" '(NR - 1) % step == 0 { printf "%d", ($1 + $2 + $3 > 0) ? 1 : 0 } END { print "" }'
}

# The screen's pixel (x, y) as the sum of its red, green and blue.
brightness() {
  word() { od -An -tu4 --endian=big -j "$1" -N4 "$fb" | tr -d ' '; }
  at=$(($(word 0) + $(word 76) * 12 + $2 * $(word 48) + $1 * 4))
  od -An -tu1 -j "$at" -N3 "$fb" | awk '{ print $1 + $2 + $3 }'
}

# Waits up to 6 seconds for the screen's pixel ($1, $2) to have a
# brightness $3 ("-lt", "-gt", "-eq") $4; sets `bright`.
wait_for_brightness() {
  n=0
  bright=$(brightness "$1" "$2")
  while ! [ "$bright" "$3" "$4" ] && [ "$n" -lt 300 ]; do
    sleep 0.02
    n=$((n + 1))
    bright=$(brightness "$1" "$2")
  done
}

# Waits up to 6 seconds for window $1's title to be $2; sets `title`.
wait_for_title() {
  n=0
  title=$(xdo getwindowname "$1")
  while [ "$title" != "$2" ] && [ "$n" -lt 300 ]; do
    sleep 0.02
    n=$((n + 1))
    title=$(xdo getwindowname "$1")
  done
}

part_notice() {
# F12 and Ctrl+M are said over the picture, in a box that fades (and the
# shot in the title meanwhile): the window's pixels there darken, then come
# back; the shot itself is the game's picture alone, compressed.
fb=${XVFB_WM_FBDIR:?the notice part reads the screen from Xvfb -fbdir (XVFB_WM_FBDIR)}/Xvfb_screen0
cp "$(dirname "$zantor")/data/PCXLIB2.FGI" "$(dirname "$zantor")/data/FONTLIB2.FGI" "$game/"
(cd "$game" && XDG_PICTURES_DIR="$work/pics" exec "$zantor" --window 640x480 > "$work/notice.out" 2> "$work/notice.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the window did not appear"
xdo windowactivate --sync "$wid"
eval "$(xdo getwindowgeometry --shell "$wid")"
# Where the menu puts the pointer, as the reference has it.
xdo mousemove --window "$wid" $((WIDTH * 321 / 640)) $((HEIGHT * 207 / 400))
# A point inside the notice's box: the screen's pixel (6, 6), on the X
# screen (xdotool's place of a framed window is its frame's).
set -- $(client_place "$wid")
bx=$(($1 + 6 * WIDTH / 320 + 1)) by=$(($2 + 6 * HEIGHT / 200 + 1))
shot_until "$wid" "$here/tests/screens/main_menu.png" "$work/pics" notice_menu
[ "$(stat -c %s "$shot")" -lt 16384 ] || fail "the shot takes $(stat -c %s "$shot") bytes, not under 16 KB"
name=$(basename "$shot")
wait_for_title "$wid" "ZANTOR - Screenshot saved: $name"
[ "$title" = "ZANTOR - Screenshot saved: $name" ] || fail "the title after F12 is \"$title\""
during=$(brightness $bx $by)
wait_for_title "$wid" ZANTOR
[ "$title" = ZANTOR ] || fail "the title stays \"$title\""
wait_for_brightness $bx $by -gt "$during"
after=$bright
echo "notice: the picture's pixel at ($bx, $by) is $during with the shot's notice, $after without"
[ "$during" -lt "$after" ] || fail "the notice did not darken the picture ($during, then $after)"
xdo key ctrl+m
wait_for_title "$wid" "ZANTOR (muted)"
[ "$title" = "ZANTOR (muted)" ] || fail "the title after Ctrl+M is \"$title\""
wait_for_brightness $bx $by -lt "$after"
muted=$bright
echo "notice: $muted with the mute's notice"
[ "$muted" -lt "$after" ] || fail "muting showed no notice ($muted, was $after)"
wait_for_brightness $bx $by -eq "$after"
[ "$bright" = "$after" ] || fail "the mute notice did not fade away"
kill -TERM $pid
wait_exit $pid 10
pid=""
[ "$code" = 0 ] || fail "closing the window gave $code, not 0"
pass "notices: the shot and the mute over the picture, fading; the shot in the title; the shot the game's alone"
}

part_shown() {
# --shots shown: F12 saves the picture as the window shows it, 4:3 at its
# size there, scaled as there: the shot is the window's pixels (but for the
# corner where the window then says it saved it).
fb=${XVFB_WM_FBDIR:?the shown part reads the screen from Xvfb -fbdir (XVFB_WM_FBDIR)}/Xvfb_screen0
cp "$(dirname "$zantor")/data/PCXLIB2.FGI" "$(dirname "$zantor")/data/FONTLIB2.FGI" "$game/"
for scale in sharp integer; do
  rm -rf "$work/pics"
  (cd "$game" && XDG_PICTURES_DIR="$work/pics" exec "$zantor" --window 800x600 --scale $scale --shots shown \
    > "$work/shown.out" 2> "$work/shown.err") &
  pid=$!
  wid=$(window_of $pid)
  [ -n "$wid" ] || fail "the window did not appear"
  xdo windowactivate --sync "$wid"
  xdo mousemove --window "$wid" 400 310
  # Shots until one is taken once the menu is drawn whole (the first may
  # come before): twenty shots.
  tries=0
  while :; do
    shot_and_wait "$work/pics"
    # (The title says so once the shot is written whole.)
    wait_for_title "$wid" "ZANTOR - Screenshot saved: $(basename "$shot")"
    [ "$title" = "ZANTOR - Screenshot saved: $(basename "$shot")" ] ||
      fail "--scale $scale: the title after F12 is \"$title\""
    # At 800x600 both fill the window: the menu's rows three times over.
    [ "$(png_size "$shot")" = 800x600 ] || fail "--scale $scale: the shot is $(png_size "$shot"), not 800x600"
    set -- $(client_place "$wid")
    python3 "$here/tests/sdl/checks/shown_compare.py" "$fb" "$shot" "$1" "$2" 0 0 800 60 > "$work/shown-compare.out" &&
      break
    tries=$((tries + 1))
    [ "$tries" -lt 20 ] || fail "--scale $scale: $(cat "$work/shown-compare.out")"
    sleep 0.05
  done
  kill -TERM $pid
  wait_exit $pid 10
  pid=""
done
pass "--shots shown: the shot is the picture the window shows"
}

part_icon() {
# The window carries its own icon, the desktop entry's (the build's
# icons/zantor-64.png), as _NET_WM_ICON, which every window manager reads.
(cd "$game" && ZANTOR_SDL_NOMOUSE=1 exec "$zantor" > "$work/icon.out" 2> "$work/icon.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the window did not appear"
# (As numbers: xprop draws an icon as text art otherwise.)
xprop -id "$wid" -f _NET_WM_ICON 32c ' = $0+\n' _NET_WM_ICON > "$work/icon.txt"
python3 "$here/tests/sdl/checks/icon_compare.py" "$work/icon.txt" "$(dirname "$zantor")/icons/zantor-64.png" \
  > "$work/icon-compare.out" || fail "$(cat "$work/icon-compare.out")"
kill -TERM $pid
wait_exit $pid 10
pid=""
pass "the window's icon is the desktop entry's"
}

part_scale() {
# At 1280x960, --scale integer shows the 320x200 main menu's rows four
#    times over and keeps its 4:3 shape: 1067x800 between black bands of
#    80 rows and 106 columns; sharp fills the 4:3 window.
fb=${ZANTOR_SMOKE_FB:?the scale part reads the screen from ZANTOR_SMOKE_FB (Xvfb -fbdir)}
cp "$(dirname "$zantor")/data/PCXLIB2.FGI" "$(dirname "$zantor")/data/FONTLIB2.FGI" "$game/"
rows="40 79 80 879 880 919"
cols="100 112 1168 1180"
for mode in integer sharp; do
  case $mode in
    integer) want="0 0 1 1 0 0 / 0 1 1 0" ;;
    sharp) want="1 1 1 1 1 1 / 1 1 1 1" ;;
  esac
  (cd "$game" && exec "$zantor" --window 1280x960 --scale $mode > "$work/scale.out" 2> "$work/scale.err") &
  pid=$!
  wid=$(window_of $pid)
  [ -n "$wid" ] || fail "the window did not appear with --scale $mode"
  eval "$(xdo getwindowgeometry --shell "$wid")"
  [ "${WIDTH}x${HEIGHT}" = 1280x960 ] || fail "--window 1280x960 --scale $mode opened ${WIDTH}x${HEIGHT}"
  # Until the menu is drawn (the first frames may be black).
  tries=0
  seen=""
  while [ "$tries" -lt 250 ] && [ "$seen" != "$want" ]; do
    tries=$((tries + 1))
    sleep 0.02
    seen=$( (for y in $rows; do lit $((X + WIDTH / 2)) $((Y + y)); done; echo /
      for x in $cols; do lit $((X + x)) $((Y + HEIGHT / 2)); done) | tr '\n' ' ')
    seen=${seen% }
  done
  [ "$seen" = "$want" ] || fail "--scale $mode at 1280x960: rows $rows / columns $cols lit as $seen, not $want"
  kill -TERM $pid
  wait_exit $pid 10
  pid=""
  [ "$code" = 0 ] || fail "closing the window with --scale $mode gave $code"
done
pass "scale: integer shows whole multiples of the rows at 4:3 between black bands, sharp fills the window"
}

part_pointer() {
# Letterbox and a confined pointer, in a window made wider than 4:3
# (bars left and right). Presses and releases over a bar are nothing;
# a release over a bar of a button pressed on the picture still comes.
# The pointer confined to (100..219, 50..149): the host cursor is left
# where it is put, over the picture outside the limits and over a bar.
XDG_PICTURES_DIR="$work/pics" "$probe" 100 219 50 149 > "$work/bars.out" 2> "$work/bars.err" &
pid=$!
wait_for_line "$work/bars.out" ready || fail "the confined probe did not start"
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the confined probe's window did not appear"
xdo windowsize --sync "$wid" 1000 500
focus "$wid"
eval "$(xdo getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 500 ] || fail "the probe's window is ${WIDTH}x$HEIGHT, not 1000x500"
# The picture: 4:3 at the full height, centred.
pic_w=$((HEIGHT * 4 / 3))
pic_x=$(((WIDTH - pic_w) / 2))
xdo mousemove --window "$wid" 40 250 click 1
xdo mousemove --window "$wid" 40 260 click 3
# (A shot after each: the probe has taken the moves and clicks before it.)
shot_and_wait "$work/pics"
[ "$(pointer_in "$wid")" = "40 260" ] || fail "the host cursor over a bar was moved to $(pointer_in "$wid")"
xdo mousemove --window "$wid" $((pic_x + 10)) 10
shot_and_wait "$work/pics"
[ "$(pointer_in "$wid")" = "$((pic_x + 10)) 10" ] || fail "the host cursor beyond the limits was moved to $(pointer_in "$wid")"
set -- $(window_point 160 100 $pic_x 0 $pic_w $HEIGHT)
xdo mousemove --window "$wid" "$1" "$2" click 1
wait_for_line "$work/bars.out" "up 160 100" || fail "a click on the picture did not come"
xdo mousedown 1
shot_and_wait "$work/pics"
xdo mousemove --window "$wid" $((WIDTH - 20)) 250 mouseup 1
wait_for_line "$work/bars.out" "up 219 100" || fail "a release over a bar of a press on the picture did not come"
xdo mousemove --window "$wid" $((WIDTH - 20)) 250 mousedown 1
shot_and_wait "$work/pics"
xdo mousemove --window "$wid" "$1" "$2" mouseup 1
xdo mousemove --window "$wid" "$1" $(($2 + 75)) click 3
wait_for_line "$work/bars.out" "up 160 130" || fail "the last right click did not come"
grep -E '^(click|up)' "$work/bars.out" > "$work/clicks.txt"
printf 'click 160 100 1\nup 160 100\nclick 160 100 1\nup 219 100\nclick 160 130 2\nup 160 130\n' > "$work/expected.txt"
cmp -s "$work/clicks.txt" "$work/expected.txt" || fail "buttons seen: $(tr '\n' ',' < "$work/clicks.txt")"
kill -TERM $pid
wait_exit $pid 10
pid=""
[ "$code" = 0 ] || fail "closing the confined probe gave $code, not 0"
pass "letterbox clicks are nothing; the host cursor is never moved for a confined pointer"
}

part_failure() {
# A missing library is said in the window, which waits for a key or its
# closing with a prompt of its own (shown, not printed: standard output
# has the message alone); both end with exit code 1, and so does closing
# the no-mouse screen: a failure screen closed is a failure all the same.
fb=${ZANTOR_SMOKE_FB:?the failure part reads the screen from ZANTOR_SMOKE_FB (Xvfb -fbdir)}
mkdir -p "$work/nolib"
printf '\nFONTLIB2.FGI does not exist.  This program needs this file to run.\n\n' > "$work/nolib.expected"
for how in key close; do
  (cd "$work/nolib" && ZANTOR_HOME="$work/nolib" ZANTOR_DATA="$work/nolib" \
    XDG_PICTURES_DIR="$work/pics-$how" exec "$zantor" --window 1280x960 > "$work/nolib-$how.out" 2> "$work/nolib-$how.err") &
  pid=$!
  wid=$(window_of $pid)
  [ -n "$wid" ] || fail "no window shows the missing library"
  focus "$wid"
  shot_and_wait "$work/pics-$how"
  alive $pid || fail "the missing-library screen did not wait"
  if [ $how = key ]; then
    # The text screen fills the 4:3 window: 25 rows of 38.4 pixels; the
    # prompt's row 3 from column 16 to 40 (x 256 to 640) has lit pixels
    # along its middle (once drawn), the empty row 5 none.
    eval "$(xdo getwindowgeometry --shell "$wid")"
    tries=0
    while :; do
      prompt=$(lit_run $((X + 256)) $((X + 640)) 3 $((Y + 134)))
      empty=$(lit_run $((X + 256)) $((X + 640)) 3 $((Y + 211)))
      [ ${#prompt} = 128 ] && [ ${#empty} = 128 ] || fail "the Xvfb screen file holds no row of the window"
      case $prompt in *1*) break ;; esac
      [ "$tries" -lt 250 ] || fail "the window shows no key prompt under the missing library"
      tries=$((tries + 1))
      sleep 0.02
    done
    case $empty in *1*) fail "the row under the prompt is not empty" ;; esac
  fi
  if [ $how = key ]; then
    xdo key x
  else
    kill -TERM $pid
  fi
  wait_exit $pid 10
  pid=""
  [ "$code" = 1 ] || fail "the missing-library screen ended by $how gave $code, not 1"
  cmp -s "$work/nolib-$how.out" "$work/nolib.expected" || fail "standard output is not the missing-library message alone"
done
(cd "$game" && ZANTOR_SDL_NOMOUSE=1 exec "$zantor" > "$work/close.out" 2> "$work/close.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the no-mouse window did not appear"
kill -TERM $pid
wait_exit $pid 10
pid=""
[ "$code" = 1 ] || fail "closing the no-mouse screen gave $code, not 1"
pass "missing library and no mouse: shown in the window until a key or closing, exit 1"
}

part_game() {
# Closing the window in the middle of a game records what the exit
# dialog's Yes would: one puzzle won, the second abandoned.
data=$(dirname "$zantor")/data
mkdir -p "$work/play"
cp "$data/PCXLIB2.FGI" "$data/FONTLIB2.FGI" "$work/play/"
two_pairs > "$work/play/BASIC.WRD"
cat > "$work/play-steps.txt" <<STEPS
settle
click 76 57
settle
type Ann
keys Return
settle
click 273 61
settle
keys b c
settle
keys y
settle
keys b
settle
STEPS
headless_steps "$work/play-steps.txt" "$work/play"
[ "$?" = 3 ] || fail "the headless run of the game did not wait for more input"
(cd "$work/play" && ZANTOR_HOME="$work/play" ZANTOR_DATA="$work/play" XDG_PICTURES_DIR="$work/play-pics" \
  exec "$zantor" > "$work/play.out" 2> "$work/play.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the game's window did not appear"
xdo windowfocus "$wid"
window_steps "$work/play-steps.txt" "$wid" "$work/play" "$work/play-pics"
alive $pid || fail "the game ended before its window was closed"
kill -TERM $pid
wait_exit $pid 10
pid=""
[ "$code" = 0 ] || fail "closing the window during a game gave $code, not 0"
[ -s "$work/play/BASIC.SCO" ] || fail "closing the window during a game recorded nothing"
# The first place: "Ann" padded to 10, won 1, played 1 (16-bit, low byte first).
first=$(od -An -tu1 -N17 "$work/play/BASIC.SCO" | tr -s ' \n' ' ')
[ "$first" = " 10 65 110 110 32 32 32 32 32 32 32 1 0 1 0 5 0 " ] || fail "the card's first place is$first"
pass "closing the window during a game records it"
}

# The window manager's frame around window $1: its top-level window (the
# ancestor just below the root; the window itself without a manager).
frame_of() {
  w=$1
  while :; do
    tree=$(xwininfo -tree -id "$w") || return 1
    parent=$(echo "$tree" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    root=$(echo "$tree" | sed -n 's/.*Root window id: \(0x[0-9a-f]*\).*/\1/p')
    [ "$parent" = "$root" ] && break
    w=$parent
  done
  echo "$w"
}

# Where the X server has window $1's frame, "X Y" (its upper left corner on
# the screen), and the window's own size, "WxH".
frame_place() { client_place "$(frame_of "$1")"; }
client_size() {
  xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# Waits up to 5 seconds for window $1's frame to be at "X Y" ($2); sets
# `place` to where it is.
wait_for_place() {
  n=0
  place=$(frame_place "$1")
  while ! near "$place" "$2" 1 && [ "$n" -lt 250 ]; do
    sleep 0.02
    n=$((n + 1))
    place=$(frame_place "$1")
  done
}

# Moves window $1 to ($2, $3), then a shot in it: the window has taken its
# new place (the window manager's word of it came before the key).
moved_and_taken() {
  xdo windowmove --sync "$1" "$2" "$3"
  xdo windowactivate --sync "$1"
  shot_and_wait "$work/place-pics"
}

part_place() {
# Under a window manager ($XVFB_WM, see scripts/xvfb-wm.sh), ten starts
# in a row each open the window, frame included, where the one before was
# closed, within a pixel: every other start is closed where it opened, the
# rest moved first. Prints each start's place.
[ -n "${XVFB_WM:-}" ] || fail "the place part runs under scripts/xvfb-wm.sh"
rm -f "$XDG_CONFIG_HOME/zantor/window.state"
(cd "$game" && ZANTOR_SDL_NOMOUSE=1 XDG_PICTURES_DIR="$work/place-pics" exec "$zantor" --window 640x480 \
  > "$work/place.out" 2> "$work/place.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the window did not appear"
moved_and_taken "$wid" 123 77
closed=$(frame_place "$wid")
kill -TERM $pid
wait_exit $pid 10
pid=""
echo "$XVFB_WM: closed at $closed"
start=1
while [ $start -le 10 ]; do
  (cd "$game" && ZANTOR_SDL_NOMOUSE=1 XDG_PICTURES_DIR="$work/place-pics" exec "$zantor" \
    > "$work/place.out" 2> "$work/place.err") &
  pid=$!
  wid=$(window_of $pid)
  [ -n "$wid" ] || fail "start $start: the window did not appear"
  wait_for_place "$wid" "$closed"
  size=$(client_size "$wid")
  echo "$XVFB_WM: start $start opened at $place ($size)"
  near "$place" "$closed" 1 || fail "$XVFB_WM: start $start opened at $place, closed at $closed"
  [ "$size" = 640x480 ] || fail "$XVFB_WM: start $start opened $size, not 640x480"
  if [ $((start % 2)) = 0 ]; then
    moved_and_taken "$wid" $((40 + 61 * start)) $((30 + 37 * start))
  fi
  closed=$(frame_place "$wid")
  kill -TERM $pid
  wait_exit $pid 10
  pid=""
  echo "$XVFB_WM: start $start closed at $closed"
  start=$((start + 1))
done
pass "place under $XVFB_WM: ten starts open where the one before was closed"
}

part_second() {
# A second start in the same game folder while the first plays shows in a
# window of its own why it stops (tests/screens/already_running.png) until
# a key, then ends with 1; the first plays on.
cp "$(dirname "$zantor")/data/PCXLIB2.FGI" "$(dirname "$zantor")/data/FONTLIB2.FGI" "$game/"
(cd "$game" && XDG_PICTURES_DIR="$work/pics1" exec "$zantor" > "$work/first.out" 2> "$work/first.err") &
first=$!
[ -n "$(window_of $first)" ] || fail "the first game's window did not appear"
(cd "$game" && XDG_PICTURES_DIR="$work/pics" exec "$zantor" > "$work/second.out" 2> "$work/second.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || { kill -9 $first; fail "the second start showed no window"; }
xdo windowactivate --sync "$wid"
shot_until "$wid" "$here/tests/screens/already_running.png" "$work/pics" already_running
alive $pid || fail "the second start did not wait for a key"
xdo key x
wait_exit $pid 10
pid=""
[ "$code" = 1 ] || fail "the second start ended with $code, not 1"
alive $first || fail "the first game ended too"
pid=$first
kill -TERM $pid
wait_exit $pid 10
pid=""
[ "$code" = 0 ] || fail "the first game, closed, gave $code, not 0"
pass "a second start shows why it stops in its window until a key, ends with 1; the first plays on"
}


# Moves the desktop cursor $1 steps of ($2, $3) pixels, one X event each.
nudge() {
  chain=""
  n=0
  while [ $n -lt "$1" ]; do
    chain="$chain mousemove_relative -- $2 $3 sleep 0.002"
    n=$((n + 1))
  done
  xdo $chain
}

# Whether the desktop cursor is out of window $1.
outside() {
  eval "$(xdo getwindowgeometry --shell "$1")"
  wx=$X wy=$Y ww=$WIDTH wh=$HEIGHT
  eval "$(xdo getmouselocation --shell)"
  [ "$X" -lt "$wx" ] || [ "$Y" -lt "$wy" ] || [ "$X" -ge $((wx + ww)) ] || [ "$Y" -ge $((wy + wh)) ]
}

# From the picture's screen pixel ($2, $3) in window $1, 4-pixel moves take
# the desktop cursor out of the window upward, downward, leftward and
# rightward; $4 names the screen. (A shot after each move: the window has
# taken it, and done what it does with the cursor, before the next.)
leaves_every_way() {
  for way in "0 -4" "0 4" "-4 0" "4 0"; do
    picture_of "$1"
    xdo mousemove --window "$1" $(window_point "$2" "$3" $pic_x $pic_y $pic_w $pic_h)
    shot_and_wait "$work/free-pics"
    nudge 130 $way
    shot_and_wait "$work/free-pics"
    outside "$1" || fail "from the $4, moves of ($way) left the desktop cursor in the window at $(pointer_in "$1")"
  done
}

# The last position the probe printed, "X Y".
probe_at() { grep '^at ' "$work/free-probe.out" | tail -n 1 | cut -c4-; }

# Once the probe has taken every move sent (a shot after them), waits up to
# 5 seconds for its next poll's line; sets `at` to its last position.
probe_settles_at() {
  shot_and_wait "$work/free-probe-pics"
  n=0
  at=$(probe_at)
  while [ "$at" != "$1" ] && [ "$n" -lt 250 ]; do
    sleep 0.02
    n=$((n + 1))
    at=$(probe_at)
  done
}

part_free() {
# Under a window manager: the desktop cursor leaves the window by small
# moves from the main menu, the configure menu, a puzzle and the exit
# dialog, in all four directions. The probe, confined to the play screen's
# track, shows the game's pointer waiting at the limit while the cursor is
# out and following it again on the way back.
[ -n "${XVFB_WM:-}" ] || fail "the free part runs under scripts/xvfb-wm.sh"
data=$(dirname "$zantor")/data
mkdir -p "$work/free"
cp "$data/PCXLIB2.FGI" "$data/FONTLIB2.FGI" "$work/free/"
two_pairs > "$work/free/BASIC.WRD"
# (Back on the puzzle before the exit dialog's settle, where the headless
# pointer is.)
cat > "$work/free-steps.txt" <<STEPS
settle
leave 160 103 main menu
click 76 57
settle
type Ann
keys Return
settle
leave 150 130 configure menu
click 273 61
settle
leave 160 167 puzzle
move 160 167
keys Escape
settle
leave 170 94 exit dialog
STEPS
headless_steps "$work/free-steps.txt" "$work/free"
[ "$?" = 3 ] || fail "the headless run of the game did not wait for more input: $(cat "$work/free-headless.out")"
(cd "$work/free" && ZANTOR_HOME="$work/free" ZANTOR_DATA="$work/free" XDG_PICTURES_DIR="$work/free-pics" \
  exec "$zantor" --window 640x480 > "$work/free.out" 2> "$work/free.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the game's window did not appear"
xdo windowmove --sync "$wid" 320 272
xdo windowactivate --sync "$wid"
window_steps "$work/free-steps.txt" "$wid" "$work/free" "$work/free-pics"
alive $pid || fail "the game ended before its window was closed"
kill -TERM $pid
wait_exit $pid 10
pid=""
[ "$code" = 0 ] || fail "closing the window in the exit dialog gave $code, not 0"

XDG_PICTURES_DIR="$work/free-probe-pics" "$probe" 14 303 141 179 > "$work/free-probe.out" 2> "$work/free-probe.err" &
pid=$!
wait_for_line "$work/free-probe.out" ready || fail "the confined probe did not start"
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the probe's window did not appear"
xdo windowsize --sync "$wid" 640 480
xdo windowmove --sync "$wid" 320 272
xdo windowactivate --sync "$wid"
# (Each far enough to leave the window, not so far that the screen's edge
# stops the cursor and the way back is shorter.)
for case in "0 -4 110 160 141" "0 4 40 160 179" "-4 0 100 14 160" "4 0 100 303 160"; do
  set -- $case
  picture_of "$wid"
  xdo mousemove --window "$wid" $(window_point 160 160 $pic_x $pic_y $pic_w $pic_h)
  probe_settles_at "160 160"
  [ "$at" = "160 160" ] || fail "the probe's pointer is at $at, not 160 160"
  nudge "$3" "$1" "$2"
  probe_settles_at "$4 $5"
  outside "$wid" || fail "moves of ($1 $2) left the desktop cursor in the probe's window"
  [ "$at" = "$4 $5" ] || fail "with the cursor out by ($1 $2) the game's pointer is at $at, not $4 $5"
  nudge "$3" $((-$1)) $((-$2))
  probe_settles_at "160 160"
  [ "$at" = "160 160" ] || fail "back by ($1 $2) the game's pointer is at $at, not 160 160"
done
kill -TERM $pid
wait_exit $pid 10
pid=""
pass "the desktop cursor leaves the window from four screens every way; the game's pointer waits at its limit"
}

# Steps of a game, one a line: "keys NAME..." (xdotool's key names), "type
# TEXT", "click X Y" and "move X Y" (a screen pixel), "leave X Y NAME" (the
# window's alone: leaves_every_way), and "settle" where the window must
# show what the headless run of the same steps shows there: the game has
# answered the steps before, and takes the next ones as the headless one.

# The headless script of the steps on standard input: a shot at each
# settle, after time enough for every tune and fade (two seconds of the
# game's clock).
steps_script() {
  settles=0
  while read -r what rest; do
    case $what in
      settle)
        settles=$((settles + 1))
        printf 'wait 36\nshot settle-%02d.png\n' $settles
        ;;
      type) printf 'type %s\n' "$rest" ;;
      click | move) printf '%s %s\n' "$what" "$rest" ;;
      keys)
        for k in $rest; do
          case $k in
            space) k=Space ;;
            Return) k=Enter ;;
            Escape) k=Esc ;;
            shift+Tab) k=Shift+Tab ;;
          esac
          printf 'key %s\n' "$k"
        done
        ;;
    esac
  done
}

# Steps file $1 played headless from game folder $2 as it is now, in a copy
# ($2-headless, where the settles' shots go), with the program's options
# $3...; gives the program's exit code.
headless_steps() {
  steps=$1 folder=$2
  shift 2
  rm -rf "$folder-headless"
  cp -r "$folder" "$folder-headless"
  steps_script < "$steps" > "$folder-script.txt"
  (cd "$folder-headless" && ZANTOR_BACKEND=headless ZANTOR_SCRIPT="$folder-script.txt" \
    ZANTOR_HOME="$folder-headless" ZANTOR_DATA="$folder-headless" exec "$zantor" "$@" > "$folder-headless.out" 2>&1)
}

# Steps file $1 played in window $2 by real X events, each settle waiting
# for the shot of game folder $3's headless run (its shots going to folder
# $4). The desktop cursor starts where the main menu puts the game's
# pointer.
window_steps() {
  picture_of "$2"
  xdo mousemove --window "$2" $(window_point 160 103 $pic_x $pic_y $pic_w $pic_h)
  settles=0
  while read -r what rest; do
    case $what in
      settle)
        settles=$((settles + 1))
        shot_until "$2" "$3-headless/$(printf 'settle-%02d.png' $settles)" "$4" "$(basename "$3")_settle_$settles"
        ;;
      type) xdo type "$rest" ;;
      keys) xdo key $rest ;;
      click | move)
        picture_of "$2"
        xdo mousemove --window "$2" $(window_point $rest $pic_x $pic_y $pic_w $pic_h)
        [ "$what" = click ] && xdo click 1
        ;;
      leave)
        at_x=${rest%% *} rest=${rest#* }
        at_y=${rest%% *}
        leaves_every_way "$2" "$at_x" "$at_y" "${rest#* }"
        ;;
    esac
  done < "$1"
}

part_keys() {
# A whole game by real key presses alone, with the keyboard pointer on
# (the keys of tests/support/keyboard_game.h): the name typed, level 8,
# "bad fig" won with two vowels bought by the pointer, No to another
# puzzle, the score board and the main menu left, the leave dialog's Y.
data=$(dirname "$zantor")/data
mkdir -p "$work/keys"
cp "$data/PCXLIB2.FGI" "$data/FONTLIB2.FGI" "$work/keys/"
{
  printf '\120bad fig%73s' ''
  printf '\006a hint'
  head -c 74 /dev/zero
} > "$work/keys/BASIC.WRD"
cat > "$work/keys-steps.txt" <<STEPS
settle
keys Tab space
settle
type Ann
keys Return
settle
keys Tab Down Down Down Down Down Down Down space Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
settle
type bdfg
keys shift+Tab shift+Tab space
settle
keys space
settle
keys shift+Tab shift+Tab space
settle
keys Tab Tab space
settle
keys Right space
settle
keys shift+Tab space
settle
keys shift+Tab space
settle
keys Tab space
STEPS
headless_steps "$work/keys-steps.txt" "$work/keys" --keyboard-pointer || fail "the headless run of the keys ended with $?"
(cd "$work/keys" && ZANTOR_HOME="$work/keys" ZANTOR_DATA="$work/keys" XDG_PICTURES_DIR="$work/keys-pics" \
  exec "$zantor" --keyboard-pointer --window 640x480 > "$work/keys.out" 2> "$work/keys.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the game's window did not appear"
xdo windowactivate --sync "$wid" 2>/dev/null || xdo windowfocus "$wid"
window_steps "$work/keys-steps.txt" "$wid" "$work/keys" "$work/keys-pics"
wait_exit $pid 10
pid=""
[ "$code" = 0 ] || fail "the game played by keys ended with $code, not 0"
[ -s "$work/keys/BASIC.SCO" ] || fail "the game played by keys recorded nothing"
first=$(od -An -tu1 -N17 "$work/keys/BASIC.SCO" | tr -s ' \n' ' ')
[ "$first" = " 10 65 110 110 32 32 32 32 32 32 32 1 0 1 0 8 0 " ] || fail "the card's first place is$first"
pass "a whole game by real key presses, the keyboard pointer on"
}

part_speech() {
# A Speech Dispatcher of our own on a socket of its own: a module that says
# nothing (no sound device needed), and a log that names every message it
# queues.
command -v speech-dispatcher > /dev/null || fail "speech-dispatcher is not installed (scripts/deps.sh ci)"
sd="$work/speechd"
mkdir -p "$sd/conf/modules" "$sd/log"
cat > "$sd/conf/speechd.conf" <<CONF
AddModule "record" "sd_generic" "record.conf"
DefaultModule record
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
cat > "$sd/conf/modules/record.conf" <<CONF
GenericExecuteSynth "true"
GenericCmdDependency "true"
AddVoice "en" "MALE1" "x"
CONF
speech-dispatcher -s -t 0 -l 5 -L "$sd/log" -C "$sd/conf" -c unix_socket -S "$sd/sock" -P "$sd/pid" > "$sd/out.txt" 2>&1 &
speechd=$!
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; kill "$speechd" 2>/dev/null; rm -rf "$work"' EXIT
n=0
while [ ! -S "$sd/sock" ] && [ "$n" -lt 250 ]; do sleep 0.02; n=$((n + 1)); done
[ -S "$sd/sock" ] || fail "speech-dispatcher did not start: $(cat "$sd/out.txt")"
cp "$(dirname "$zantor")/data/PCXLIB2.FGI" "$(dirname "$zantor")/data/FONTLIB2.FGI" "$game/"
# Each key once the game has answered the one before (F9 is speech's own
# and says the screen at once, so the key before it must have been taken).
printf 'settle\nkeys Escape\nsettle\nkeys n\nsettle\nkeys F9\nsettle\nkeys Escape\nsettle\nkeys y\n' > "$work/speech-steps.txt"
headless_steps "$work/speech-steps.txt" "$game" || fail "the headless run of the keys ended with $?"
# The headless log of the same keys: what the window must say.
printf 'key Esc\nkey n\nkey F9\nkey Esc\nkey y\n' > "$work/keys.txt"
(cd "$game" && ZANTOR_BACKEND=headless ZANTOR_SCRIPT="$work/keys.txt" ZANTOR_SPEECH=1 \
  ZANTOR_SPEECHLOG="$work/headless.log" "$zantor" > "$work/headless.out" 2>&1) || fail "the headless run failed"
sed -E 's/^[0-9]+ (! )?//' "$work/headless.log" > "$work/expected.txt"
[ -s "$work/expected.txt" ] || fail "the headless run said nothing"
(cd "$game" && XDG_PICTURES_DIR="$work/pics" SPEECHD_ADDRESS="unix_socket:$sd/sock" exec "$zantor" --speech \
  > "$work/speech.out" 2> "$work/speech.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "the program's window did not appear"
# Until the main menu is shown (where the menu puts the pointer, as the
# reference has it): speech connected, and the first key is the menu's.
focus "$wid"
eval "$(xdo getwindowgeometry --shell "$wid")"
xdo mousemove --window "$wid" $((WIDTH * 321 / 640)) $((HEIGHT * 207 / 400))
shot_until "$wid" "$here/tests/screens/main_menu.png" "$work/pics" speech_menu
grep -q libspeechd "/proc/$pid/maps" || fail "speech on, but the Speech Dispatcher library is not loaded"
window_steps "$work/speech-steps.txt" "$wid" "$game" "$work/pics"
wait_exit $pid 10
pid=""
[ "$code" = 0 ] || fail "the game with speech ended with $code, not 0"
sed -n 's/.*Queueing message |\(.*\)| with priority.*/\1/p' "$sd/log/speech-dispatcher.log" > "$work/received.txt"
diff "$work/expected.txt" "$work/received.txt" > "$work/speech.diff" ||
  fail "Speech Dispatcher received other utterances than the headless log: $(cat "$work/speech.diff")"
pass "the window's utterances reach Speech Dispatcher as the headless log has them"
# No Speech Dispatcher where the game looks: said once, in the title too.
# (A sanitizer build unwinds fully here, so that the Speech Dispatcher
# library's own leak of its failed connection is known by its name.)
(cd "$game" && SPEECHD_ADDRESS="unix_socket:$work/nowhere.sock" XDG_PICTURES_DIR="$work/pics-none" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" \
  exec "$zantor" --speech > "$work/none.out" 2> "$work/none.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "without Speech Dispatcher the window did not appear"
n=0
while [ "$(xdo getwindowname "$wid")" != "ZANTOR (no speech)" ] && [ "$n" -lt 250 ]; do sleep 0.02; n=$((n + 1)); done
title=$(xdo getwindowname "$wid")
[ "$title" = "ZANTOR (no speech)" ] || fail "the title is \"$title\", not \"ZANTOR (no speech)\""
focus "$wid"
window_steps "$work/speech-steps.txt" "$wid" "$game" "$work/pics-none"
wait_exit $pid 10
pid=""
[ "$code" = 0 ] || fail "the game without Speech Dispatcher ended with $code, not 0"
[ "$(grep -c 'zantor: speech: cannot connect to Speech Dispatcher; playing without it' "$work/none.err")" = 1 ] ||
  fail "no single line on standard error: $(cat "$work/none.err")"
pass "without Speech Dispatcher the game says so once, in its title too, and plays on"
# Speech off: the library is never loaded, so nothing of it is called.
(cd "$game" && XDG_PICTURES_DIR="$work/pics" SPEECHD_ADDRESS="unix_socket:$sd/sock" exec "$zantor" \
  > "$work/off.out" 2> "$work/off.err") &
pid=$!
wid=$(window_of $pid)
[ -n "$wid" ] || fail "with speech off the window did not appear"
# (A shot: the window takes its events, past where speech would connect.)
focus "$wid"
shot_and_wait "$work/pics"
! grep -q libspeechd "/proc/$pid/maps" || fail "speech off, but the Speech Dispatcher library is loaded"
kill -TERM $pid
wait_exit $pid 5
pid=""
[ "$(grep -c 'Queueing message' "$sd/log/speech-dispatcher.log")" = "$(wc -l < "$work/expected.txt")" ] ||
  fail "Speech Dispatcher got messages from a game with speech off"
pass "with speech off the Speech Dispatcher library is not even loaded"
}

case "$part" in
  menu) part_menu ;;
  speech) part_speech ;;
  nomouse) part_nomouse ;;
  probe) part_probe ;;
  window) part_window ;;
  scale) part_scale ;;
  pointer) part_pointer ;;
  failure) part_failure ;;
  game) part_game ;;
  place) part_place ;;
  second) part_second ;;
  free) part_free ;;
  keys) part_keys ;;
  notice) part_notice ;;
  icon) part_icon ;;
  shown) part_shown ;;
  all) part_menu; part_nomouse; part_probe; part_window; part_scale; part_pointer; part_failure; part_game; part_keys ;;
  *) echo "sdl-smoke.sh: no part $part"; exit 2 ;;
esac
