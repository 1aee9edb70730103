#!/bin/sh
# Installs the Debian packages the build and the tests need, when they are
# missing. Run as root (or with password-less sudo) it installs them;
# otherwise it prints the one command that does, and fails.
#   scripts/deps.sh game    what `make run` needs (the game alone)
#   scripts/deps.sh build   what `make test` needs (speech-dispatcher: the
#                           window's speech test runs a daemon of its own)
#   scripts/deps.sh package what `make package` needs (the game's build and
#                           dpkg-shlibdeps)
#   scripts/deps.sh ci      also what .ci/run needs (clang, Xvfb, xdotool,
#                           x11-utils, python3 and two window managers for the
#                           window's tests (scripts/xvfb-wm.sh), the
#                           web's, the package's checkers: lintian,
#                           desktop-file-utils, appstream, groff)
#   scripts/deps.sh web     what make web and its browser tests need
set -eu
want="cmake make g++ pkg-config zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev libsdl2-image-dev libgif-dev strace speech-dispatcher"
package="cmake make g++ pkg-config libsdl2-dev dpkg-dev"
case "${1:-build}" in
  game) want="cmake make g++ libsdl2-dev" ;;
  package) want="$package" ;;
  ci) want="$want $package clang clang-format libclang-rt-14-dev xvfb xdotool x11-utils python3 openbox icewm lintian desktop-file-utils appstream groff man-db" ;;
esac
# The browser build and its tests: Debian's Emscripten (its optimizer runs
# under node with Debian's acorn), Chromium driven through ChromeDriver.
if [ "${1:-build}" = web ] || [ "${1:-build}" = ci ]; then
  want="$want emscripten node-acorn chromium chromium-driver python3-selenium"
fi
missing=""
for p in $want; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo="sudo"
else
  echo "Missing packages:$missing"
  echo "Install them with:  sudo apt-get install -y$missing"
  exit 1
fi
echo "Installing:$missing"
$sudo apt-get update -qq >/dev/null 2>&1 || true
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing >/dev/null
