#!/bin/sh
# Removes what `make install` put in place, by the list CMake kept of its
# files, then the folders that install made (install_folders.txt, written
# by scripts/install.sh) once they are empty; a folder that was there
# before, or that holds anything else, stays. The player's game folder is
# never touched. The lists name the files without the DESTDIR of that
# install: give the same DESTDIR again.
#   DESTDIR=... scripts/uninstall.sh build-release/install_manifest.txt [FOLDERS]
set -eu
manifest=${1:?usage: uninstall.sh INSTALL_MANIFEST [INSTALL_FOLDERS]}
made=${2:-$(dirname "$manifest")/install_folders.txt}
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
  # Without the list of made folders (an install by cmake --install): the
  # game's own folders (share/zantor, share/doc/zantor), once empty.
  if [ ! -f "$made" ]; then
    dir=$(dirname "$file")
    case $(basename "$dir") in
      zantor) rmdir "$dir" 2>/dev/null || true ;;
    esac
  fi
done < "$manifest"
[ -f "$made" ] || exit 0
# Deepest first, so a folder is empty once its own made folders are gone.
sort -r "$made" | while IFS= read -r dir; do
  [ -n "$dir" ] || continue
  if rmdir "$destdir$dir" 2>/dev/null; then echo "removed $destdir$dir/"; fi
done
