#!/bin/sh
# The glyph table in cp437_table.cpp is generated from the character set file
# cp437.txt beside it (byte, code point, glyph name on each line). Only the
# text between the BEGIN and END markers is the generated part.
#
#   make_cp437_table.sh [--check] [CHARACTER_SET [TABLE]]
#
# Without --check the table is rewritten from the character set; with it,
# nothing is written and the status says whether the table is what the
# character set gives (a difference is shown).
set -eu
here=$(dirname "$0")
check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
source_file=${1:-$here/cp437.txt}
target=${2:-$here/cp437_table.cpp}

table=$(grep -v '^#' "$source_file" | awk '
  NF >= 2 {
    hex = "0123456789ABCDEF"; b = toupper($1)
    byte = (index(hex, substr(b, 1, 1)) - 1) * 16 + index(hex, substr(b, 2, 1)) - 1
    if (byte in entries) { print "byte " $1 " given twice" > "/dev/stderr"; exit 1 }
    entries[byte] = "0x" substr($2, 3)
  }
  END {
    for (i = 0; i < 256; i += 8) {
      line = "   "
      for (j = i; j < i + 8; ++j) line = line " " entries[j] ","
      print line
    }
  }')
count=$(printf '%s\n' "$table" | grep -o '0x[0-9A-F]\{4\}' | wc -l)
[ "$count" -eq 256 ] || { echo "$source_file: expected 256 glyphs, got $count" >&2; exit 1; }

generated=$(mktemp)
trap 'rm -f "$generated"' EXIT
awk -v table="$table" '
  /BEGIN cp437 glyphs/ { print; print table; skipping = 1; found = 1; next }
  /END cp437 glyphs/ { skipping = 0 }
  !skipping { print }
  END { if (!found) exit 1 }
' "$target" >"$generated" || { echo "$target: no BEGIN cp437 glyphs marker" >&2; exit 1; }

if $check; then
  if ! diff -u "$target" "$generated" >&2; then
    echo "$target is not what $source_file gives; run make cp437-table" >&2
    exit 1
  fi
else
  cat "$generated" >"$target"
fi
