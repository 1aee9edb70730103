#!/bin/sh
# Starts the built game as an installed one starts: the program itself
# finds its data (build/data beside it), makes the player's game folder
# ($ZANTOR_HOME, else $XDG_DATA_HOME/zantor) when missing, refreshes the
# libraries there, seeds the first word files where none exist, and plays
# in it. Arguments go to the game (`make run ARGS="N --window 1280x960"`).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
exec "$root/build/zantor" "$@"
