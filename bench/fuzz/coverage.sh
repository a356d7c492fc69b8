#!/usr/bin/env bash
# Source coverage of the corpus a fuzz run left in FUZZ_BUILD_DIR/fuzz-corpus:
# builds the targets with clang's coverage in COVERAGE_BUILD_DIR, runs each once
# over its corpus and prints llvm-cov's report for the program files.
#
#   bench/fuzz/coverage.sh FUZZ_BUILD_DIR COVERAGE_BUILD_DIR [TARGET...]
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 FUZZ_BUILD_DIR COVERAGE_BUILD_DIR [TARGET...]" >&2
    exit 2
fi
corpus=$(realpath -m "$1")/fuzz-corpus
build=$(realpath -m "$2")
shift 2
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(fuzz_header fuzz_identity fuzz_answers fuzz_cli_args fuzz_sizes)
llvm_profdata=$(command -v llvm-profdata-14 || command -v llvm-profdata)
llvm_cov=$(command -v llvm-cov-14 || command -v llvm-cov)

if [[ ! -f $build/CMakeCache.txt ]]; then
    CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKORVO_BUILD_FUZZ=ON -DKORVO_FUZZ_COVERAGE=ON -DKORVO_BUILD_TESTS=OFF -DKORVO_BUILD_BENCH=OFF \
        -DKORVO_BUILD_DEVSIM=OFF
fi
nice cmake --build "$build" -j"${BUILD_JOBS:-2}" --target korvo_fuzz

export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_dir/tests/lsan.supp}
profiles=$build/fuzz-profiles
rm -rf "$profiles"
mkdir -p "$profiles"
objects=()
for target in "${targets[@]}"; do
    binary=$build/bench/fuzz/$target
    LLVM_PROFILE_FILE=$profiles/$target.profraw nice "$binary" -runs=0 "$corpus/$target" >"$profiles/$target.log" 2>&1
    objects+=(-object "$binary")
done
"$llvm_profdata" merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"
# The first object goes without -object.
"$llvm_cov" report "${objects[@]:1}" -instr-profile="$profiles/all.profdata" \
    "$source_dir/src/cart" "$source_dir/src/device" "$source_dir/src/cli/CliOptions.cpp" \
    "$source_dir/src/cli/TransferSize.cpp" "$source_dir/src/operations/FirmwareUpdate.cpp" \
    | tee "$profiles/report.txt"
