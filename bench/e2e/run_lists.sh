#!/usr/bin/env bash
# The known-cartridge lists benchmark: a 512 KB ROM dump from korvo-devsim
# with a 100,000-entry list of the user's (in $XDG_DATA_HOME/korvo/databases)
# against the same dump with no list of the user's, alternating the two. The
# list's index is made by one run before the timing (the first run of a
# user), whose time is reported apart; every timed run uses the index.
# Reports the median wall times, their ratio, and the peak resident memory
# (/usr/bin/time -v, "Maximum resident set size") of each kind of run.
# Goal: the timed runs with the list within a few per cent and a few MB of
# those without.
#   bench/e2e/run_lists.sh [BUILD_DIR] [RUNS]   (BUILD_DIR: a Release build, default build/release)
# Not a test: nothing here gates CI.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$src/build/release}" && pwd)
runs=${2:-9}

cli=$build/src/cli/korvo-cli
devsim=$build/sim/korvo-devsim
with_devsim=$src/tests/e2e/with-devsim.sh
for f in "$cli" "$devsim" /usr/bin/time; do
  [ -x "$f" ] || { echo "run_lists.sh: $f is missing (build korvo-cli korvo-devsim in $build; time: Debian package time)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/korvo-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
rom=$work/rom512.ws
# Random bytes whose header names 512 KB and holds the right checksum: every
# dump ends good (exit 0), so each run is timed to the same end.
"$here/random-rom.py" "$rom" $((512 * 1024)) 0x02
# The user's list: 100,000 games that are not this cartridge, as a logiqx DAT.
mkdir -p "$work/with/korvo/databases" "$work/without"
python3 - "$work/with/korvo/databases/big.dat" <<'PY'
import hashlib, sys
with open(sys.argv[1], "w") as out:
    out.write('<?xml version="1.0"?>\n<datafile>\n')
    for i in range(100000):
        h = hashlib.sha1(str(i).encode()).hexdigest()
        out.write(f'<game name="g{i}"><description>Game number {i}</description><year>2000</year>'
                  f'<manufacturer>Maker {i % 97}</manufacturer>'
                  f'<rom name="g{i}.ws" size="524288" crc="{h[:8]}" sha1="{h}"/></game>\n')
    out.write('</datafile>\n')
PY
export XDG_CACHE_HOME=$work/cache

inner=$work/inner.sh
cat >"$inner" <<'INNER'
#!/usr/bin/env bash
set -uo pipefail
cli=$1 runs=$2 out=$3
ms() { echo $(( $(date +%s%N) / 1000000 )); }
# peak KB and exit code of one dump with the given data folder
dump() {
  XDG_DATA_HOME=$1 /usr/bin/time -v "$cli" --quiet --device "$KORVO_MNT" dump-rom "$out/dump.ws" \
    >/dev/null 2>"$out/time.txt"
  local rc=$?
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$out/time.txt"
  return $rc
}
# The first run with the list reads it and makes its index: timed apart.
t0=$(ms); first_kb=$(dump "$out/../with") || { echo "the first run failed:" >&2; cat "$out/time.txt" >&2; exit 1; }
t1=$(ms); echo "$((t1 - t0)) $first_kb" >"$out/first"
for i in $(seq 1 "$runs"); do
  t0=$(ms); none_kb=$(dump "$out/../without") || { cat "$out/time.txt" >&2; exit 1; }
  t1=$(ms); list_kb=$(dump "$out/../with") || { cat "$out/time.txt" >&2; exit 1; }
  t2=$(ms)
  echo "$((t1 - t0)) $((t2 - t1)) $none_kb $list_kb" >>"$out/times"
done
INNER
chmod +x "$inner"

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
out=$work/out
mkdir -p "$out"
"$with_devsim" "$devsim" --rom "$rom" -- "$inner" "$cli" "$runs" "$out"
[ "$(ls "$XDG_CACHE_HOME/korvo/known-cartridges" | wc -l)" -eq 1 ] || { echo "no index was made" >&2; exit 1; }
none=$(cut -d' ' -f1 "$out/times" | median)
list=$(cut -d' ' -f2 "$out/times" | median)
none_kb=$(cut -d' ' -f3 "$out/times" | sort -n | tail -1)
list_kb=$(cut -d' ' -f4 "$out/times" | sort -n | tail -1)
read -r first_ms first_kb <"$out/first"
printf '%-28s %10s %8s %14s\n' run median_ms ratio peak_rss_kb
printf '%-28s %10s %8s %14s\n' "no list of the user's" "$none" 1.000 "$none_kb"
printf '%-28s %10s %8.3f %14s\n' "100,000-entry list, indexed" "$list" "$(echo "$list / $none" | bc -l)" "$list_kb"
printf '%-28s %10s %8.3f %14s\n' "the same, first run" "$first_ms" "$(echo "$first_ms / $none" | bc -l)" "$first_kb"
echo "  runs (none list ms, none list peak KB):" $(tr '\n' ';' <"$out/times")
echo "  index: $(du -k "$XDG_CACHE_HOME"/korvo/known-cartridges/*.idx | cut -f1) KB for a list of $(du -k "$work/with/korvo/databases/big.dat" | cut -f1) KB"
