#!/usr/bin/env bash
# Crash safety of the save store, through the real game and its automation interface:
#  - first run: the first launch is killed just before each of its store commits in turn, and the
#    next start must show a whole player record (never "firstLoad" alone);
#  - writes: the game takes a stream of prefs.set writes, back to back and one per 16 ms frame, and
#    is killed with SIGKILL after a random number of answers; every answered write must be there;
#  - rewards: a later start on the first run's day and one on the next day (the day's bonus and
#    missions), the collection of the missions' main reward and the opening of a lucky box are each
#    killed just before each of their commits in turn; the next start must hold every reward whole
#    (the bonus's day with its coins, the main reward's flag with its coins, the trophy with its
#    mission count and badge) or not at all, and a bonus not given comes with that next start;
#  - play: the game plays paid spins (seeded, on the virtual clock), back to back and one per frame,
#    and is killed at a random moment or just before a random commit; the restarted store must equal
#    the state after some whole number of steps of the same play without a kill, at least as many
#    as were answered.
# It reports lost acknowledged writes and broken records (both must be 0), the size of the store's
# log and journal, and the time from each restart to the first frame.
# Usage: store_kill.sh PATH_TO_PELLORAN
#   STORE_KILL_SEED picks another random sequence; STORE_KILL_SCALE=N runs N times as many kills (a soak).
set -euo pipefail
game="${1:?usage: store_kill.sh PATH_TO_PELLORAN}"
exec python3 "$(dirname "$0")/store_kill.py" "$game"
