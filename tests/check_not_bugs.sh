#!/bin/sh
# Fails when a row of docs/NOT-BUGS.md names no test in its last column, or
# names one ("Suite.Name", a parameter after a slash) that tests/ does not
# define: each behaviour that looks like a bug is pinned by a test.
#   check_not_bugs.sh NOT_BUGS_MD TESTS_DIR
doc=${1:?usage: check_not_bugs.sh NOT_BUGS_MD TESTS_DIR}
tests=${2:?usage: check_not_bugs.sh NOT_BUGS_MD TESTS_DIR}
rows=$(grep -E '^\| ' "$doc" | grep -vE '^\| (What you see|---)')
[ -n "$rows" ] || { echo "no rows in $doc"; exit 1; }
problems=$(echo "$rows" | while IFS= read -r row; do
  what=$(echo "$row" | cut -c3-70)
  pins=$(echo "$row" | awk -F'|' '{ print $(NF-1) }' | grep -oE '`[A-Za-z0-9_]+\.[A-Za-z0-9_]+(/[A-Za-z0-9_]+)?`' | tr -d '`')
  [ -n "$pins" ] || { echo "no test named for: $what"; continue; }
  for pin in $pins; do
    suite=${pin%%.*}
    name=${pin#*.}
    name=${name%%/*}
    grep -rqE "TEST(_F|_P)?\\($suite, *$name\\)" "$tests" || echo "no test $suite.$name (for: $what)"
  done
done)
[ -z "$problems" ] && exit 0
echo "$problems"
exit 1
