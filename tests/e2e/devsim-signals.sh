#!/usr/bin/env bash
# devsim-signals.sh DEVSIM_BINARY SIGNAL
# korvo-devsim started as a background job (as ./run --demo starts it) serves
# its SRAM file through DUMP.ROM, and on SIGNAL (INT or TERM) unmounts and
# writes the SRAM back. Exits 77 where FUSE cannot be used.
set -u
devsim=$1
sig=$2
skip() { echo "devsim-signals: SKIPPED: $*" >&2; exit 77; }
[ -e /dev/fuse ] && [ -r /dev/fuse ] && [ -w /dev/fuse ] || skip "/dev/fuse cannot be used here"
command -v fusermount3 >/dev/null 2>&1 || skip "fusermount3 is not installed (Debian package fuse3)"

work=$(mktemp -d "${TMPDIR:-/tmp}/korvo-sig.XXXXXX") || exit 1
mnt="$work/ZIR"
mkdir "$mnt"
sim=""
trap '[ -n "$sim" ] && kill -KILL "$sim" 2>/dev/null; fusermount3 -u -z "$mnt" 2>/dev/null; rm -rf "$work"' EXIT

# A recognisable 32 KB save.
head -c 32768 /dev/urandom >"$work/expected.sav"
cp "$work/expected.sav" "$work/game.sav"
"$devsim" "$mnt" --flash 01:7E --sram-size 32K --sram-file "$work/game.sav" >"$work/devsim.out" 2>&1 &
sim=$!
for _ in $(seq 1 300); do
  ls "$mnt" 2>/dev/null | grep -qx 'K-DRIVER.DMP' && break
  if ! kill -0 "$sim" 2>/dev/null; then
    grep -Eqi 'permission denied|operation not permitted|device not found' "$work/devsim.out" && skip "the FUSE mount was refused"
    cat "$work/devsim.out" >&2
    exit 1
  fi
  sleep 0.1
done

fail() { echo "devsim-signals: FAIL: $*" >&2; cat "$work/devsim.out" >&2; exit 1; }
# Bus 0x10000 shows save bank 0, which is the whole 32 KB save.
dd if="$mnt/DUMP.ROM" of="$work/read.sav" bs=32768 skip=2 count=1 iflag=direct status=none || fail "DUMP.ROM read"
cmp -s "$work/read.sav" "$work/expected.sav" || fail "the SRAM window does not show the loaded save file"
rm "$work/game.sav"

kill "-$sig" "$sim"
for _ in $(seq 1 100); do
  kill -0 "$sim" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$sim" 2>/dev/null && fail "korvo-devsim still runs 5 s after SIG$sig"
wait "$sim"
rc=$?
sim=""
[ "$rc" -eq 0 ] || fail "korvo-devsim exited with $rc after SIG$sig"
grep -qs " $mnt " /proc/self/mounts && fail "$mnt is still mounted after SIG$sig"
cmp -s "$work/game.sav" "$work/expected.sav" || fail "the SRAM file was not saved on SIG$sig"
echo "devsim-signals: SIG$sig unmounted cleanly and saved the SRAM file"
