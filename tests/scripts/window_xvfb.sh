#!/usr/bin/env bash
# The game in its window on a virtual X server: the main scene shows, a click on
# the first game's button (through the X server, as a mouse would) opens its
# board, and a click on a box of the board opens the box.
# Usage: window_xvfb.sh <path of the game binary>. Exit code 77: skipped.
set -euo pipefail

game=$1
for tool in Xvfb xdotool import compare jq; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
# A killed process makes `wait` fail; cleanup goes on regardless, so that no
# Xvfb outlives the test and holds the test runner's output open.
cleanup() {
  set +e
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
  [[ -n $game_pid ]] && wait "$game_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  echo "--- game log:"
  cat "$work/game.log" 2>/dev/null || true
  exit 1
}

# Runs the command given after the first argument until it succeeds, checking ten
# times a second, for at most $1 seconds. The limits are generous: a loaded
# machine is slow, and only a game that never gets there makes the test wait them out.
wait_until() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

logged() { grep -q "$1" "$work/game.log" 2>/dev/null; }

# Waits up to $2 seconds for a line matching $1 in the game's log.
wait_for_log() { wait_until "$2" logged "$1" || fail "the game never logged \"$1\""; }

# The canvas centre of an object of a scene, from its rectangle and those of its
# ancestors as the automation driver reports them (no turned or scaled ancestors).
canvas_centre() {
  local scene=$1 path=$2 prefix="" requests=""
  IFS=/ read -ra names <<<"$path"
  for name in "${names[@]}"; do
    prefix=${prefix:+$prefix/}$name
    requests+="{\"cmd\":\"object\",\"path\":\"$prefix\"}"$'\n'
  done
  printf '%s' "$requests" | "$game" --headless --scene "$scene" --data-dir "$work/probe" 2>/dev/null | jq -rs '
    if any(.[]; .ok != true) then error("no such object") else . end
    | reduce (.[].object.rect) as $r ({x: 0, y: 0, w: 1080, h: 1920};
        if $r.scale[0] != 1 or $r.scale[1] != 1 or $r.rotation[2] != 0 then error("turned or scaled") else . end
        | (($r.anchorMax[0] - $r.anchorMin[0]) * .w + $r.size[0]) as $w
        | (($r.anchorMax[1] - $r.anchorMin[1]) * .h + $r.size[1]) as $h
        | {x: (.x + ($r.anchorMin[0] + ($r.anchorMax[0] - $r.anchorMin[0]) * $r.pivot[0]) * .w + $r.position[0] - $r.pivot[0] * $w),
           y: (.y + ($r.anchorMin[1] + ($r.anchorMax[1] - $r.anchorMin[1]) * $r.pivot[1]) * .h + $r.position[1] - $r.pivot[1] * $h),
           w: $w, h: $h})
    | "\(.x + .w / 2) \(.y + .h / 2) \(.w) \(.h)"'
}

# Canvas units to window pixels: the canvas is letterboxed into the window.
to_window() {
  awk -v x="$1" -v y="$2" -v W="$window_w" -v H="$window_h" 'BEGIN {
    s = W / 1080 < H / 1920 ? W / 1080 : H / 1920
    printf "%d %d\n", (W - 1080 * s) / 2 + x * s, (H - 1920 * s) / 2 + y * s }'
}

click_object() {
  read -r cx cy _ _ < <(canvas_centre "$1" "$2") || fail "no $2 in $1"
  read -r wx wy < <(to_window "$cx" "$cy")
  xdotool mousemove --window "$window" "$wx" "$wy" click 1
  wait_for_log "tap on $2" 30
}

# A crop around an object's centre, in window pixels.
shoot_object() {
  read -r cx cy cw ch < <(canvas_centre "$1" "$2")
  read -r wx wy < <(to_window "$cx" "$cy")
  read -r ww wh < <(to_window "$cw" "$ch")
  import -window "$window" -crop "$((ww / 2))x$((wh / 2))+$((wx - ww / 4))+$((wy - wh / 4))" +repage "$3"
}

differs() { [[ $(compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true) -gt 20 ]]; }

# Whether the object now looks unlike the picture $3; the new shot is $work/$4.png.
changed() {
  shoot_object "$1" "$2" "$work/$4.png" || return 1
  differs "$3" "$work/$4.png"
}

# Whether the object looks unlike $3 and as it did at the last call with the same
# $4: it has changed and come to rest (an opening popup has finished its motion).
changed_and_still() {
  [[ -f $work/$4.png ]] && mv "$work/$4.png" "$work/$4.last.png"
  changed "$@" && [[ -f $work/$4.last.png ]] && ! differs "$work/$4.last.png" "$work/$4.png"
}

find_window() {
  window=$(xdotool search --name '^Pelloran$' 2>/dev/null | head -1)
  [[ -n $window ]]
}

Xvfb -displayfd 3 -screen 0 1280x2048x24 -nolisten tcp 3>"$work/display" >/dev/null 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_until 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" >/dev/null 2>"$work/game.log" &
game_pid=$!
wait_for_log "first frame shown" 60
wait_until 30 find_window || fail "no window called Pelloran"
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
window_w=$WIDTH
window_h=$HEIGHT
[[ $window_w == 540 && $window_h == 960 ]] || fail "the window is ${window_w}x${window_h}, not 540x960"

import -window "$window" "$work/main.png"
colours=$(convert "$work/main.png" -format '%k' info:)
[[ $colours -gt 1000 ]] || fail "the main scene looks blank ($colours colours)"

# A new player meets the terms first, and the first visit of a game its rules.
close=CanvasPopups/InfoPopup/Panel/Close
shoot_object MainScene "$close" "$work/terms_at_close.png"
click_object MainScene CanvasPopups/GTC/Panel/Accept
wait_until 30 changed_and_still MainScene "$close" "$work/terms_at_close.png" menu ||
  fail "the terms never gave way to the menu"
click_object MainScene MainMenuScreen/Games/Game1
wait_until 30 changed_and_still MainScene "$close" "$work/menu.png" rules ||
  fail "the rules of the game never came to rest over the board"
box=Game/Board/Box7
shoot_object Game1Scene "$box" "$work/box_under_rules.png"
click_object MainScene "$close"
wait_until 30 changed Game1Scene "$box" "$work/box_under_rules.png" closed ||
  fail "the rules still covered the board after their close button"
click_object Game1Scene "$box"
clicked=$SECONDS
wait_until 30 changed Game1Scene "$box" "$work/closed.png" open || fail "the box looked the same after the click"
echo "the box opened within $((SECONDS - clicked + 1)) s of the click"
