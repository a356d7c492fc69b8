#!/usr/bin/env bash
# Start-up benchmark: korvo's window (startup_korvo, korvo's main ended after
# the first paint) against a minimal Qt dialog with a tab widget
# (startup_minimal), in turn, RUNS times each after one warm-up; prints the
# median wall time of each and their ratio. Goal: korvo within 1.15x.
#   bench/startup/run.sh [BUILD_DIR] [RUNS]     (BUILD_DIR configured with -DKORVO_BUILD_BENCH=ON)
# The platform is offscreen unless QT_QPA_PLATFORM says otherwise.
set -euo pipefail
build=${1:-build/bench}
runs=${2:-21}
dir=$build/bench/startup
for exe in startup_korvo startup_minimal; do
  [ -x "$dir/$exe" ] || { echo "run.sh: $dir/$exe missing; build the target $exe" >&2; exit 2; }
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
unset KORVO_DEVICE

ms() {  # ms EXE: one run's wall time in microseconds
  local start end
  start=$(date +%s%N)
  "$1" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

ms "$dir/startup_korvo" >/dev/null
ms "$dir/startup_minimal" >/dev/null
: >"$build/startup_korvo.us"
: >"$build/startup_minimal.us"
for _ in $(seq "$runs"); do
  ms "$dir/startup_korvo" >>"$build/startup_korvo.us"
  ms "$dir/startup_minimal" >>"$build/startup_minimal.us"
done
k=$(median <"$build/startup_korvo.us")
m=$(median <"$build/startup_minimal.us")
echo "korvo:   median $((k / 1000)) ms over $runs runs"
echo "minimal: median $((m / 1000)) ms over $runs runs"
awk -v k="$k" -v m="$m" 'BEGIN { printf "ratio korvo/minimal: %.2f (goal 1.15 or less)\n", k / m }'
