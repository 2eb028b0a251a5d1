#!/usr/bin/env bash
# The glyph table generator on a copy of the tree's files: the tree's table is
# what its character set gives; a changed glyph fails the check until the
# table is generated again, and then only that entry has changed.
set -uo pipefail
generator=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(dirname "$generator")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

sh "$generator" --check || fail "the tree's table is not what cp437.txt gives"

cp "$here/cp437.txt" "$here/cp437_table.cpp" "$work/"
sed -i 's/^01 U+263A /01 U+263B /' "$work/cp437.txt"
sh "$generator" --check "$work/cp437.txt" "$work/cp437_table.cpp" 2>/dev/null &&
  fail "a changed glyph passes the check"
sh "$generator" "$work/cp437.txt" "$work/cp437_table.cpp" || fail "generating failed"
sh "$generator" --check "$work/cp437.txt" "$work/cp437_table.cpp" ||
  fail "the check fails on a freshly generated table"
difference=$(diff "$here/cp437_table.cpp" "$work/cp437_table.cpp")
changed=$(grep -c '^>' <<<"$difference")
[ "$changed" = 1 ] || fail "generating changed $changed lines, wanted 1"
grep -q '^> *0x0020, 0x263B, 0x263B,' <<<"$difference" ||
  fail "the changed glyph is not where its byte is"

head -c 300 "$here/cp437.txt" >"$work/short.txt"
sh "$generator" --check "$work/short.txt" "$work/cp437_table.cpp" 2>/dev/null &&
  fail "a character set without every byte passes"

[ "$failures" = 0 ] && echo "glyph table checks pass"
exit $((failures > 0))
