#!/bin/sh
# Installs the build into a scratch root as a player's `make install
# DESTDIR=...` does, for the tests of the installed game.
#   install_tree.sh BUILD_DIR ROOT
set -eu
build=${1:?usage: install_tree.sh BUILD_DIR ROOT}
root=${2:?usage: install_tree.sh BUILD_DIR ROOT}
rm -rf "$root"
DESTDIR="$root" cmake --install "$build" --prefix /usr > /dev/null
