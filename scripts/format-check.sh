#!/bin/sh
# Fails when a C++ file of the repository is not as .clang-format lays it
# out (the glyph grids keep their drawn shape between "clang-format off"
# and "on"); prints what clang-format would change.
set -eu
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h')
if ! echo "$files" | xargs clang-format --dry-run --Werror 2>&1; then
  echo "Not formatted: run  clang-format -i  on the files above"
  exit 1
fi
