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
    game="$prefix/games/skymenagerie" data="$prefix/share/games/skymenagerie"
else
    game="$prefix/bin/skymenagerie" data="$prefix/share/skymenagerie"
fi
[ -f "$data/dwm.pal" ] || fail "no data installed in $data"
check_installed_game "$game" "$prefix/bin/skytool" "$data"
check_desktop_files "$prefix/share"
echo "installed into $prefix: ok"
