#!/bin/sh
# The table of characters that take no column or two columns on a terminal,
# in display_width.cpp beside this script, is generated from the C library's
# wcwidth in the C.UTF-8 locale: the widths that terminals and tmux on this
# system give the characters too. Only the text between the BEGIN and END
# markers is the generated part; rewrite it after the C library's Unicode
# version has moved on.
#
#   make_width_table.sh [TABLE]
set -eu
here=$(dirname "$0")
target=${1:-$here/display_width.cpp}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/widths.cpp" <<'PROGRAM'
#include <clocale>
#include <cstdio>
#include <wchar.h>

// Every run of code points from U+00A0 up with the same width 0 or 2, in
// order, as "    {0xFIRST, 0xLAST, WIDTH},".
int main() {
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) return 1;
  long start = -1;
  int kind = 1;
  for (long c = 0xA0; c <= 0x110000; ++c) {
    int width = 1;
    if (c < 0x110000 && (c < 0xD800 || c > 0xDFFF)) width = wcwidth(static_cast<wchar_t>(c));
    if (width != 0 && width != 2) width = 1;
    if (start >= 0 && width != kind) {
      std::printf("    {0x%04lX, 0x%04lX, %d},\n", start, c - 1, kind);
      start = -1;
    }
    if (start < 0 && width != 1) start = c, kind = width;
  }
  return 0;
}
PROGRAM
${CXX:-c++} -O1 -o "$work/widths" "$work/widths.cpp"
"$work/widths" >"$work/table" || { echo "no C.UTF-8 locale to take the widths from" >&2; exit 1; }

awk -v table="$work/table" '
  /BEGIN character widths/ { print; while ((getline line < table) > 0) print line; skipping = 1; found = 1; next }
  /END character widths/ { skipping = 0 }
  !skipping { print }
  END { if (!found) exit 1 }
' "$target" >"$work/generated" || { echo "$target: no BEGIN character widths marker" >&2; exit 1; }
cat "$work/generated" >"$target"
