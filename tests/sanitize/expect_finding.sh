#!/bin/sh
# Passes when PROGRAM fails and its output names the sanitizer's FINDING.
# usage: expect_finding.sh PROGRAM FINDING
if out=$("$1" 2>&1); then
  echo "$1 ran to the end; the sanitizer found nothing" >&2
  exit 1
fi
printf '%s\n' "$out" | grep -q -- "$2" && exit 0
echo "$1 failed without naming \"$2\":" >&2
printf '%s\n' "$out" >&2
exit 1
