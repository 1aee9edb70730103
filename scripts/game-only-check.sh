#!/bin/sh
# What `make run` needs, checked as a player's machine would see it: the
# game configured as if GoogleTest and Google Benchmark were not installed
# (so nothing of the tests and benchmarks, nor their peers SDL2_image and
# giflib, is looked for), built with only the targets `make game` builds,
# and started headless to its main menu and out again.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="${1:-$root/build-game-only}"
cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$out" -j "${JOBS:-4}" --target zantor zantor_libraries word_data >/dev/null
for built in tests bench; do
  if [ -d "$out/$built" ]; then echo "game-only build configured $built"; exit 1; fi
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
printf 'key Esc\nkey y\n' > "$home/leave.txt"
ZANTOR_BACKEND=headless ZANTOR_SCRIPT="$home/leave.txt" "$out/zantor" --home "$home/folder"
echo "game-only build: built and started without the test and benchmark libraries"
