#!/bin/sh
# Starts the built game in the player's own game folder: $ZANTOR_HOME, or
# $XDG_DATA_HOME/zantor (~/.local/share/zantor). The built libraries are put
# in place on every start; word files are copied only where none exist, so
# a player's word files and score cards are never overwritten.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
home="${ZANTOR_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/zantor}"
mkdir -p "$home"
for lib in PCXLIB2.FGI FONTLIB2.FGI; do
  if [ -f "$build/data/$lib" ]; then
    cp "$build/data/$lib" "$home/$lib.tmp" && mv "$home/$lib.tmp" "$home/$lib"
  fi
done
for words in "$build"/data/*.WRD; do
  [ -f "$words" ] || continue
  name=$(basename "$words")
  [ -e "$home/$name" ] || cp "$words" "$home/$name"
done
echo "Game folder: $home"
cd "$home"
exec "$build/zantor" "$@"
