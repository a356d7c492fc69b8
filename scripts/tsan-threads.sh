#!/usr/bin/env bash
# ThreadSanitizer over the tests that run threads, in a build of its own
# (build/tsan; only those targets are built). Not yet a step of ./test: with
# the distribution's Qt, which is not built with ThreadSanitizer, Qt's own
# thread hand-offs (QWaitCondition in QThread::wait, Qt Gui's pooled icon
# loader) are reported; see tests/tsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
tsan=build/tsan
tsan_tests=(tst_workercontract tst_tabwsc tst_tabwsc_sim tst_tabdialog)
cmake -S . -B "$tsan" -DCMAKE_BUILD_TYPE=Debug -DKORVO_TSAN=ON -DKORVO_BUILD_BENCH=OFF -DKORVO_BUILD_DEVSIM=OFF
cmake --build "$tsan" -j"$(nproc)" --target "${tsan_tests[@]}"
cd "$tsan"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/../../tests/tsan.supp" \
  ctest --output-on-failure -j"$(nproc)" -R "^($(IFS='|'; echo "${tsan_tests[*]}"))\$"
