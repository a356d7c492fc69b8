#!/usr/bin/env bash
# The read-twice benchmark: a 16 MB ROM dump from korvo-devsim with
# `korvo-cli dump-rom --verify` (every bank read twice) against the same dump
# read once, alternating the two; and the known-cartridge lookup: the same
# single-read dump with a 20000-entry list of the user's (--database) against
# none, and with a list that names the dumped ROM (a match). Reports the median
# wall times and their ratios, and every run's times (goals: read twice at most
# 2.05x the single read; the lookup no measurable difference).
#   bench/e2e/run_verify.sh [BUILD_DIR] [RUNS]   (BUILD_DIR: a Release build, default build/release)
# Not a test: nothing here gates CI.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$src/build/release}" && pwd)
runs=${2:-7}

cli=$build/src/cli/korvo-cli
devsim=$build/sim/korvo-devsim
with_devsim=$src/tests/e2e/with-devsim.sh
for f in "$cli" "$devsim"; do
  [ -x "$f" ] || { echo "run_verify.sh: $f is missing; build the targets korvo-cli korvo-devsim in $build" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/korvo-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
size=$((16 * 1024 * 1024))
rom=$work/rom16.ws
# Random bytes whose header names 16 MB and holds the right checksum: every
# dump ends good (exit 0), so each run is timed to the same end.
"$here/random-rom.py" "$rom" "$size" 0x09
# A large list of the user's: 20000 games that are not this cartridge.
python3 - "$work/big.dat" <<'PY'
import hashlib, sys
with open(sys.argv[1], "w") as out:
    out.write('<?xml version="1.0"?>\n<datafile>\n')
    for i in range(20000):
        h = hashlib.sha1(str(i).encode()).hexdigest()
        out.write(f'<game name="g{i}"><description>Game {i}</description>'
                  f'<rom name="g{i}.ws" size="16777216" crc="{h[:8]}" sha1="{h}"/></game>\n')
    out.write('</datafile>\n')
PY
# A list of the user's that names this very ROM: the dump is then a known cartridge.
python3 - "$rom" "$work/match.dat" <<'PY'
import hashlib, sys, zlib
data = open(sys.argv[1], "rb").read()
with open(sys.argv[2], "w") as out:
    out.write('<?xml version="1.0"?>\n<datafile>\n<game name="bench"><description>Benchmark ROM</description>'
              f'<rom name="bench.ws" size="{len(data)}" crc="{zlib.crc32(data):08x}" '
              f'sha1="{hashlib.sha1(data).hexdigest()}"/></game>\n</datafile>\n')
PY
export XDG_DATA_HOME=$work/share   # no lists of this machine's user

inner=$work/inner.sh
cat >"$inner" <<'INNER'
#!/usr/bin/env bash
set -uo pipefail
cli=$1 runs=$2 out=$3 big=$4 match=$5
ms() { echo $(( $(date +%s%N) / 1000000 )); }
for i in $(seq 1 "$runs"); do
  t0=$(ms); "$cli" --quiet --device "$KORVO_MNT" dump-rom "$out/once.ws" --size 16M >/dev/null 2>"$out/err"; r1=$?
  t1=$(ms); "$cli" --quiet --device "$KORVO_MNT" dump-rom "$out/twice.ws" --size 16M --verify >/dev/null 2>>"$out/err"; r2=$?
  t2=$(ms); "$cli" --quiet --device "$KORVO_MNT" --database "$big" dump-rom "$out/list.ws" --size 16M >/dev/null 2>>"$out/err"; r3=$?
  t3=$(ms); "$cli" --quiet --device "$KORVO_MNT" --database "$match" dump-rom "$out/match.ws" --size 16M >/dev/null 2>>"$out/err"; r4=$?
  t4=$(ms)
  # A run that did not end good timed something else: stop, with its lines.
  if [ "$r1$r2$r3$r4" != 0000 ]; then echo "a dump exited $r1 $r2 $r3 $r4:" >&2; cat "$out/err" >&2; exit 1; fi
  echo "$((t1 - t0)) $((t2 - t1)) $((t3 - t2)) $((t4 - t3))" >>"$out/times"
done
# The last column timed a dump that the list names (not timed: the check).
"$cli" --database "$match" identify "$out/match.ws" | grep -q "matches the known cartridge" ||
  { echo "the dump did not match the list that names it" >&2; exit 1; }
cmp "$out/once.ws" "$out/twice.ws" && cmp "$out/once.ws" "$out/list.ws" || { echo "the dumps differ" >&2; exit 1; }
INNER
chmod +x "$inner"

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
printf '%-8s %9s %10s %6s %14s %6s %14s %6s\n' latency once_ms twice_ms ratio big_list_ms ratio matched_ms ratio
for latency in 0 2; do
  out=$work/lat$latency
  mkdir -p "$out"
  "$with_devsim" "$devsim" --rom "$rom" --latency-ms "$latency" -- "$inner" "$cli" "$runs" "$out" "$work/big.dat" \
    "$work/match.dat"
  once=$(cut -d' ' -f1 "$out/times" | median)
  twice=$(cut -d' ' -f2 "$out/times" | median)
  list=$(cut -d' ' -f3 "$out/times" | median)
  matched=$(cut -d' ' -f4 "$out/times" | median)
  printf '%-8s %9s %10s %6.3f %14s %6.3f %14s %6.3f\n' "${latency}ms" "$once" "$twice" "$(echo "$twice / $once" | bc -l)" \
    "$list" "$(echo "$list / $once" | bc -l)" "$matched" "$(echo "$matched / $once" | bc -l)"
  # Every run's figures, for the spread.
  echo "  runs (once twice big_list matched, ms):" $(tr '\n' ';' <"$out/times")
done
