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
present=()
for file in "${files[@]}"; do
  [ -f "$file" ] && present+=("$file") # deleted but not yet committed otherwise
done
[ ${#present[@]} -gt 0 ] || exit 0
# One run over every file (a run per file costs more in start-up than in
# formatting); each file it would change is named in its warnings.
if ! report=$("$formatter" --dry-run --Werror "${present[@]}" 2>&1); then
  echo "not formatted (run make format):" >&2
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2 ||
    printf '%s\n' "$report" >&2
  exit 1
fi
