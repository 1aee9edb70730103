#!/bin/sh
# make uninstall: every file the install put in place goes, with the
# game's own folders; a file of anyone else's in the same folders stays.
#   uninstall_test.sh BUILD_DIR UNINSTALL_SCRIPT
set -eu
build=${1:?usage: uninstall_test.sh BUILD_DIR UNINSTALL_SCRIPT}
uninstall=${2:?usage: uninstall_test.sh BUILD_DIR UNINSTALL_SCRIPT}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root/dest" cmake --install "$build" --prefix /usr/local > /dev/null
cp "$build/install_manifest.txt" "$root/manifest"
[ -x "$root/dest/usr/local/bin/zantor" ] || { echo "FAIL: nothing installed"; exit 1; }
echo "someone else's" > "$root/dest/usr/local/bin/other"
DESTDIR="$root/dest" "$uninstall" "$root/manifest" > /dev/null
left=$(cd "$root/dest" && find . -type f | sort)
if [ "$left" != "./usr/local/bin/other" ]; then
  echo "FAIL: after uninstalling, the files left are:"
  echo "$left"
  exit 1
fi
for d in usr/local/share/zantor usr/local/share/doc/zantor; do
  [ ! -e "$root/dest/$d" ] || { echo "FAIL: $d is left"; exit 1; }
done
echo "ok: uninstalled"
