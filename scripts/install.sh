#!/bin/sh
# `make install`: installs a build, and writes beside CMake's list of the
# files (install_manifest.txt) the list of the folders the install made
# (install_folders.txt), so that `make uninstall` can take away exactly
# those, once empty, and never a folder that was there before.
#   DESTDIR=... scripts/install.sh BUILD_DIR [PREFIX]
set -eu
build=${1:?usage: install.sh BUILD_DIR [PREFIX]}
prefix=${2:-$(sed -n 's/^CMAKE_INSTALL_PREFIX:[A-Z]*=//p' "$build/CMakeCache.txt")}
destdir=${DESTDIR:-}
top="$destdir$prefix"
folders() {
  # The prefix's folders, and those on the way down to it.
  d=$top
  while [ -n "$d" ] && [ "$d" != / ] && [ "$d" != . ]; do
    [ -d "$d" ] && echo "$d"
    d=$(dirname "$d")
  done
  [ -d "$top" ] && find "$top" -type d
  return 0
}
before=$(mktemp)
trap 'rm -f "$before"' EXIT
folders | sort -u > "$before"
DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix"
# Without the DESTDIR, as the manifest names files.
folders | sort -u | comm -13 "$before" - | while IFS= read -r d; do
  echo "${d#"$destdir"}"
done > "$build/install_folders.txt"
