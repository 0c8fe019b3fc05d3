"""The crash test of the save store; see store_kill.sh for what it does."""
import json
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

GAME = sys.argv[1]
SEED = int(os.environ.get("STORE_KILL_SEED", "20261223"))
SCALE = max(1, int(os.environ.get("STORE_KILL_SCALE", "1")))
FRAME_S = 0.016
PROCESS_TIMEOUT_S = 60        # a hung game is killed and reported, not waited for
CLOCK = "2026-12-23T10:00:00"
NEXT_DAY = "2026-12-24T10:00:00"
GAME_SEED = "7"
KEYS = ["store_kill_%d" % i for i in range(4)]
WRITE_ROUNDS = {"back to back": 60 * SCALE, "one per frame": 30 * SCALE}
MOST_WRITES = {"back to back": 400, "one per frame": 40}
PLAY_ROUNDS = {"back to back": 110 * SCALE, "one per frame": 100 * SCALE}
FIRST_RUN_RANDOM_KILLS = 30
PLAY_STEPS = 60               # commands per play round: a spin, then a second of game time, and again
MOST_PLAY_COMMITS = 30        # a play round makes about that many commits: one per opening
FIRST_FRAME = {"cmd": "advance", "seconds": FRAME_S}
SPIN = [{"cmd": "tap", "handler": "ButtonPlay.OnTap"}, {"cmd": "advance", "seconds": 1.0}]
RECORD_KEYS = ["firstLoad", "playerId", "playerCoinCount", "playerSpinCount", "playerLevel", "playerXpCount",
               "playerWeaponSelectedId", "avatar_id", "user_name"]

first_frame_ms = []
largest_log = [0]
journal_size = [0]


def fail(message, log_path=None):
    print("store_kill: FAILED (seed %d): %s" % (SEED, message), file=sys.stderr)
    if log_path and os.path.exists(log_path):
        with open(log_path, errors="replace") as log:
            print("--- the game's last log lines ---\n" + "".join(log.readlines()[-20:]), file=sys.stderr)
    sys.exit(1)


class Game:
    def __init__(self, data_dir, log_path, env=None, clock=CLOCK):
        self.log_path = log_path
        self.log = open(log_path, "wb")
        self.started = time.monotonic()
        self.process = subprocess.Popen(
            [GAME, "--headless", "--drive", "--data-dir", data_dir, "--clock", clock, "--seed", GAME_SEED],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, env=dict(os.environ, **(env or {})))
        self.hung = False
        self.watchdog = threading.Timer(PROCESS_TIMEOUT_S, self._kill_hung)
        self.watchdog.start()

    def _kill_hung(self):
        self.hung = True
        self.process.kill()

    def send(self, request):
        self.process.stdin.write((json.dumps(request) + "\n").encode())
        self.process.stdin.flush()

    def answer(self):
        line = self.process.stdout.readline()
        return json.loads(line) if line.endswith(b"\n") else None

    def request(self, request, must_succeed=True):
        self.send(request)
        answer = self.answer()
        if answer is None:
            fail("the game gave no answer to %s (exit %s)" % (request, self.process.poll()), self.log_path)
        if must_succeed and not answer.get("ok"):
            fail("the game refused %s: %s" % (request, answer), self.log_path)
        return answer

    def first_frame(self):
        self.request(FIRST_FRAME)
        first_frame_ms.append((time.monotonic() - self.started) * 1000)

    def quit(self):
        self.request({"cmd": "quit"})
        return self.finish()

    def finish(self):
        code = self.process.wait()
        self.watchdog.cancel()
        self.log.close()
        if self.hung:
            fail("the game hung for %d s" % PROCESS_TIMEOUT_S, self.log_path)
        return code


def note_file_sizes(data_dir):
    for name, largest in (("prefs.db-wal", largest_log), ("prefs.db.writes", journal_size)):
        path = os.path.join(data_dir, name)
        if os.path.exists(path):
            largest[0] = max(largest[0], os.path.getsize(path))


def check_store_is_sound(game, data_dir, log_path):
    moved = [name for name in os.listdir(data_dir) if ".corrupt-" in name]
    if moved:
        fail("the store was moved aside as unreadable: %s" % moved, log_path)
    errors = [line for line in game.request({"cmd": "log"})["lines"] if line.startswith("error:") and "store" in line]
    if errors:
        fail("the store reported errors: %s" % errors, log_path)


def restart_and_read(data_dir, log_path, clock=CLOCK):
    """Starts the game again on the killed store and returns what it holds."""
    note_file_sizes(data_dir)
    game = Game(data_dir, log_path, clock=clock)
    game.first_frame()
    prefs = game.request({"cmd": "prefs"})["prefs"]
    check_store_is_sound(game, data_dir, log_path)
    game.quit()
    return prefs


def stream_and_kill(game, requests, kill_after, pace_s):
    """Feeds the requests, kills the game after kill_after answers and returns the answers it gave.
    With kill_after None the game kills itself (at a commit); None comes back if it lived to the end."""
    def feed():
        try:
            for request in requests:
                game.process.stdin.write((json.dumps(request) + "\n").encode())
                if pace_s:
                    game.process.stdin.flush()
                    time.sleep(pace_s)
            # Input left open for a kill from outside: at its end the game would quit by itself,
            # and it may answer everything before this side has read up to the kill.
            if kill_after is None:
                game.process.stdin.close()
            else:
                game.process.stdin.flush()
        except (BrokenPipeError, OSError, ValueError):
            pass  # the game was killed
    feeder = threading.Thread(target=feed)
    feeder.start()
    answers = []
    while kill_after is None or len(answers) < kill_after:
        answer = game.answer()
        if answer is None:
            break
        answers.append(answer)
    if kill_after is not None:
        game.process.send_signal(signal.SIGKILL)
    code = game.finish()
    feeder.join()
    if not game.process.stdin.closed:
        try:
            game.process.stdin.close()
        except OSError:
            pass  # what was still buffered has nowhere to go
    if kill_after is None and code == 0 and len(answers) == len(requests):
        return None
    if code != -signal.SIGKILL:
        fail("the game ended by itself (exit %s) after %d answers" % (code, len(answers)), game.log_path)
    return answers


def is_whole_record(prefs):
    values = {key: prefs.get(key, {}).get("value") for key in RECORD_KEYS}
    return (values["firstLoad"] == 1 and isinstance(values["playerId"], str) and len(values["playerId"]) == 36
            and isinstance(values["playerCoinCount"], int) and values["playerLevel"] is not None
            and values["playerLevel"] >= 1 and values["playerXpCount"] is not None
            and values["playerSpinCount"] is not None and str(values["user_name"]).startswith("Player "))


def first_run(work):
    """Kills the first launch before each of its commits; returns (kill points, broken records)."""
    log_path = os.path.join(work, "first_run.log")
    broken = 0
    point = 0
    while True:
        point += 1
        data_dir = os.path.join(work, "first_run_%d" % point)
        game = Game(data_dir, log_path, {"PELLORAN_STORE_KILL_AT_COMMIT": str(point)})
        game.send(FIRST_FRAME)
        if game.answer() is not None:  # past the last commit of the first launch
            game.quit()
            return point - 1, broken
        if game.finish() != -signal.SIGKILL:
            fail("the first launch ended without an answer, not by the kill at commit %d" % point, log_path)
        prefs = restart_and_read(data_dir, log_path)
        if not is_whole_record(prefs):
            broken += 1
            print("store_kill: a first run killed before commit %d left %s" % (
                point, {key: prefs.get(key) for key in RECORD_KEYS}), file=sys.stderr)
        shutil.rmtree(data_dir)


def first_run_at_random_moments(work, rng, kills):
    """Kills first launches at random moments of their start-up; returns the broken records."""
    log_path = os.path.join(work, "first_run_random.log")
    broken = 0
    start_up_s = statistics.median(first_frame_ms) / 1000 if first_frame_ms else 0.05
    for kill in range(kills):
        data_dir = os.path.join(work, "first_run_random_%d" % kill)
        game = Game(data_dir, log_path)
        time.sleep(rng.uniform(0, start_up_s))
        game.process.send_signal(signal.SIGKILL)
        game.finish()
        prefs = restart_and_read(data_dir, log_path)
        if prefs and not is_whole_record(prefs):
            broken += 1
            print("store_kill: a first run killed at a random moment left %s" % (
                {key: prefs.get(key) for key in RECORD_KEYS}), file=sys.stderr)
        shutil.rmtree(data_dir)
    return broken


def write_rounds(work, rng, pace, rounds):
    """Streams prefs.set writes and kills; returns (kills, acknowledged writes, lost ones)."""
    data_dir = os.path.join(work, "writes")
    log_path = os.path.join(work, "writes.log")
    acknowledged, total, lost = {}, 0, 0
    for round_number in range(rounds):
        first_value = (round_number + 1) * 1_000_000
        most = MOST_WRITES[pace]
        requests = [{"cmd": "prefs.set", "key": KEYS[i % len(KEYS)], "type": "int", "value": first_value + i}
                    for i in range(2 * most)]
        game = Game(data_dir, log_path)
        game.first_frame()
        answers = stream_and_kill(game, requests, rng.randint(1, most), FRAME_S if pace == "one per frame" else 0)
        for i, answer in enumerate(answers):
            if not answer.get("ok"):
                fail("a write was refused: %s" % answer, log_path)
            acknowledged[KEYS[i % len(KEYS)]] = first_value + i
        total += len(answers)
        prefs = restart_and_read(data_dir, log_path)
        for key, value in acknowledged.items():
            entry = prefs.get(key)
            if entry is None or entry["type"] != "int" or not value <= entry["value"] < first_value + 2 * most:
                lost += 1
                print("store_kill: %s holds %s, but %d was acknowledged" % (key, entry, value), file=sys.stderr)
    shutil.rmtree(data_dir)
    return rounds, total, lost


def value(prefs, key):
    return prefs.get(key, {}).get("value")


def prepare_player(data_dir, log_path, starts, writes):
    """A player after this many starts on the first run's day, with these values stored at the last."""
    for start in range(starts):
        game = Game(data_dir, log_path)
        game.first_frame()
        if start == starts - 1:
            for key, stored in writes.items():
                kind = "string" if isinstance(stored, str) else "int"
                game.request({"cmd": "prefs.set", "key": key, "type": kind, "value": stored})
        game.quit()


def day_state(prefs):
    """The day's bonus (its day and the balance) and the day's mission set (its day, size and flag)."""
    return (str(value(prefs, "DAILY_BONUS_LAST_DATE"))[:10], value(prefs, "playerCoinCount"),
            str(value(prefs, "MISSION_LAST_DATE"))[:10], len(set(str(value(prefs, "MISSION_IDS")).split(","))),
            value(prefs, "MISSION_MAIN_REWARD_COLLECTED"))


def missions_today(counters):
    """Gold, rounds and trophy missions drawn today, each with a target of 1 and these counters."""
    writes = {"MISSION_IDS": "0,1,4", "MISSION_MAIN_REWARD_COLLECTED": 0, "SET_NOTIFICATION_ICON": 0,
              "LATEST_GTC_VESRION_ACCEPTED": 1, "playerLevel": 2}
    for kind, counter in zip(("CollectGold", "PlayRounds", "CollectTrophy"), counters):
        writes.update({"mission_%s_counter" % kind: counter, "mission_%s_target" % kind: 1,
                       "mission_%s_reward_collected" % kind: 0, "mission_%s_reward_factor" % kind: 1})
    return writes


FIRST_DAY, SECOND_DAY = CLOCK[:10], NEXT_DAY[:10]
SETTLE = {"cmd": "advance", "seconds": 0.5}
COINS = 40000  # the first run's 30,000 and the first day's bonus at level 1
# Each step: its name, the clock of its start, the starts and writes that prepare it, its requests
# after the first frame, what it rewards and that state without the reward and with it. A start is
# read after the restart that follows its kill, which gives a bonus the killed start did not.
REWARD_STEPS = [
    ("a second start on the first run's day", CLOCK, 1, {}, [], day_state, [(FIRST_DAY, COINS, FIRST_DAY, 3, 0)]),
    ("a start on the next day", NEXT_DAY, 2, {}, [], day_state, [(SECOND_DAY, COINS + 10000, SECOND_DAY, 3, 0)]),
    ("the main reward's collection", CLOCK, 2, missions_today((1, 1, 1)),
     [{"cmd": "tap", "handler": "MenuMission.OpenMissionPopup"}, SETTLE,
      {"cmd": "tap", "handler": "MissionPopupWrapper.CollectMainRewardClick"}, SETTLE],
     lambda prefs: (value(prefs, "MISSION_MAIN_REWARD_COLLECTED"), value(prefs, "playerCoinCount")),
     [(0, COINS), (1, COINS + 11000)]),
    ("a mission's reward collection", CLOCK, 2, missions_today((1, 1, 1)),
     [{"cmd": "tap", "handler": "MenuMission.OpenMissionPopup"}, SETTLE,
      {"cmd": "tap", "path": "CanvasPopups/Mission/ScrollPanel/Content/Rounds/Faces/Green"}, SETTLE],
     lambda prefs: (value(prefs, "mission_PlayRounds_reward_collected"), value(prefs, "playerCoinCount")),
     [(0, COINS), (1, COINS + 2200)]),
    ("a lucky box's opening", CLOCK, 2, missions_today((1, 1, 0)),
     [{"cmd": "call", "name": "LuckyBox.ShowPopup"}, SETTLE, {"cmd": "tap", "path": "CanvasPopups/LuckyBox/Panel/Open"},
      SETTLE],
     lambda prefs: (value(prefs, "trophy_unlocked_1"), value(prefs, "mission_CollectTrophy_counter"),
                    value(prefs, "SET_NOTIFICATION_ICON")),
     [(0, 0, 0), (1, 1, 1)]),
]


def reward_kills(work):
    """Kills each rewarding step before each of its commits; returns (kill points, torn rewards)."""
    log_path = os.path.join(work, "rewards.log")
    points, torn = 0, 0
    for name, clock, starts, writes, requests, state_of, whole_states in REWARD_STEPS:
        prepared = os.path.join(work, "rewards_prepared")
        prepare_player(prepared, log_path, starts, writes)
        point = 0
        while True:
            point += 1
            data_dir = os.path.join(work, "rewards_%d" % point)
            shutil.copytree(prepared, data_dir)
            game = Game(data_dir, log_path, {"PELLORAN_STORE_KILL_AT_COMMIT": str(point)}, clock)
            lived = stream_and_kill(game, [FIRST_FRAME] + requests, None, 0) is None
            state = state_of(restart_and_read(data_dir, log_path, clock))
            shutil.rmtree(data_dir)
            if lived:
                if state != whole_states[-1]:
                    fail("%s without a kill left %s, not %s" % (name, state, whole_states[-1]), log_path)
                break
            points += 1
            if state not in whole_states:
                torn += 1
                print("store_kill: %s killed before commit %d left %s" % (name, point, state), file=sys.stderr)
        shutil.rmtree(prepared)
    return points, torn


def play_reference(data_dir, log_path, requests):
    """The states of the store after each answered request of a play without a kill."""
    game = Game(data_dir, log_path)
    game.first_frame()
    states = [game.request({"cmd": "prefs"})["prefs"]]
    for request in requests:
        game.request(request, must_succeed=False)
        states.append(game.request({"cmd": "prefs"})["prefs"])
    game.quit()
    return states


def play_rounds(work, rng, pace, rounds):
    """Plays spins and kills; returns (kills, answered steps, half-written or lost states)."""
    data_dir = os.path.join(work, "play")
    reference_dir = os.path.join(work, "play_reference")
    log_path = os.path.join(work, "play.log")
    os.makedirs(data_dir, exist_ok=True)
    setup = Game(data_dir, log_path)  # first run, then the day's bonus on the second start
    setup.first_frame()
    setup.quit()
    setup = Game(data_dir, log_path)
    setup.first_frame()
    setup.request({"cmd": "prefs.set", "key": "playerCoinCount", "type": "int", "value": 2_000_000_000 // 2})
    setup.quit()
    requests = [{"cmd": "tap", "path": "MainMenuScreen/Games/Game1"}, {"cmd": "advance", "seconds": 1.0}]
    requests += SPIN * (PLAY_STEPS // 2)
    kills, total, broken = 0, 0, 0
    for round_number in range(rounds):
        shutil.rmtree(reference_dir, ignore_errors=True)
        shutil.copytree(data_dir, reference_dir)
        states = play_reference(reference_dir, log_path, requests)
        # Every other round the game kills itself just before one of its commits, where a step whose
        # changes were not one commit would be cut in two; a kill from outside rarely lands there.
        at_commit = round_number % 2 == 1
        env = {"PELLORAN_STORE_KILL_AT_COMMIT": str(rng.randint(1, MOST_PLAY_COMMITS))} if at_commit else {}
        game = Game(data_dir, log_path, env)
        game.first_frame()
        kill_after = None if at_commit else rng.randint(1, len(requests))
        answers = stream_and_kill(game, requests, kill_after, FRAME_S if pace == "one per frame" else 0)
        if answers is None:
            answers = requests
        else:
            kills += 1
        total += len(answers)
        prefs = restart_and_read(data_dir, log_path)
        if not any(prefs == state for state in states[len(answers):]):
            broken += 1
            differing = sorted(key for key in set(prefs) | set(states[len(answers)])
                               if prefs.get(key) != states[len(answers)].get(key))
            print("store_kill: after %d answered steps the store matches no whole step; keys %s" % (
                len(answers), differing), file=sys.stderr)
    shutil.rmtree(data_dir)
    shutil.rmtree(reference_dir, ignore_errors=True)
    return kills, total, broken


def main():
    if not os.access(GAME, os.X_OK):
        fail("no game binary at %s" % GAME)
    rng = random.Random(SEED)
    work = tempfile.mkdtemp(prefix="pelloran-store-kill-")
    started = time.monotonic()
    points, broken_first_runs = first_run(work)
    print("store_kill: first run: %d kill points, %d broken records" % (points, broken_first_runs))
    random_kills = FIRST_RUN_RANDOM_KILLS * SCALE
    broken_random = first_run_at_random_moments(work, rng, random_kills)
    broken_first_runs += broken_random
    print("store_kill: first run at random moments: %d kills, %d broken records" % (random_kills, broken_random))
    lost_total, broken_total = 0, broken_first_runs
    reward_points, torn_rewards = reward_kills(work)
    broken_total += torn_rewards
    print("store_kill: rewards: %d kill points, %d torn rewards" % (reward_points, torn_rewards))
    for pace, rounds in WRITE_ROUNDS.items():
        kills, acks, lost = write_rounds(work, rng, pace, rounds)
        lost_total += lost
        print("store_kill: writes %s: %d kills, %d acknowledged writes, %d lost" % (pace, kills, acks, lost))
    for pace, rounds in PLAY_ROUNDS.items():
        kills, steps, broken = play_rounds(work, rng, pace, rounds)
        broken_total += broken
        print("store_kill: play %s: %d kills, %d answered steps, %d half-written or lost" % (pace, kills, steps, broken))
    frames = sorted(first_frame_ms)
    print("store_kill: largest log %.1f kB, journal %.0f kB; restart to first frame median %.0f ms, worst %.0f ms "
          "(%d starts, %.0f s in all, seed %d)" % (
              largest_log[0] / 1024, journal_size[0] / 1024, statistics.median(frames), frames[-1], len(frames),
              time.monotonic() - started, SEED))
    shutil.rmtree(work)
    if lost_total or broken_total:
        fail("%d acknowledged writes lost, %d broken records" % (lost_total, broken_total))


main()
