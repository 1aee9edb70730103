#!/bin/sh
# Accepts the screens the last test run wrote to build/screens/ (after the
# screen tests failed on them) as the new references in tests/screens/.
# Look at each picture first: a wrong reference passes for ever.
#   make screens-update        (or scripts/screens-update.sh [BUILD_DIR])
set -eu
cd "$(dirname "$0")/.."
out=${1:-build}/screens
refs=tests/screens
n=0
for f in "$out"/*.png "$out"/*.txt; do
  [ -e "$f" ] || continue
  case "$f" in *.diff.png) rm -f "$f"; continue ;; esac
  name=$(basename "$f")
  if [ -e "$refs/$name" ]; then echo "changed: $refs/$name"; else echo "new:     $refs/$name"; fi
  mv "$f" "$refs/$name"
  n=$((n + 1))
done
if [ "$n" = 0 ]; then
  echo "Nothing to accept: $out holds no new screens (run make test first)."
  exit 0
fi
echo "$n reference(s) taken in; commit tests/screens/ with the change that made them."
