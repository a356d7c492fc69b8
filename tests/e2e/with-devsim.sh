#!/usr/bin/env bash
# with-devsim.sh DEVSIM_BINARY [devsim options...] -- COMMAND [args...]
#
# Mounts korvo-devsim on a fresh temporary directory, waits until the volume
# answers (K-DRIVER.DMP listed), runs COMMAND with KORVO_DEVICE and KORVO_MNT
# set to the mount point (an argument @MNT@ is replaced by it too), then
# stops the simulator and unmounts, also when COMMAND fails. Exits with
# COMMAND's status, or 77 (skipped) where FUSE cannot be used here.
set -u

usage() { echo "usage: with-devsim.sh DEVSIM_BINARY [devsim options...] -- COMMAND [args...]" >&2; exit 2; }
skip() { echo "with-devsim: SKIPPED: $*" >&2; exit 77; }

[ $# -ge 1 ] || usage
devsim=$1
shift
sim_args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  sim_args+=("$1")
  shift
done
[ $# -ge 2 ] || usage
shift

[ -x "$devsim" ] || { echo "with-devsim: $devsim is not an executable" >&2; exit 2; }
[ -e /dev/fuse ] || skip "no /dev/fuse on this machine (FUSE is not available, e.g. in this container)"
[ -r /dev/fuse ] && [ -w /dev/fuse ] || skip "no permission to open /dev/fuse as $(id -un)"
command -v fusermount3 >/dev/null 2>&1 || skip "fusermount3 is not installed (Debian package fuse3)"

work=$(mktemp -d "${TMPDIR:-/tmp}/korvo-e2e.XXXXXX") || exit 1
mnt="$work/ZIR"
mkdir "$mnt"
sim=""

cleanup() {
  if [ -n "$sim" ] && kill -0 "$sim" 2>/dev/null; then
    # SIGTERM: the simulator leaves its loop, saves its SRAM file and unmounts.
    kill -TERM "$sim" 2>/dev/null
    for _ in $(seq 1 100); do
      kill -0 "$sim" 2>/dev/null || break
      sleep 0.05
    done
    kill -0 "$sim" 2>/dev/null && kill -KILL "$sim" 2>/dev/null
    wait "$sim" 2>/dev/null
  fi
  if grep -qs " $mnt " /proc/self/mounts; then
    fusermount3 -u "$mnt" 2>/dev/null || fusermount3 -u -z "$mnt" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

"$devsim" "$mnt" "${sim_args[@]}" >"$work/devsim.out" 2>&1 &
sim=$!

# Ready when the root lists the device files; a sanitizer build starts slowly.
ready=0
# Up to two minutes: a sanitizer build loading a large image on a busy machine is slow.
for _ in $(seq 1 1200); do
  if ls "$mnt" 2>/dev/null | grep -qx 'K-DRIVER.DMP'; then
    ready=1
    break
  fi
  if ! kill -0 "$sim" 2>/dev/null; then
    wait "$sim" 2>/dev/null
    sim=""
    if grep -Eqi 'permission denied|operation not permitted|device not found|failed to open /dev/fuse|fuse: .*not supported' "$work/devsim.out"; then
      cat "$work/devsim.out" >&2
      skip "the FUSE mount was refused on this machine"
    fi
    echo "with-devsim: korvo-devsim exited before the volume appeared:" >&2
    cat "$work/devsim.out" >&2
    exit 1
  fi
  sleep 0.1
done
if [ "$ready" -ne 1 ]; then
  echo "with-devsim: the simulated volume did not appear at $mnt within 120 s" >&2
  cat "$work/devsim.out" >&2
  exit 1
fi

cmd=()
for a in "$@"; do
  cmd+=("${a//@MNT@/$mnt}")
done
export KORVO_DEVICE="$mnt" KORVO_MNT="$mnt"
"${cmd[@]}"
rc=$?
if [ "$rc" -ne 0 ] && [ -s "$work/devsim.out" ]; then
  echo "with-devsim: korvo-devsim said:" >&2
  cat "$work/devsim.out" >&2
fi
exit "$rc"
