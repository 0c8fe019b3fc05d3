#!/usr/bin/env bash
# The installed game in a root without /proc (a chroot, a minimal container): in a mount namespace
# of its own, an empty /proc hides /proc/self/exe, and the game started from an unrelated
# directory still finds its content from the path it was started by, and plays; so does the
# simulator. Needs root and unshare; skipped (77) without them.
# Usage: install_without_proc.sh PATH_TO_PELLORAN   (the build tree is the executable's directory)
set -euo pipefail
game="${1:?usage: install_without_proc.sh PATH_TO_PELLORAN}"
build="$(dirname "$game")"
[ "$(id -u)" -eq 0 ] || { echo "install_without_proc: SKIPPED: needs root for a mount namespace"; exit 77; }
command -v unshare > /dev/null || { echo "install_without_proc: SKIPPED: unshare is missing"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "install_without_proc: FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
mkdir "$work/elsewhere" "$work/data"
unset PELLORAN_CONTENT_DIR

# Runs the command (for at most two minutes) from $work/elsewhere in a new mount namespace whose
# /proc is an empty tmpfs.
without_proc() {
  unshare --mount --fork -- bash -c \
    'mount -t tmpfs none /proc && [ ! -e /proc/self/exe ] && cd "$0" && exec timeout 120 "$@"' "$work/elsewhere" "$@"
}
without_proc true || fail "no mount namespace with an empty /proc could be made"

# Started by a relative path, as from a shell in another directory.
answers="$(printf '%s\n' '{"cmd":"tap","path":"MainMenuScreen/Games/Game1"}' '{"cmd":"advance","seconds":0.5}' \
  '{"cmd":"scene"}' | without_proc ../prefix/games/pelloran --drive --data-dir "$work/data" --seed 7 \
  --clock 2026-12-23T10:00:00 2> "$work/stderr")" ||
  fail "the installed game did not run without /proc: $answers $(cat "$work/stderr")"
[ "$(printf '%s\n' "$answers" | tail -n 1)" = '{"ok":true,"scene":"Game1Scene"}' ] ||
  fail "the installed game did not play from its own content without /proc: $answers $(cat "$work/stderr")"

without_proc "$work/prefix/games/pelloran-sim" --game 2 --players 2 --spins 50 --workers 1 --no-plots \
  --out "$work/sim" > "$work/sim.log" 2>&1 || fail "the installed simulator did not run without /proc: $(cat "$work/sim.log")"
grep -q 'results in' "$work/sim.log" || fail "the installed simulator wrote no results: $(cat "$work/sim.log")"
echo "install_without_proc: the installed game and simulator find their content without /proc"
