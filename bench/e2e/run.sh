#!/usr/bin/env bash
# The end-to-end transfer benchmark: a 16 MB ROM dump from korvo-devsim with
# korvo-cli, against minimal_dump (the same file operations and nothing else),
# alternating them, at no added latency and at 2 ms per command. Reports the
# median wall times, their ratio, the throughput and korvo-cli's peak RSS.
# minimal_dump runs twice per pair: writing its output plainly, and --durable,
# as korvo-cli writes every output (.part, fsync, rename, folder fsync); the
# last column compares korvo-cli with the durable one.
#   bench/e2e/run.sh [BUILD_DIR] [RUNS]     (BUILD_DIR: a Release build, default build/release)
# Not a test: nothing here gates CI.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$src/build/release}" && pwd)
runs=${2:-7}

cli=$build/src/cli/korvo-cli
devsim=$build/sim/korvo-devsim
minimal=$build/bench/e2e/minimal_dump
with_devsim=$src/tests/e2e/with-devsim.sh
for f in "$cli" "$devsim" "$minimal"; do
  [ -x "$f" ] || { echo "run.sh: $f is missing; build the targets korvo-cli korvo-devsim minimal_dump in $build" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "run.sh: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/korvo-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
size=$((16 * 1024 * 1024))
rom=$work/rom16.ws
# Random bytes under a header that names 16 MB (code 9) with the right checksum.
python3 "$here/random-rom.py" "$rom" "$size" 9

# One mount per latency; inside it the two clients take turns.
inner=$work/inner.sh
cat >"$inner" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
cli=$1 minimal=$2 rom=$3 runs=$4 out=$5
ms() { echo $(( $(date +%s%N) / 1000000 )); }
for i in $(seq 1 "$runs"); do
  t0=$(ms); "$minimal" "$KORVO_MNT" "$out/min.ws" 16777216; t1=$(ms)
  "$cli" --quiet --device "$KORVO_MNT" dump-rom "$out/cli.ws" --size 16M >/dev/null 2>&1; t2=$(ms)
  "$minimal" --durable "$KORVO_MNT" "$out/dur.ws" 16777216; t3=$(ms)
  echo "$((t1 - t0)) $((t2 - t1)) $((t3 - t2))" >>"$out/times"
done
cmp "$rom" "$out/min.ws" && cmp "$rom" "$out/cli.ws" && cmp "$rom" "$out/dur.ws" || { echo "a dump differs from the image" >&2; exit 1; }
/usr/bin/time -v "$cli" --quiet --device "$KORVO_MNT" dump-rom "$out/cli.ws" --size 16M 2>"$out/time-v" >/dev/null
INNER
chmod +x "$inner"

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
minimum() { sort -n | head -1; }

printf '%-8s %11s %13s %6s %13s %15s %10s %12s %22s %11s %22s\n' latency minimal_ms korvo_cli_ms ratio minimal_MB/s korvo_cli_MB/s min_ratio peak_RSS_KB 'pair_median (min-max)' durable_ms 'vs_durable (min-max)'
for latency in 0 2; do
  out=$work/lat$latency
  mkdir -p "$out"
  "$with_devsim" "$devsim" --rom "$rom" --latency-ms "$latency" -- "$inner" "$cli" "$minimal" "$rom" "$runs" "$out"
  m=$(cut -d' ' -f1 "$out/times" | median)
  c=$(cut -d' ' -f2 "$out/times" | median)
  mmin=$(cut -d' ' -f1 "$out/times" | minimum)
  cmin=$(cut -d' ' -f2 "$out/times" | minimum)
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$out/time-v")
  pairs=$(awk '{print $2 / $1}' "$out/times")
  pm=$(echo "$pairs" | median)
  pmin=$(echo "$pairs" | minimum)
  pmax=$(echo "$pairs" | sort -n | tail -1)
  d=$(cut -d' ' -f3 "$out/times" | median)
  dpairs=$(awk '{print $2 / $3}' "$out/times")
  dm=$(echo "$dpairs" | median)
  dmin=$(echo "$dpairs" | minimum)
  dmax=$(echo "$dpairs" | sort -n | tail -1)
  awk -v m="$m" -v c="$c" -v mm="$mmin" -v cm="$cmin" -v l="${latency}ms" -v rss="$rss" -v pm="$pm" -v pmin="$pmin" -v pmax="$pmax" \
      -v d="$d" -v dm="$dm" -v dmin="$dmin" -v dmax="$dmax" \
    'BEGIN {printf "%-8s %11.1f %13.1f %6.3f %13.1f %15.1f %10.3f %12s %8.3f (%.3f-%.3f) %11.1f %8.3f (%.3f-%.3f)\n", l, m, c, c / m, 16000 / m, 16000 / c, cm / mm, rss, pm, pmin, pmax, d, dm, dmin, dmax}'
done
echo "($runs runs each, alternating; medians, and the ratio of the fastest runs; MB/s = 16 MiB / median wall time;"
echo " pair_median: the median of the per-pair ratios korvo-cli / minimal_dump, with their range;"
echo " durable_ms, vs_durable: minimal_dump --durable, and the per-pair ratios korvo-cli / minimal_dump --durable)"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) on $(nproc) cores"
