#!/bin/bash
# The simulator's speed-up on many worker processes: the same run on one worker and on all cores, in turns,
# REPEATS times. Each time is the whole command's wall time, tables and plots included; the load average
# before each run says how busy the machine was, and the CPU time how much of the wall time the other
# programs on it took. The tables of both runs must be the same.
#   bench/sim_scaling.sh [build/pelloran-sim]    (WORKERS=15 REPEATS=3 SIM_RUN="--game 1 ..." to change)
set -euo pipefail
sim=${1:-build/pelloran-sim}
workers=${WORKERS:-$(nproc)}
repeats=${REPEATS:-2}
run=${SIM_RUN:---game all --players 64 --spins 20000 --coins 1000000000}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Runs the simulator on $1 workers into $out/w$1; prints its wall and CPU time (user and system, every process),
# the time its workers played and the load, and leaves the wall time in $seconds.
timed_run() {
  local load times played
  load=$(cut -d' ' -f1 /proc/loadavg)
  # shellcheck disable=SC2086
  times=$({ TIMEFORMAT='%R %U %S' && time "$sim" $run --workers "$1" --out "$out/w$1" >"$out/log" 2>&1; } 2>&1) ||
    { cat "$out/log"; exit 1; }
  played=$(sed -n 's/.* paid spins in \([0-9.]*\) s.*/\1/p' "$out/log")
  echo "$times $played $load" | awk -v w="$1" '{ printf "%2d workers: %6.2f s in all, %6.2f s played, %5.2f s after, " \
    "%6.2f s of CPU (load average %s)\n", w, $1, $4, $1 - $4, $2 + $3, $5 }'
  seconds=${times%% *}
}

echo "pelloran-sim $run"
for ((i = 1; i <= repeats; i++)); do
  timed_run 1
  one=$seconds
  timed_run "$workers"
  many=$seconds
  for table in games.csv pays.csv minutes.csv level_curve.csv; do
    cmp -s "$out/w1/$table" "$out/w$workers/$table" || { echo "$table differs between 1 and $workers workers" >&2; exit 1; }
  done
  echo "$one $many" | awk -v w="$workers" '{ printf "speed-up on %d workers: %.1fx\n", w, $1 / $2 }'
done
