#!/usr/bin/env bash
# Fails when a tracked .cpp or .h file of the tree at ROOT is not as
# `make format` leaves it (clang-format 14 with the tree's .clang-format).
#
# usage: check_format.sh ROOT
set -euo pipefail
root=$1
formatter=${CLANG_FORMAT:-clang-format-14}
cd "$root"
if ! command -v "$formatter" >/dev/null; then
  echo "check_format: $formatter not found (make setup installs it)" >&2
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build\* -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
[ ${#files[@]} -gt 0 ] || exit 0
unformatted=()
for file in "${files[@]}"; do
  [ -f "$file" ] || continue # deleted but not yet committed
  "$formatter" --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "not formatted (run make format):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
