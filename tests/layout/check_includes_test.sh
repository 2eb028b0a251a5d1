#!/usr/bin/env bash
# The include check itself, on small trees: what it must refuse and what it
# must let through.
set -uo pipefail
check=$(dirname "$0")/check_includes.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

readme() {
  cat >"$work/README.md" <<'TEXT'
# x

## Layout

    main.cpp    -> lifecycle/         entry
    lifecycle/  -> host/ estimator/   session
    setups/     -> estimator/         not in the tree yet
    host/       -> console/           machine
    estimator/  -> console/           dialogue
    console/    -> errors/            screen
    errors/                           ground floor

## Next
    stray/      -> host/              not part of the Layout section
TEXT
}

tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src"/{lifecycle,host,estimator,console,errors}
  echo '#include "lifecycle/start.h"' >"$work/src/main.cpp"
  printf '#include "host/a.h"\n#include "errors/e.h"\n' >"$work/src/lifecycle/s.cpp"
  printf '#include "console/c.h"\n#include "b.h"\n#include <vector>\n' >"$work/src/host/a.cpp"
  echo '#include "console/c.h"' >"$work/src/estimator/d.cpp"
  echo '#include "errors/e.h"' >"$work/src/console/c.h"
  echo '// nothing' >"$work/src/errors/e.h"
}

# expect WANTED_STATUS "message part" description
expect() {
  local want=$1 part=$2 what=$3 out rc
  out=$("$check" "$work/README.md" "$work/src" 2>&1)
  rc=$?
  if [ "$rc" != "$want" ] || ! grep -qF -- "$part" <<<"$out"; then
    echo "FAIL: $what: status $rc (wanted $want), output:"
    echo "$out"
    failures=$((failures + 1))
  fi
}

readme; tree
expect 0 "" "a tree that follows the stack, with a folder still to come"

readme; tree; echo '#include "lifecycle/s.h"' >>"$work/src/console/c.h"
expect 1 'console/c.h:2: console/ includes "lifecycle/s.h"' "an include pointing up"

readme; tree; echo '  #  include "estimator/d.h"' >>"$work/src/host/a.cpp"
expect 1 'host/a.cpp:4: host/ includes "estimator/d.h"' "host including estimator"

readme; tree; echo '#include "host/a.h"' >>"$work/src/estimator/d.cpp"
expect 1 'estimator/d.cpp:2: estimator/ includes "host/a.h"' "estimator including host"

readme; tree; echo '#include "estimator/d.h"' >>"$work/src/main.cpp"
expect 0 "" "an include reaching two floors down"

readme; tree; mkdir "$work/src/stray"
expect 1 'stray: folder not drawn' "a folder the Layout section does not draw"

readme; tree; sed -i 's|^    host/       -> console/|    host/       -> estimator/|' "$work/README.md"
expect 1 'host/ must not reach estimator/' "a Layout that lets host reach estimator"

readme; tree; sed -i 's|^## Layout|## Something else|' "$work/README.md"
expect 1 'no Layout section' "a README without the section"

[ "$failures" = 0 ] && echo "all include check cases pass"
exit $((failures > 0))
