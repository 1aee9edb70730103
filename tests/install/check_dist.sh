#!/bin/sh
# What a distribution checks in the installed desktop files: the desktop
# entry, the AppStream data and the manual pages, each by its own
# validator, which must find nothing to say (warnings fail).
#   check_dist.sh desktop FILE | appstream FILE | manual FILE...
set -u
kind=${1:?usage: check_dist.sh desktop|appstream|manual FILE...}
shift
status=0
for f in "$@"; do
  case $kind in
    desktop) out=$(desktop-file-validate "$f" 2>&1) || status=1 ;;
    # With the network: every address the data names must be there.
    appstream) out=$(appstreamcli validate "$f" 2>&1) || status=1 ;;
    # groff says every warning on standard error but still succeeds.
    manual) out=$(groff -ww -man -z "$f" 2>&1); [ -z "$out" ] || status=1 ;;
    *) echo "unknown check $kind"; exit 2 ;;
  esac
  [ $status = 0 ] || { echo "$f:"; echo "$out"; }
done
exit $status
