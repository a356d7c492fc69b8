#!/usr/bin/env bash
# interrupt-when.sh LINE ERR RC COMMAND...: runs COMMAND (stdin from /dev/null,
# stdout to ERR.out, stderr to ERR), waits until ERR holds LINE (at most 10 s),
# lets the command go on for 0.3 s, sends it SIGINT as Ctrl-C would, and writes
# its exit code to RC.
line=$1 err=$2 rc=$3
shift 3
"$@" </dev/null >"$err.out" 2>"$err" &
pid=$!
for _ in $(seq 1 200); do
  grep -q -- "$line" "$err" 2>/dev/null && break
  sleep 0.05
done
sleep 0.3
kill -INT "$pid"
wait "$pid"
echo $? >"$rc"
