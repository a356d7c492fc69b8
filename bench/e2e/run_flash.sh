#!/usr/bin/env bash
# The flash benchmark: an 8 MB image written into korvo-devsim's 8 MB flash
# cartridge (ids 0x01/0x7E, burn type STABLE, no check) by korvo-cli, against
# minimal_flash, which replays the same command files (built once by
# prepare_flash_plan, before any timing) with the same reads. The two take
# turns at no added latency and at 2 ms per command. Reports the median wall
# times and their ratio, and korvo-cli's CPU time per bank and peak RSS.
#   bench/e2e/run_flash.sh [BUILD_DIR] [RUNS] [ERASE_MS]
# BUILD_DIR: a Release build with KORVO_BUILD_BENCH=ON (default build/release).
# Not a test: nothing here gates CI.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$src/build/release}" && pwd)
runs=${2:-7}
erase_ms=${3:-300}

cli=$build/src/cli/korvo-cli
devsim=$build/sim/korvo-devsim
minimal=$build/bench/e2e/minimal_flash
prepare=$build/bench/e2e/prepare_flash_plan
with_devsim=$src/tests/e2e/with-devsim.sh
for f in "$cli" "$devsim" "$minimal" "$prepare"; do
  [ -x "$f" ] || { echo "run_flash.sh: $f is missing; build korvo-cli korvo-devsim minimal_flash prepare_flash_plan in $build" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "run_flash.sh: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/korvo-bench-flash.XXXXXX")
trap 'rm -rf "$work"' EXIT
size=$((8 * 1024 * 1024))
banks=$((size / 65536))
serial=4B5256319C07E53D
image=$work/image8.ws
# Random bytes under a header that names 8 MB (code 8) with the right checksum.
python3 "$here/random-rom.py" "$image" "$size" 8
"$prepare" "$image" "$serial" "$work/plan"

inner=$work/inner.sh
cat >"$inner" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
cli=$1 minimal=$2 image=$3 plan=$4 runs=$5 out=$6
ms() { echo $(( $(date +%s%N) / 1000000 )); }
# The simulator logs one line per command: the erase polls of each run are
# counted from the log lines its run added.
lines() { wc -l <"$out/log"; }
for i in $(seq 1 "$runs"); do
  l0=$(lines); t0=$(ms); "$minimal" "$KORVO_MNT" "$image" "$plan"; t1=$(ms); l1=$(lines)
  "$cli" --quiet --device "$KORVO_MNT" flash "$image" --yes >/dev/null </dev/null; t2=$(ms); l2=$(lines)
  echo "$((t1 - t0)) $((t2 - t1))" >>"$out/times"
  echo "$l0 $l1 $l2" >>"$out/ranges"
done
# The image really landed (and the last run was the program's).
"$cli" --quiet --device "$KORVO_MNT" dump-rom "$out/back.ws" --size 8M >/dev/null
cmp "$image" "$out/back.ws" || { echo "the flashed image differs" >&2; exit 1; }
# And minimal_flash's writes land the same bytes.
"$minimal" "$KORVO_MNT" "$image" "$plan"
"$cli" --quiet --device "$KORVO_MNT" dump-rom "$out/back.ws" --size 8M >/dev/null
cmp "$image" "$out/back.ws" || { echo "the replayed image differs" >&2; exit 1; }
/usr/bin/time -v "$cli" --quiet --device "$KORVO_MNT" flash "$image" --yes 2>"$out/time-v" >/dev/null </dev/null
INNER
chmod +x "$inner"

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

printf '%-8s %11s %13s %6s %12s %14s %12s %13s\n' latency minimal_ms korvo_cli_ms ratio pair_median cpu_ms/bank peak_RSS_KB poll_ratio
for latency in 0 2; do
  out=$work/lat$latency
  mkdir -p "$out"
  "$with_devsim" "$devsim" --flash 01:7E --flash-size 8M --serial "$serial" --erase-ms "$erase_ms" \
    --latency-ms "$latency" --log "$out/log" -- "$inner" "$cli" "$minimal" "$image" "$work/plan" "$runs" "$out"
  m=$(cut -d' ' -f1 "$out/times" | median)
  c=$(cut -d' ' -f2 "$out/times" | median)
  pair=$(awk '{print $2 / $1}' "$out/times" | median)
  user=$(awk -F': ' '/User time/ {print $2}' "$out/time-v")
  sys=$(awk -F': ' '/System time/ {print $2}' "$out/time-v")
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$out/time-v")
  # Erase polls (op 0x05, the status read at 0x20000) per run; the time of a
  # poll is the erase time over their number, so the ratio of the times of a
  # pair is minimal's count over korvo-cli's.
  polls=$(awk 'NR == FNR {r[++n] = $0; next}
               /op=0x05 addr=0x00020000/ {
                 for (i = 1; i <= n; ++i) { split(r[i], x, " ");
                   if (FNR > x[1] && FNR <= x[2]) m[i]++; else if (FNR > x[2] && FNR <= x[3]) k[i]++ } }
               END {for (i = 1; i <= n; ++i) if (k[i] > 0) print m[i] / k[i]}' "$out/ranges" "$out/log" | median)
  awk -v m="$m" -v c="$c" -v p="$pair" -v u="$user" -v s="$sys" -v b="$banks" -v l="${latency}ms" -v rss="$rss" -v q="$polls" \
    'BEGIN {printf "%-8s %11.1f %13.1f %6.3f %12.3f %14.2f %12s %13.3f\n", l, m, c, c / m, p, (u + s) * 1000 / b, rss, q}'
done
echo "($runs runs each, alternating, erase ${erase_ms} ms; medians; pair_median: median of the per-pair ratios;"
echo " cpu_ms/bank: korvo-cli's user+system time of one whole run divided by its $banks banks;"
echo " poll_ratio: median over the pairs of korvo-cli's time per erase poll over minimal_flash's)"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) on $(nproc) cores"
