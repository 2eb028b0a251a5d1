#!/usr/bin/env bash
# Checks every quoted include under SRC_DIR against the stack of folders drawn
# in the "Layout" section of README: a folder may include from itself and from
# the folders its line points to, directly or further down; host/ and
# estimator/ never reach each other. Folders the README lists but the tree does
# not have yet are fine; a folder of the tree the README does not list is not.
#
# usage: check_includes.sh README SRC_DIR
set -euo pipefail
readme=$1
src=$2

# "name deps..." for every line of the Layout section that draws a folder:
#     lifecycle/  -> host/ estimator/      what it owns
# (main.cpp stands for the files at the top of SRC_DIR).
edges=$(awk '
  /^## / { inside = ($0 == "## Layout"); next }
  inside && /^    (main\.cpp|[a-z_]+\/)( |$)/ {
    name = $1; sub(/\/$/, "", name); sub(/\.cpp$/, "", name)
    line = name
    if ($2 == "->") {
      for (i = 3; i <= NF && $i ~ /\/$/; i++) { dep = $i; sub(/\/$/, "", dep); line = line " " dep }
    }
    print line
  }' "$readme")
if [ -z "$edges" ]; then
  echo "$readme: no Layout section drawing the folders" >&2
  exit 1
fi

declare -A direct reach listed
while read -r name deps; do
  listed[$name]=1
  direct[$name]="$deps"
done <<<"$edges"

# Everything a folder reaches, itself included.
reaches() {
  local seen=" $1 " todo=("$1") next dep
  while [ ${#todo[@]} -gt 0 ]; do
    next=${todo[0]}
    todo=("${todo[@]:1}")
    for dep in ${direct[$next]:-}; do
      case $seen in *" $dep "*) ;; *) seen="$seen$dep "; todo+=("$dep") ;; esac
    done
  done
  echo "$seen"
}
for name in "${!listed[@]}"; do reach[$name]=$(reaches "$name"); done

status=0
fail() { echo "$*" >&2; status=1; }

for pair in "host estimator" "estimator host"; do
  set -- $pair
  if [ -n "${listed[$1]:-}" ]; then
    case ${reach[$1]} in *" $2 "*) fail "$readme: $1/ must not reach $2/ in the Layout section" ;; esac
  fi
done

# The folder each source file belongs to: its directory under SRC_DIR, or
# "main" for the files at the top.
layer_of() {
  local rel=${1#"$src"/}
  case $rel in */*) echo "${rel%%/*}" ;; *) echo main ;; esac
}

for dir in "$src"/*/; do
  [ -d "$dir" ] || continue
  name=$(basename "$dir")
  [ -n "${listed[$name]:-}" ] || fail "$src/$name: folder not drawn in the Layout section of $readme"
done
if compgen -G "$src/*.cpp" >/dev/null || compgen -G "$src/*.h" >/dev/null; then
  [ -n "${listed[main]:-}" ] || fail "$src: top-level files but no main.cpp line in the Layout section of $readme"
fi

while IFS= read -r file; do
  layer=$(layer_of "$file")
  [ -n "${listed[$layer]:-}" ] || continue
  while IFS=: read -r line target; do
    to=${target%%/*}
    [ "$to" = "$target" ] && continue # a file beside this one
    # Only the tree's own folders are layers.
    [ -n "${listed[$to]:-}" ] || [ -d "$src/$to" ] || continue
    case ${reach[$layer]} in
      *" $to "*) ;;
      *) fail "$file:$line: $layer/ includes \"$target\", but $to/ is not below $layer/ (README, Layout)" ;;
    esac
  done < <(awk 'match($0, /^[ \t]*#[ \t]*include[ \t]*"[^"]*"/) {
                 target = substr($0, RSTART, RLENGTH); sub(/^[^"]*"/, "", target); sub(/"$/, "", target)
                 print FNR ":" target
               }' "$file")
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

exit $status
