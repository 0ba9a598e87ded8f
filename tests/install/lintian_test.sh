#!/usr/bin/env bash
# The Debian package of an already built tree under lintian: any error or
# warning fails. Skips (77) where lintian is not installed.
#   lintian_test.sh SOURCE BUILD
set -euo pipefail
SRC="$(cd "$1" && pwd)"
BUILD="$(cd "$2" && pwd)"
command -v lintian >/dev/null || { echo "lintian is not installed (scripts/deps.sh --test installs it)"; exit 77; }
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

deb="$(DEBFULLNAME="Package Test" DEBEMAIL="test@example.org" "$SRC/scripts/deb" --tree "$BUILD" --out "$TMP")"
status=0
report="$(lintian --no-cfg --fail-on error,warning "$deb" 2>"$TMP/err")" || status=$?
if [ "$status" -ne 0 ] || grep -q '^[EW]: ' <<<"$report"; then
    echo "FAIL: lintian (status $status) on $(basename "$deb"):" >&2
    printf '%s\n' "$report" >&2
    cat "$TMP/err" >&2
    exit 1
fi
echo "$(basename "$deb"): lintian ok"
