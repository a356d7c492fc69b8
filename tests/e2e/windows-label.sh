#!/usr/bin/env bash
# windows-label.sh EXPECTED: run by with-devsim.sh. EXPECTED is the label the
# mounted korvo-devsim was given with --windows-label, or "none" when it was
# started without it. The label file is what Wine reads a drive's volume label
# from: readable, holding the label and a newline, never writable, and not in
# the listing (the device's root holds its three files only).
set -u
expected=$1
mnt=$KORVO_MNT
fail() { echo "FAIL: $*" >&2; exit 1; }

listing=$(ls -A "$mnt" | sort | tr '\n' ' ')
[ "$listing" = "CMD.CMD DUMP.ROM K-DRIVER.DMP " ] || fail "the root lists: $listing"

if [ "$expected" = none ]; then
  [ ! -e "$mnt/.windows-label" ] || fail ".windows-label exists without --windows-label"
  exit 0
fi
[ -f "$mnt/.windows-label" ] || fail ".windows-label is missing"
content=$(cat "$mnt/.windows-label"; echo .)
[ "$content" = "$expected"$'\n'"." ] || fail "label file holds '${content%.}', not '$expected' and a newline"
if (echo other > "$mnt/.windows-label") 2>/dev/null; then
  fail ".windows-label could be written"
fi
[ "$(head -c 64 "$mnt/.windows-label")" = "$expected" ] || fail "the label changed after a refused write"
echo "windows-label: '$expected' served read-only, not listed"
