#!/bin/sh
# The browser build in build-web/site: the native targets named (the data
# the page ships is made by native tools: zantor_libraries, word_data),
# then the WebAssembly. With --quiet nothing is printed unless a step
# fails, when the end of its log (build-web/build.log) is shown.
#   scripts/build-web.sh [--quiet] NATIVE_TARGET...
set -eu
cd "$(dirname "$0")/.."
quiet=""
if [ "${1:-}" = --quiet ]; then
  quiet=1
  shift
fi
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
mkdir -p build-web
log=build-web/build.log
: > "$log"
run() {
  if [ -n "$quiet" ]; then
    "$@" >> "$log" 2>&1 || {
      echo "make: the browser build failed; the end of $log:"
      tail -n 40 "$log"
      exit 1
    }
  else
    "$@"
  fi
}
run scripts/deps.sh web
run cmake --preset default
run cmake --build --preset default -j "$jobs" --target "$@"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
run emcmake cmake --preset web
run cmake --build --preset web -j "$jobs"
rm -f "$log"
