#!/usr/bin/env bash
# Builds the libFuzzer targets in BUILD_DIR (configured with clang if it is
# not yet) and runs each for SECONDS, JOBS at a time (default 2), niced.
#
#   bench/fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
#
# The corpus of each target grows in BUILD_DIR/fuzz-corpus/<target> (seeded by
# make_seeds.py); logs, crash inputs and the summary are in BUILD_DIR/fuzz-out.
# Exit status 1 when any target found something.
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 BUILD_DIR SECONDS [TARGET...]" >&2
    exit 2
fi
build=$(realpath -m "$1")
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(fuzz_header fuzz_identity fuzz_answers fuzz_cli_args fuzz_sizes)
jobs=${JOBS:-2}

if [[ ! -f $build/CMakeCache.txt ]]; then
    CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKORVO_BUILD_FUZZ=ON -DKORVO_BUILD_TESTS=OFF -DKORVO_BUILD_BENCH=OFF -DKORVO_BUILD_DEVSIM=OFF
fi
nice cmake --build "$build" -j"${BUILD_JOBS:-2}" --target korvo_fuzz

corpus=$build/fuzz-corpus
out=$build/fuzz-out
mkdir -p "$corpus" "$out"
python3 "$here/make_seeds.py" "$corpus"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_dir/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

dictionary() {
    case $1 in
        fuzz_cli_args|fuzz_sizes) echo "-dict=$here/cli.dict" ;;
        fuzz_identity|fuzz_header) echo "-dict=$here/identity.dict" ;;
    esac
}

run_one() {
    local target=$1
    rm -f "$out/$target"-crash-* "$out/$target"-leak-* "$out/$target"-timeout-* "$out/$target"-oom-*
    # -timeout: an input that runs for 10 s is a hang, reported like a crash.
    nice -n 10 "$build/bench/fuzz/$target" $(dictionary "$target") \
        -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$out/$target-" "$corpus/$target" >"$out/$target.log" 2>&1 || true
}

echo "running ${targets[*]} for $seconds s each, $jobs at a time"
for target in "${targets[@]}"; do
    while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do
        wait -n || true
    done
    run_one "$target" &
done
wait

found=0
{
    printf '%-14s %12s %9s %7s %7s %8s %6s  %s\n' target executions exec/s cov ft corpus rss_mb findings
    for target in "${targets[@]}"; do
        log=$out/$target.log
        final_stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -1; }
        # The last status line: "#N DONE cov: C ft: F corp: U/S ..." or the last pulse.
        status=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
        cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$status")
        ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$status")
        corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$status")
        artifacts=$(find "$out" -maxdepth 1 -name "$target-*" | wc -l)
        [[ $artifacts -eq 0 ]] || found=1
        printf '%-14s %12s %9s %7s %7s %8s %6s  %s\n' "$target" "$(final_stat number_of_executed_units)" \
            "$(final_stat average_exec_per_sec)" "$cov" "$ft" "$corp" "$(final_stat peak_rss_mb)" "$artifacts"
    done
} | tee "$out/summary.txt"
exit $found
