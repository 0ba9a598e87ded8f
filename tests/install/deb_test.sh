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

# With no maintainer to name, scripts/deb says so before it builds anything.
mkdir -p "$TMP/bin"
printf '#!/bin/sh\ntouch "%s/cmake-ran"\nexit 1\n' "$TMP" >"$TMP/bin/cmake"
chmod +x "$TMP/bin/cmake"
status=0
env -u DEBFULLNAME -u DEBEMAIL HOME="$TMP" GIT_CONFIG_NOSYSTEM=1 GIT_DIR="$TMP/no-repo" PATH="$TMP/bin:$PATH" \
    "$SRC/scripts/deb" --out "$TMP/unnamed" 2>"$TMP/unnamed.err" || status=$?
[ "$status" -eq 2 ] && grep -q DEBFULLNAME "$TMP/unnamed.err" ||
    fail "without a maintainer scripts/deb exited $status: $(cat "$TMP/unnamed.err")"
[ ! -e "$TMP/cmake-ran" ] || fail "without a maintainer scripts/deb still ran cmake"

package() {
    DEBFULLNAME="Package Test" DEBEMAIL="test@example.org" "$SRC/scripts/deb" --tree "$BUILD" --out "$1"
}
deb="$(package "$TMP")"
[ -f "$deb" ] || fail "scripts/deb made no package"
# The same tree gives the same bytes, however much later it is packaged.
sleep 1
again="$(package "$TMP/again")"
cmp -s "$deb" "$again" || fail "two packages of one tree differ: $(sha256sum "$deb" "$again")"

depends="$(dpkg-deb --field "$deb" Depends)"
for lib in libc6 libsdl2-2.0-0 libpng16-16 libstdc++6; do
    grep -q "\b$lib\b" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "the package is not in the games section"

dpkg -x "$deb" "$TMP/root"
check_installed_game "$TMP/root/usr/games/skymenagerie" "$TMP/root/usr/games/skytool" \
    "$TMP/root/usr/share/games/skymenagerie"
check_desktop_files "$TMP/root/usr/share"
# Nothing is left in the plain layout's places: a games package has no /usr/bin.
[ ! -e "$TMP/root/usr/bin" ] && [ ! -e "$TMP/root/usr/share/skymenagerie" ] ||
    fail "the package keeps programs in /usr/bin or the data in /usr/share/skymenagerie"
grep -qx 'License: GPL-2+' "$TMP/root/usr/share/doc/skymenagerie/copyright" ||
    fail "the package's copyright file names no GPL-2+"
echo "$(basename "$deb"): ok"
