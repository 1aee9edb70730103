#!/bin/sh
# Runs a command on an X display of its own (Xvfb on a free display number)
# under a real window manager, so that its windows get frames, placement and
# focus as on a desktop. For tests of the window that need a window manager.
#   scripts/xvfb-wm.sh WM COMMAND [ARG...]
# WM is openbox, icewm or fluxbox (whichever is installed), or none. The
# command starts once the window manager has taken the screen (it has put
# up its _NET_SUPPORTING_WM_CHECK window), with DISPLAY set and XVFB_WM
# naming the window manager; the script ends with the command's exit code.
# The window manager runs with a scratch HOME, so it reads and writes no
# one's own settings.
# Environment:
#   XVFB_WM_SCREEN   the screen, default 1280x1024x24
#   XVFB_WM_FBDIR    a folder in which Xvfb keeps its screen as a file,
#                    in a folder of this run's own (an earlier run's server
#                    still closing would remove a shared one's file): the
#                    command finds the file as $ZANTOR_SMOKE_FB (XWD format),
#                    its folder as $XVFB_WM_FBDIR
#   XVFB_WM_DISPLAY  the display number to look for a free one from
#                    (xvfb-run -n), default 99
set -u
wm=${1:?usage: xvfb-wm.sh WM COMMAND [ARG...]}
shift
[ $# -gt 0 ] || { echo "usage: xvfb-wm.sh WM COMMAND [ARG...]" >&2; exit 2; }
if [ -z "${XVFB_WM_INNER:-}" ]; then
  fb=""
  if [ -n "${XVFB_WM_FBDIR:-}" ]; then
    mkdir -p "$XVFB_WM_FBDIR"
    fb=$(mktemp -d "$XVFB_WM_FBDIR/run.XXXXXX")
  fi
  args="-screen 0 ${XVFB_WM_SCREEN:-1280x1024x24}${fb:+ -fbdir $fb}"
  XVFB_WM_INNER=1 XVFB_WM_FBDIR="$fb" ZANTOR_SMOKE_FB="${fb:+$fb/Xvfb_screen0}" \
    xvfb-run -a -n "${XVFB_WM_DISPLAY:-99}" -s "$args" "$0" "$wm" "$@"
  code=$?
  [ -z "$fb" ] || rm -rf "$fb"
  exit $code
fi
unset XVFB_WM_INNER
export XVFB_WM="$wm"
[ "$wm" = none ] && exec "$@"
command -v "$wm" > /dev/null || { echo "xvfb-wm.sh: no window manager $wm installed" >&2; exit 2; }
scratch=$(mktemp -d)
HOME="$scratch" "$wm" > "$scratch/wm.log" 2>&1 &
wm_pid=$!
n=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; do
  n=$((n + 1))
  if [ "$n" -gt 100 ] || ! kill -0 "$wm_pid" 2> /dev/null; then
    echo "xvfb-wm.sh: $wm did not take the screen" >&2
    cat "$scratch/wm.log" >&2
    kill "$wm_pid" 2> /dev/null
    rm -rf "$scratch"
    exit 2
  fi
  sleep 0.1
done
"$@"
code=$?
kill "$wm_pid" 2> /dev/null
wait "$wm_pid" 2> /dev/null
rm -rf "$scratch"
exit $code
