#!/usr/bin/env bash
# The format check itself, on a small tree: an unformatted tracked file fails
# it, a formatted tree and untracked files pass.
set -uo pipefail
check=$(cd "$(dirname "$0")" && pwd)/check_format.sh
style=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {
  local want=$1 what=$2 rc
  "$check" "$work" >"$work.out" 2>&1
  rc=$?
  if [ "$rc" != "$want" ]; then
    echo "FAIL: $what: status $rc (wanted $want)"
    cat "$work.out"
    failures=$((failures + 1))
  fi
  rm -f "$work.out"
}

cd "$work"
git init -q .
cp "$style" .clang-format
printf 'int main() { return 0; }\n' >main.cpp
printf '#pragma once\n\nint twice(int x);\n' >twice.h
git add .
expect 0 "a formatted tree"

printf 'int  scratch( ) {return 1;}\n' >scratch.cpp
expect 0 "an untracked file is not the tree's"

git add scratch.cpp
expect 1 "a tracked file that is not formatted"

printf 'int scratch() { return 1; }\n' >scratch.cpp
expect 0 "the same file once formatted"

printf 'int   twice(int x);\n' >>twice.h
expect 1 "a header that is not formatted"

[ "$failures" = 0 ] && echo "all format check cases pass"
exit $((failures > 0))
