#!/usr/bin/env bash
# What the copy of the chip costs a flash write: korvo-cli writing a 4 MB image
# into korvo-devsim's 4 MB flash cartridge with the whole-chip erase, keeping a
# copy of the chip first (the default) against --no-backup. The two take turns,
# each writing the image that is not on the chip (two images, so every run with
# the copy finds something to copy), at the simulator's default erase time
# (1.5 s) and no added latency, then at 2 ms per command. Reports the median wall
# times, their ratio and the median of the pairs' ratios.
#   bench/e2e/run_flash_copy.sh [BUILD_DIR] [RUNS]
# BUILD_DIR: a Release build (default build/release). Not a test: nothing here gates CI.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$src/build/release}" && pwd)
runs=${2:-7}

cli=$build/src/cli/korvo-cli
devsim=$build/sim/korvo-devsim
with_devsim=$src/tests/e2e/with-devsim.sh
for f in "$cli" "$devsim"; do
  [ -x "$f" ] || { echo "run_flash_copy.sh: $f is missing; build korvo-cli and korvo-devsim in $build" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/korvo-bench-flash-copy.XXXXXX")
trap 'rm -rf "$work"' EXIT
size=$((4 * 1024 * 1024))
python3 "$here/random-rom.py" "$work/a.ws" "$size" 6
python3 "$here/random-rom.py" "$work/b.ws" "$size" 6

inner=$work/inner.sh
cat >"$inner" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
cli=$1 work=$2 runs=$3 out=$4
ms() { echo $(( $(date +%s%N) / 1000000 )); }
export XDG_DATA_HOME=$work/share
for i in $(seq 1 "$runs"); do
  # The order within a pair changes every run.
  if [ $((i % 2)) -eq 1 ]; then
    t0=$(ms); "$cli" --quiet --device "$KORVO_MNT" flash "$work/a.ws" --yes </dev/null >/dev/null; t1=$(ms)
    "$cli" --quiet --device "$KORVO_MNT" flash "$work/b.ws" --yes --no-backup </dev/null >/dev/null; t2=$(ms)
    echo "$((t1 - t0)) $((t2 - t1))" >>"$out/times"
  else
    t0=$(ms); "$cli" --quiet --device "$KORVO_MNT" flash "$work/a.ws" --yes --no-backup </dev/null >/dev/null; t1=$(ms)
    "$cli" --quiet --device "$KORVO_MNT" flash "$work/b.ws" --yes </dev/null >/dev/null; t2=$(ms)
    echo "$((t2 - t1)) $((t1 - t0))" >>"$out/times"
  fi
done
# Every run with the copy kept one, each a 4 MB chip.
n=$(find "$work/share/korvo/flash-backups" -type f | wc -l)
[ "$n" -eq "$runs" ] || { echo "$n copies were kept in $runs runs" >&2; exit 1; }
rm -rf "$work/share"
INNER
chmod +x "$inner"

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
printf '%-8s %14s %14s %6s %12s\n' latency with_copy_ms no_copy_ms ratio pair_median
for latency in 0 2; do
  out=$work/lat$latency
  mkdir -p "$out"
  "$with_devsim" "$devsim" --flash 20:CB --flash-size 4M --latency-ms "$latency" -- "$inner" "$cli" "$work" "$runs" "$out"
  with=$(cut -d' ' -f1 "$out/times" | median)
  without=$(cut -d' ' -f2 "$out/times" | median)
  pair=$(awk '{print $1 / $2}' "$out/times" | median)
  printf '%-8s %14s %14s %6.3f %12.3f\n' "${latency}ms" "$with" "$without" "$(awk -v a="$with" -v b="$without" 'BEGIN {print a / b}')" "$pair"
done
