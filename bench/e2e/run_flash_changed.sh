#!/usr/bin/env bash
# Re-flash benchmark: korvo-cli flash --erase=changed against --erase=chip,
# through korvo-devsim, for the build-flash-try cycle of people who flash the
# same cartridge many times a day.
#
#   bench/e2e/run_flash_changed.sh [BUILD_DIR] [RUNS] [SCALE]
# BUILD_DIR: a Release build holding korvo-cli and korvo-devsim (default
# build/release); SCALE: the chip's times are 1/SCALE of typical hardware
# (default 10). Not a test: nothing here gates CI.
#
# Two cases, each flash on a freshly mounted simulator, the modes taking turns:
#   older build: a 1 MB image onto a 4 MB chip (ids 0x20/0xCA, top boot block)
#                that holds an older build of it differing in 3 banks: banks
#                3 and 9, and bank 15 (the header bank, whose checksum changes
#                with every build; it lies in the eight 8 KB boot sectors).
#                Goal: --erase=changed at least 5 times faster.
#   erased chip: the same image onto an erased chip.
#                Goal: --erase=changed no more than 5 % slower.
# Every run's result is dumped and compared with the image (outside the timing).
#
# Time scale: the chip's times are 1/SCALE of a datasheet's typical figures
# for such 4 MB parts: a sector erase 0.5 s (also for the 8 KB boot sectors;
# SCALE 10: --sector-erase-ms 50), a chip erase in proportion, 71 sectors x
# 0.5 s = 35.5 s (SCALE 10: 3550 ms), and programming a 64 KB bank about 0.3 s
# (SCALE 10: --program-extra-ms 30 per program command). The transfers over
# the FUSE mount are not scaled (no added latency); on hardware they are
# slower, so a smaller SCALE stands closer to it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$src/build/release}" && pwd)
runs=${2:-5}
scale=${3:-10}

cli=$build/src/cli/korvo-cli
devsim=$build/sim/korvo-devsim
with_devsim=$src/tests/e2e/with-devsim.sh
for f in "$cli" "$devsim"; do
  [ -x "$f" ] || { echo "run_flash_changed.sh: $f is missing; build korvo-cli korvo-devsim in $build" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/korvo-bench-reflash.XXXXXX")
trap 'rm -rf "$work"' EXIT
chip_options=(--flash 20:CA --flash-size 4M --sectors top-boot --sector-erase-ms $((500 / scale))
              --program-extra-ms $((300 / scale)))

head -c $((4 * 1024 * 1024)) /dev/urandom >"$work/old.bin"
tail -c $((1024 * 1024)) "$work/old.bin" >"$work/image.ws"
for bank in 3 9 15; do
  head -c 65536 /dev/urandom | dd of="$work/image.ws" bs=65536 seek="$bank" conv=notrunc status=none
done

inner=$work/inner.sh
cat >"$inner" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
cli=$1 image=$2 mode=$3 out=$4
ms() { echo $(( $(date +%s%N) / 1000000 )); }
t0=$(ms)
"$cli" --device "$KORVO_MNT" flash "$image" --yes --erase="$mode" >/dev/null 2>"$out.log" </dev/null
t1=$(ms)
echo $((t1 - t0)) >>"$out"
"$cli" --quiet --device "$KORVO_MNT" dump-rom "$out.dump" --size 4M --force >/dev/null 2>&1 || true
tail -c $((1024 * 1024)) "$out.dump" | cmp -s - "$image" || { echo "the flashed image differs ($mode)" >&2; exit 1; }
INNER
chmod +x "$inner"

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
spread() { sort -n | awk 'NR == 1 {lo = $1} {hi = $1} END {print lo "-" hi}'; }

for case in older erased; do
  rom=()
  [ "$case" = older ] && rom=(--rom "$work/old.bin")
  for i in $(seq 1 "$runs"); do
    for mode in chip changed; do
      "$with_devsim" "$devsim" "${chip_options[@]}" "${rom[@]}" -- "$inner" "$cli" "$work/image.ws" "$mode" \
        "$work/$case-$mode"
    done
  done
done

printf '%-12s %16s %16s %17s %17s %8s\n' case chip_median_ms chip_range_ms changed_median_ms changed_range_ms ratio
for case in older erased; do
  c=$(median <"$work/$case-chip")
  k=$(median <"$work/$case-changed")
  awk -v n="$case" -v c="$c" -v k="$k" -v cr="$(spread <"$work/$case-chip")" -v kr="$(spread <"$work/$case-changed")" \
    'BEGIN {printf "%-12s %16.1f %16s %17.1f %17s %8.3f\n", n, c, cr, k, kr, k / c}'
done
echo "ratio: changed over chip (older build: goal <= 0.200, i.e. 5x faster; erased chip: goal <= 1.050)"
echo "last --erase=changed report (older build): $(grep 'banks already equal' "$work/older-changed.log" || true)"
echo "($runs runs per mode and case, modes alternating, each on a fresh mount; chip times 1/$scale of typical"
echo " hardware: sector erase $((500 / scale)) ms, chip erase 71 x $((500 / scale)) ms, $((300 / scale)) ms per bank programmed)"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) on $(nproc) cores"
