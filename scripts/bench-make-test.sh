#!/bin/sh
# How long `make test` takes on a fresh clone of the committed tree, pinned
# to a few cores (CI has two): the whole command, and the tests' part as
# CTest reports it, with the machine's load.
#   scripts/bench-make-test.sh [CORES]    CORES as taskset takes them (default 0,1)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cores=${1:-0,1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/clone"
cd "$work/clone"
load=$(cut -d' ' -f1-3 /proc/loadavg)
start=$(date +%s%N)
if ! taskset -c "$cores" make test > "$work/log" 2>&1; then
  tail -n 40 "$work/log"
  exit 1
fi
end=$(date +%s%N)
tests=$(sed -n 's/^Total Test time (real) = *//p' "$work/log")
echo "make test, fresh clone, cores $cores ($(taskset -c "$cores" nproc) jobs), load $load:" \
  "$(( (end - start) / 1000000 )) ms in all, the tests $tests"
