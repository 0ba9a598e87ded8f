#!/usr/bin/env bash
# An install into a prefix other than the configured one, run from another
# folder: the game finds its data from where it lies.
#   install_test.sh BUILD
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
. "$(dirname "$0")/common.sh"

prefix="$TMP/second prefix"
cmake --install "$BUILD" --prefix "$prefix" >/dev/null
# The plain layout or the games layout, as the build was configured.
if [ -x "$prefix/games/skymenagerie" ]; then
    bin="$prefix/games" data="$prefix/share/games/skymenagerie"
else
    bin="$prefix/bin" data="$prefix/share/skymenagerie"
fi
[ -f "$data/dwm.pal" ] || fail "no data installed in $data"
[ -f "$prefix/share/doc/skymenagerie/copyright" ] || fail "no copyright file installed"
check_installed_game "$bin/skymenagerie" "$bin/skytool" "$data"
check_desktop_files "$prefix/share"
echo "installed into $prefix: ok"
