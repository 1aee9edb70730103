#!/bin/sh
# Removes what `make install` put in place, by the list CMake kept of it,
# and the game's own folders when they are left empty. The player's game
# folder is never touched. The list names the files without the DESTDIR
# of that install: give the same DESTDIR again.
#   DESTDIR=... scripts/uninstall.sh build-release/install_manifest.txt
set -eu
manifest=${1:?usage: uninstall.sh INSTALL_MANIFEST}
if [ ! -f "$manifest" ]; then
  echo "Nothing to uninstall: $manifest is missing (make install writes it)."
  exit 1
fi
destdir=${DESTDIR:-}
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  file="$destdir$file"
  if [ -e "$file" ] || [ -L "$file" ]; then
    rm -f "$file"
    echo "removed $file"
  fi
  # Folders of the game's own (share/zantor, share/doc/zantor), once empty.
  dir=$(dirname "$file")
  case $(basename "$dir") in
    zantor) rmdir "$dir" 2>/dev/null || true ;;
  esac
done < "$manifest"
