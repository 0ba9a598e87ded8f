#!/usr/bin/env bash
# The Debian package of an already built tree: where its files go, what it
# depends on, and the game unpacked from it run from another folder.
#   deb_test.sh SOURCE BUILD
set -euo pipefail
SRC="$(cd "$1" && pwd)"
BUILD="$(cd "$2" && pwd)"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
. "$(dirname "$0")/common.sh"

deb="$(DEBFULLNAME="Package Test" DEBEMAIL="test@example.org" "$SRC/scripts/deb" --tree "$BUILD" --out "$TMP")"
[ -f "$deb" ] || fail "scripts/deb made no package"

depends="$(dpkg-deb --field "$deb" Depends)"
for lib in libc6 libsdl2-2.0-0 libpng16-16 libstdc++6; do
    grep -q "\b$lib\b" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "the package is not in the games section"

dpkg -x "$deb" "$TMP/root"
check_installed_game "$TMP/root/usr/games/skymenagerie" "$TMP/root/usr/bin/skytool" \
    "$TMP/root/usr/share/games/skymenagerie"
check_desktop_files "$TMP/root/usr/share"
# Nothing is left in the plain layout's places.
[ ! -e "$TMP/root/usr/bin/skymenagerie" ] && [ ! -e "$TMP/root/usr/share/skymenagerie" ] ||
    fail "the package keeps the game in /usr/bin or /usr/share/skymenagerie"
echo "$(basename "$deb"): ok"
