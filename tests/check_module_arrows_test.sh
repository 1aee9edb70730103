#!/bin/sh
# The module-arrows check against planted includes: a copy of the tree
# passes as it is, and fails with each upward include planted alone.
#   check_module_arrows_test.sh SRC_DIR ARCHITECTURE_MD
src=${1:?usage: check_module_arrows_test.sh SRC_DIR ARCHITECTURE_MD}
doc=${2:?usage: check_module_arrows_test.sh SRC_DIR ARCHITECTURE_MD}
check="$(dirname "$0")/check_module_arrows.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
cp -r "$src" "$work/clean"
"$check" "$work/clean" "$doc" >/dev/null || { echo "the unchanged tree fails the check"; status=1; }
# module, header planted in one of its files
for planted in "kit shared/Layout.h" "kit game/PlayDef.h" "shared game/PlayDef.h" "shared kit/machine.h" \
               "words scores/ScorCard.h" "scores game/PlayDef.h" "game config/Config.h" "config app/Main.h" \
               "dos kit/kit.h" "resources dos/files.h"; do
  module=${planted% *}
  header=${planted#* }
  rm -rf "$work/tree"
  cp -r "$src" "$work/tree"
  file=$(ls "$work/tree/$module"/*.cpp | head -n 1)
  echo "#include \"$header\"" >> "$file"
  if "$check" "$work/tree" "$doc" >/dev/null; then
    echo "src/$module including $header passes the check"; status=1
  fi
done
exit $status
