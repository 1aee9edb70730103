#!/bin/sh
# CI's check of the Debian package on its own machine: built by `make
# package`, checked by lintian (errors and warnings fail), installed with
# dpkg -i, started as a player starts it (from another folder, a fresh
# HOME), its manual page and desktop files looked up, then removed with
# dpkg -r, which must leave nothing of the package and keep the player's
# game folder. Needs root (dpkg) and scripts/deps.sh ci.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
make package
deb=$(ls build-package/package/zantor_*.deb)
lintian --fail-on error,warning "$deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# dpkg's lock may be held by another installer for a moment.
dpkg_retry() {
  n=0
  until dpkg "$@"; do
    n=$((n + 1))
    [ $n -lt 30 ] || fail "dpkg $* did not run"
    sleep 2
  done
}

dpkg_retry -i "$deb"
dpkg -L zantor > "$work/files"

# A player's shell has /usr/games on its PATH (Debian's /etc/profile).
export PATH="$PATH:/usr/games"
mkdir -p "$work/home" "$work/elsewhere"
printf 'shot %s\nkey Esc\nkey y\n' "$work/menu.png" > "$work/script.txt"
(cd "$work/elsewhere" && env -u ZANTOR_HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" \
  ZANTOR_BACKEND=headless ZANTOR_SCRIPT="$work/script.txt" zantor) || fail "the installed game did not run to its end"
game="$work/home/.local/share/zantor"
for f in PCXLIB2.FGI FONTLIB2.FGI BASIC.WRD ADVCD.WRD; do
  [ -s "$game/$f" ] || fail "the game folder has no $f"
done
[ -s "$work/menu.png" ] || fail "no picture of the main menu"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote in the folder it was started from"
zantor --version | grep -q "^zantor " || fail "zantor --version"
man -w zantor | grep -q "/usr/share/man/man6/zantor.6" || fail "man zantor finds no page"
man -w zantor-words | grep -q "/usr/share/man/man1/zantor-words.1" || fail "man zantor-words finds no page"
desktop-file-validate /usr/share/applications/org.zantor.Zantor.desktop || fail "desktop entry"
appstreamcli validate /usr/share/metainfo/org.zantor.Zantor.metainfo.xml || fail "AppStream data"
for doc in README.md NOT-BUGS.md copyright; do
  [ -s "/usr/share/doc/zantor/$doc" ] || fail "no $doc in /usr/share/doc/zantor"
done
[ -s /usr/share/icons/hicolor/48x48/apps/zantor.png ] || fail "no icon"

dpkg_retry -r zantor
while IFS= read -r f; do
  [ -d "$f" ] && continue  # folders the package shares with others stay
  [ ! -e "$f" ] || fail "dpkg -r left $f"
done < "$work/files"
[ ! -e /usr/share/games/zantor ] || fail "dpkg -r left /usr/share/games/zantor"
[ -s "$game/BASIC.WRD" ] || fail "dpkg -r removed the player's game folder"
echo "ok: package built, lint-clean, installed, started, removed"
