#!/usr/bin/env bash
# Loads the machine: one busy loop per processor (or COUNT of them) for
# SECONDS, then stops; SIGTERM stops it earlier. The benchmarks run the
# round's loop beside it.
#
#   load_machine.sh SECONDS [COUNT]
set -u
seconds=${1:?usage: load_machine.sh SECONDS [COUNT]}
count=${2:-$(nproc 2>/dev/null || echo 2)}
pids=()
stop() {
  ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null
  wait 2>/dev/null
  exit 0
}
trap stop TERM INT EXIT
for _ in $(seq "$count"); do
  (trap - TERM INT EXIT; while :; do :; done) &
  pids+=($!)
done
sleep "$seconds" &
wait $!
