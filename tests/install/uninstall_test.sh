#!/bin/sh
# make install, then make uninstall: every file the install put in place
# goes, and every folder it made once empty; a file of anyone else's in
# the same folders stays, and so does a folder that was there before.
#   uninstall_test.sh BUILD_DIR UNINSTALL_SCRIPT [INSTALL_SCRIPT]
set -eu
build=${1:?usage: uninstall_test.sh BUILD_DIR UNINSTALL_SCRIPT [INSTALL_SCRIPT]}
uninstall=${2:?usage: uninstall_test.sh BUILD_DIR UNINSTALL_SCRIPT [INSTALL_SCRIPT]}
install=${3:-$(dirname "$uninstall")/install.sh}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
# Folders there before: an empty one the install puts files in, and the
# top of the tree.
mkdir -p "$root/dest/usr/local/share/applications"
DESTDIR="$root/dest" "$install" "$build" /usr/local > /dev/null
cp "$build/install_manifest.txt" "$root/manifest"
cp "$build/install_folders.txt" "$root/folders"
[ -x "$root/dest/usr/local/bin/zantor" ] || fail "nothing installed"
[ -f "$root/dest/usr/local/share/applications/org.zantor.Zantor.desktop" ] || fail "no desktop entry"
grep -qx /usr/local/share/icons/hicolor/48x48/apps "$root/folders" || fail "the folders made are not listed"
grep -qx /usr/local/share/applications "$root/folders" && fail "a folder that was there is listed as made"
echo "someone else's" > "$root/dest/usr/local/bin/other"
DESTDIR="$root/dest" "$uninstall" "$root/manifest" "$root/folders" > /dev/null
left=$(cd "$root/dest" && find . | sort | tr '\n' ' ')
want='. ./usr ./usr/local ./usr/local/bin ./usr/local/bin/other ./usr/local/share ./usr/local/share/applications '
[ "$left" = "$want" ] || fail "after uninstalling, what is left is: $left"
echo "ok: uninstalled"
