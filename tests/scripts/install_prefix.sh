#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary prefix gives games/pelloran and
# games/pelloran-sim, the content under share/pelloran, a desktop entry, its metainfo, an icon,
# gzipped manual pages, the copyright and the gzipped changelog; the game started from an unrelated directory,
# after the prefix has been moved elsewhere, finds its content beside itself and plays; --help,
# --version and a wrong option answer as a desktop program does.
# Usage: install_prefix.sh PATH_TO_PELLORAN   (the build tree is the executable's directory)
set -euo pipefail
game="${1:?usage: install_prefix.sh PATH_TO_PELLORAN}"
build="$(dirname "$game")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "install_prefix: FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
for file in games/pelloran games/pelloran-sim share/pelloran/scenes/MainScene.json share/pelloran/settings.json \
            share/applications/pelloran.desktop share/metainfo/pelloran.metainfo.xml \
            share/icons/hicolor/scalable/apps/pelloran.svg share/man/man6/pelloran.6.gz \
            share/man/man6/pelloran-sim.6.gz share/doc/pelloran/copyright share/doc/pelloran/changelog.gz; do
  [ -e "$work/prefix/$file" ] || fail "$file is not installed"
done
grep -qx 'Exec=pelloran' "$work/prefix/share/applications/pelloran.desktop" || fail "the desktop entry does not start pelloran"
for page in man6/pelloran.6.gz man6/pelloran-sim.6.gz; do
  gzip -t "$work/prefix/share/man/$page" || fail "$page is not gzipped"
done

# Moved after installing: nothing may point back at the install prefix or the source tree.
mv "$work/prefix" "$work/moved"
installed="$work/moved/games/pelloran"
mkdir "$work/elsewhere" "$work/data"
cd "$work/elsewhere"
unset PELLORAN_CONTENT_DIR

answers="$(printf '%s\n' '{"cmd":"scene"}' '{"cmd":"tap","path":"MainMenuScreen/Games/Game1"}' \
  '{"cmd":"advance","seconds":0.5}' '{"cmd":"scene"}' |
  timeout 60 "$installed" --drive --data-dir "$work/data" --seed 7 --clock 2026-12-23T10:00:00)" ||
  fail "the installed game did not run: $answers"
[ "$(printf '%s\n' "$answers" | tail -n 1)" = '{"ok":true,"scene":"Game1Scene"}' ] ||
  fail "the installed game did not play from its own content: $answers"

out="$(timeout 10 "$installed" --version)" || fail "--version exited $?"
[[ "$out" =~ ^pelloran\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed \"$out\""
timeout 10 "$installed" --help | grep -q -- '--data-dir' || fail "--help did not print the usage"
set +e
timeout 10 "$installed" --no-such-option > "$work/stdout" 2> "$work/stderr"
status=$?
set -e
[ "$status" -eq 2 ] || fail "a wrong option exited $status, not 2"
[ ! -s "$work/stdout" ] && grep -q 'no-such-option' "$work/stderr" || fail "a wrong option was not reported on standard error"
echo "install_prefix: the installed game starts, finds its content and answers --help and --version"
