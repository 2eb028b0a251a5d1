#!/bin/sh
# Regenerates the glyph table in cp437_table.cpp from the character set file:
#   src/host/make_cp437_table.sh /path/to/cp437.txt
# Only the text between the BEGIN and END markers is replaced.
set -eu
source_file=${1:?usage: make_cp437_table.sh CP437.TXT}
target=$(dirname "$0")/cp437_table.cpp
table=$(grep -v '^#' "$source_file" | awk '
  NF >= 2 {
    hex = "0123456789ABCDEF"; b = toupper($1)
    byte = (index(hex, substr(b, 1, 1)) - 1) * 16 + index(hex, substr(b, 2, 1)) - 1
    entries[byte] = "0x" substr($2, 3)
  }
  END {
    for (i = 0; i < 256; i += 8) {
      line = "   "
      for (j = i; j < i + 8; ++j) line = line " " entries[j] ","
      print line
    }
  }')
count=$(printf '%s\n' "$table" | grep -o '0x' | wc -l)
[ "$count" -eq 256 ] || { echo "expected 256 entries, got $count" >&2; exit 1; }
awk -v table="$table" '
  /BEGIN cp437 glyphs/ { print; print table; skipping = 1; next }
  /END cp437 glyphs/ { skipping = 0 }
  !skipping { print }
' "$target" >"$target.new"
mv "$target.new" "$target"
