#!/usr/bin/env bash
# The files the package installs beside the game are valid as the desktop and the distribution read
# them: the desktop entry (desktop-file-validate), the metainfo (appstreamcli), the manual pages
# (man's own warnings, as lintian checks them), the changelog (dpkg-parsechangelog); the changelog's
# and the metainfo's newest release are the version the game reports.
# Usage: packaging_files.sh PATH_TO_PELLORAN
set -euo pipefail
game="${1:?usage: packaging_files.sh PATH_TO_PELLORAN}"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
packaging="$source_dir/packaging"

fail() { echo "packaging_files: FAILED: $*" >&2; exit 1; }

out="$(desktop-file-validate "$packaging/pelloran.desktop" 2>&1)" && [ -z "$out" ] ||
  fail "desktop-file-validate: $out"
out="$(appstreamcli validate --no-net --no-color "$packaging/pelloran.metainfo.xml" 2>&1)" ||
  fail "appstreamcli validate: $out"
for page in "$source_dir"/docs/man/*.6; do
  out="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 > /dev/null)"
  [ -z "$out" ] || fail "$(basename "$page"): $out"
done

version="$("$game" --version | sed 's/^pelloran //')"
changelog_version="$(dpkg-parsechangelog -l "$packaging/changelog" -S Version)" || fail "the changelog does not parse"
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is $changelog_version, the game is $version"
grep -q "<release version=\"$version\"" "$packaging/pelloran.metainfo.xml" ||
  fail "the metainfo has no release $version"
echo "packaging_files: the desktop entry, metainfo, manual pages and changelog are valid, for version $version"
