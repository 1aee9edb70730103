#!/bin/sh
# Fails when a module includes a header its row of the module-arrows table
# in docs/ARCHITECTURE.md does not allow, or when the table names no rule
# for a folder of src/. An allowed entry is a folder (all its headers) or a
# header ("kit/kit.h": that one alone).
#   check_module_arrows.sh SRC_DIR ARCHITECTURE_MD
src=${1:?usage: check_module_arrows.sh SRC_DIR ARCHITECTURE_MD}
doc=${2:?usage: check_module_arrows.sh SRC_DIR ARCHITECTURE_MD}
table=$(sed -n '/<!-- module arrows: begin -->/,/<!-- module arrows: end -->/p' "$doc" |
  grep -E '^\| `[a-z_]+` \|' | sed -E 's/^\| `([a-z_]+)` \|(.*)\|$/\1 \2/' | tr -d '`')
[ -n "$table" ] || { echo "no module-arrows table in $doc"; exit 1; }
status=0
for dir in "$src"/*/; do
  module=$(basename "$dir")
  row=$(echo "$table" | awk -v m="$module" '$1 == m { $1 = ""; print; found = 1 } END { exit !found }') || {
    echo "src/$module has no row in the module-arrows table of $doc"; status=1; continue; }
  bad=$(grep -rnoE '#include *"[a-z_]+/[^"]*"' "$dir" | awk -v module="$module" -v row="$row" '
    BEGIN { n = split(row, allowed, " ") }
    {
      header = $0; sub(/.*#include *"/, "", header); sub(/"$/, "", header)
      folder = header; sub(/\/.*/, "", folder)
      if (folder == module) next
      for (i = 1; i <= n; i++)
        if (allowed[i] ~ /\.h$/ ? header == allowed[i] : folder == allowed[i]) next
      print
    }')
  if [ -n "$bad" ]; then
    echo "src/$module includes what its row ($row ) does not allow:"; echo "$bad"; status=1
  fi
done
exit $status
