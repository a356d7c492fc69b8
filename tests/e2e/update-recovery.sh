#!/usr/bin/env bash
# update-recovery.sh KORVO_CLI
# Runs under with-devsim.sh (KORVO_DEVICE set) against a simulated device with
# firmware "ZIV_ADI02_ZU300". A first `update-firmware --yes` is killed with
# SIGKILL in the middle of its page loop; a second run finds the bootloader,
# completes, and the device then reports the carried version.
set -uo pipefail
cli=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/korvo-update-e2e.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL (update recovery): $*" >&2
  for f in "$work"/*.err; do [ -e "$f" ] && { echo "--- $(basename "$f")" >&2; cat "$f" >&2; }; done
  exit 1
}
identity() {  # the identity record korvo-cli devices shows
  "$cli" devices 2>/dev/null | sed -n 's/^  identity: "\(.*\)"$/\1/p' | head -n 1
}

[ "$(identity)" = "ZIV_ADI02_ZU300" ] || fail "the device does not start with ZIV_ADI02_ZU300: $(identity)"

# 1. Killed between two pages: after page 15 was written and checked.
"$cli" update-firmware --yes >"$work/first.out" 2>"$work/first.err" &
pid=$!
for _ in $(seq 1 600); do
  grep -q 'Update success for bank: 15' "$work/first.err" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -KILL "$pid" 2>/dev/null
wait "$pid"
rc=$?
[ "$rc" -eq 137 ] || fail "the first run was not killed mid-loop (exit $rc)"
grep -q 'System reboot....0s' "$work/first.err" || fail "the first run showed no countdown"
grep -q 'Update success for bank: 15' "$work/first.err" || fail "the first run did not reach page 15"
grep -q 'Update firmware successful.' "$work/first.err" && fail "the first run ended before it was killed"
[ "$(identity)" = "RIZA_RID300" ] || fail "after the kill the device shows $(identity), not its bootloader"

# 2. The second run recovers: no reboot, the pages written before are kept.
"$cli" update-firmware --yes >"$work/second.out" 2>"$work/second.err"
rc=$?
[ "$rc" -eq 0 ] || fail "the second run exited $rc"
grep -qx 'Device: RIZA_RID300' "$work/second.err" || fail "the second run did not find the bootloader"
grep -q 'Try reboot to bootloader' "$work/second.err" && fail "the second run rebooted a device already in its bootloader"
grep -qx 'Update success for bank: 19' "$work/second.err" && fail "the second run rewrote page 19, which was right"
grep -qx 'Update success for bank: 0' "$work/second.err" || fail "the second run did not write page 0"
grep -qx 'Update firmware successful.' "$work/second.err" || fail "the second run did not succeed"
# Its last lines name the version the device reports after its restart.
[ "$(tail -n 2 "$work/second.err" | head -n 1)" = 'The device now reports firmware ZIV_ADI02_ZU301.' ] ||
  fail "the second run did not name the version the device reports: $(tail -n 3 "$work/second.err")"
[ -s "$work/second.out" ] && fail "update-firmware wrote to stdout: $(cat "$work/second.out")"

# 3. The device runs the carried release; a third run has nothing to do.
[ "$(identity)" = "ZIV_ADI02_ZU301" ] || fail "after the update the device shows $(identity)"
"$cli" update-firmware --yes >/dev/null 2>"$work/third.err"
rc=$?
[ "$rc" -eq 0 ] || fail "the third run exited $rc"
grep -qx 'Device not need update firmware.' "$work/third.err" || fail "the third run did not say that no update is needed"
echo "ok: update recovery"
