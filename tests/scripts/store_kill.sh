#!/usr/bin/env bash
# Crash safety of the save store: 50 times, the game streams store writes through its automation
# interface and is killed with SIGKILL after a random number of acknowledged writes. After each
# kill the game starts again on the same data directory, and every acknowledged write (its value
# or a later one) must be there, in a store that opened without being moved aside.
# Usage: store_kill.sh PATH_TO_PELLORAN   (STORE_KILL_SEED picks another random sequence)
set -euo pipefail
game="${1:?usage: store_kill.sh PATH_TO_PELLORAN}"
exec python3 - "$game" <<'PYTHON'
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

GAME = sys.argv[1]
ROUNDS = 50
KEYS = ["store_kill_%d" % i for i in range(4)]
MOST_ACKS_BEFORE_KILL = 400
WRITES_PER_ROUND = 1_000_000  # more than any round lives to send
PROCESS_TIMEOUT_S = 30        # a hung game is killed and reported, not waited for
SEED = int(os.environ.get("STORE_KILL_SEED", "20261223"))


def fail(message, log_path=None):
    print("store_kill: FAILED (seed %d): %s" % (SEED, message), file=sys.stderr)
    if log_path and os.path.exists(log_path):
        with open(log_path, errors="replace") as log:
            print("--- the game's last log lines ---\n" + "".join(log.readlines()[-20:]), file=sys.stderr)
    sys.exit(1)


class Game:
    def __init__(self, data_dir, log_path):
        self.log_path = log_path
        self.log = open(log_path, "wb")
        self.process = subprocess.Popen([GAME, "--headless", "--drive", "--data-dir", data_dir],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log)
        self.hung = False
        self.watchdog = threading.Timer(PROCESS_TIMEOUT_S, self._kill_hung)
        self.watchdog.start()

    def _kill_hung(self):
        self.hung = True
        self.process.kill()

    def request(self, request):
        self.process.stdin.write((json.dumps(request) + "\n").encode())
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            fail("the game gave no answer to %s (exit %s)" % (request, self.process.poll()), self.log_path)
        answer = json.loads(line)
        if not answer.get("ok"):
            fail("the game refused %s: %s" % (request, answer), self.log_path)
        return answer

    def finish(self):
        code = self.process.wait()
        self.watchdog.cancel()
        self.log.close()
        if self.hung:
            fail("the game hung for %d s" % PROCESS_TIMEOUT_S, self.log_path)
        return code


def feed_writes(game, first_value):
    try:
        for i in range(WRITES_PER_ROUND):
            request = {"cmd": "prefs.set", "key": KEYS[i % len(KEYS)], "type": "int", "value": first_value + i}
            game.process.stdin.write((json.dumps(request) + "\n").encode())
        game.process.stdin.close()
    except (BrokenPipeError, OSError):
        pass  # the game was killed


def stream_and_kill(data_dir, first_value, kill_after, acknowledged, log_path):
    """Streams writes, kills the game after kill_after answers, and records every answer it gave."""
    game = Game(data_dir, log_path)
    feeder = threading.Thread(target=feed_writes, args=(game, first_value))
    feeder.start()
    answers = 0
    for line in game.process.stdout:
        if not line.endswith(b"\n"):
            break  # cut off by the kill: not an answer
        answer = json.loads(line)
        if not answer.get("ok"):
            fail("a write was refused: %s" % answer, log_path)
        acknowledged[KEYS[answers % len(KEYS)]] = first_value + answers
        answers += 1
        if answers == kill_after:
            game.process.send_signal(signal.SIGKILL)
    code = game.finish()
    feeder.join()
    if code != -signal.SIGKILL:
        fail("the game ended by itself (exit %s) after %d answers" % (code, answers), log_path)
    return answers


def check_store(data_dir, acknowledged, last_value_sent, log_path):
    game = Game(data_dir, log_path)
    prefs = game.request({"cmd": "prefs"})["prefs"]
    store_lines = [line for line in game.request({"cmd": "log"})["lines"] if "store" in line]
    game.request({"cmd": "quit"})
    game.finish()
    for key, value in sorted(acknowledged.items()):
        entry = prefs.get(key)
        if entry is None:
            fail("the acknowledged write %s = %d is missing" % (key, value), log_path)
        if entry["type"] != "int" or not value <= entry["value"] <= last_value_sent:
            fail("%s holds %s, but %d was acknowledged" % (key, entry, value), log_path)
    moved = [name for name in os.listdir(data_dir) if ".corrupt-" in name]
    if moved:
        fail("the store was moved aside as unreadable: %s" % moved, log_path)
    errors = [line for line in store_lines if line.startswith("error:")]
    if errors:
        fail("the store reported errors: %s" % errors, log_path)


def main():
    if not os.access(GAME, os.X_OK):
        fail("no game binary at %s" % GAME)
    rng = random.Random(SEED)
    work = tempfile.mkdtemp(prefix="pelloran-store-kill-")
    data_dir = os.path.join(work, "data")
    log_path = os.path.join(work, "game.log")
    acknowledged = {}
    total = 0
    for round_number in range(ROUNDS):
        first_value = round_number * WRITES_PER_ROUND
        total += stream_and_kill(data_dir, first_value, rng.randint(1, MOST_ACKS_BEFORE_KILL), acknowledged, log_path)
        check_store(data_dir, acknowledged, first_value + WRITES_PER_ROUND - 1, log_path)
    shutil.rmtree(work)
    print("store_kill: %d kills, %d acknowledged writes, none lost (seed %d)" % (ROUNDS, total, SEED))


main()
PYTHON
