#!/usr/bin/env bash
# What scripts/deps.sh installs, and how, seen through stand-ins for
# dpkg-query, id and sudo on a PATH of their own: building and playing need
# only the build packages, --windows adds the Windows build's, --test adds the
# test command's, nothing is installed with its recommended packages, and
# without root or sudo it says in one line what to run as root.
#   deps_test.sh SOURCE
set -euo pipefail
SRC="$(cd "$1" && pwd)"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
. "$(dirname "$0")/common.sh"

BUILD_PKGS="cmake make g++ pkg-config libsdl2-dev libpng-dev"
bin="$TMP/bin"
mkdir -p "$bin"
ln -s "$(command -v bash)" "$bin/bash"
ln -s "$(command -v grep)" "$bin/grep"
# Installed: the packages in $INSTALLED.
cat >"$bin/dpkg-query" <<'STANDIN'
#!/bin/bash
case " $INSTALLED " in *" ${!#} "*) printf 'install ok installed' ;; *) exit 1 ;; esac
STANDIN
printf '#!/bin/bash\necho 1000\n' >"$bin/id"
printf '#!/bin/bash\necho "$*" >>"%s/sudo.log"\n' "$TMP" >"$bin/sudo.standin"
chmod +x "$bin"/*

# deps ARGS...: runs scripts/deps.sh as user 1000; its status in $status,
# its output in $TMP/out and $TMP/err.
deps() {
    status=0
    env -i PATH="$bin" INSTALLED="${INSTALLED:-}" bash "$SRC/scripts/deps.sh" "$@" >"$TMP/out" 2>"$TMP/err" ||
        status=$?
}

# Without sudo: one line naming the command to run as root, and exit 1.
#   arguments | packages the command must name | packages it must not name
while IFS='|' read -r args want unwanted; do
    deps $args
    [ "$status" -eq 1 ] || fail "deps.sh $args without sudo exited $status"
    [ "$(wc -l <"$TMP/err")" -eq 1 ] || fail "deps.sh $args without sudo said more than one line: $(cat "$TMP/err")"
    grep -qF "as root run: apt-get update && apt-get install -y --no-install-recommends $want" "$TMP/err" ||
        fail "deps.sh $args without sudo did not name $want: $(cat "$TMP/err")"
    for p in $unwanted; do
        ! grep -qw -- "$p" "$TMP/err" || fail "deps.sh $args would install $p: $(cat "$TMP/err")"
    done
done <<TABLE
|$BUILD_PKGS|clang libgtest-dev libbenchmark-dev xvfb sox lintian clang-format
--test|$BUILD_PKGS clang libclang-rt-14-dev libgtest-dev libbenchmark-dev sox desktop-file-utils appstream man-db lintian xvfb xauth xdotool clang-format g++-mingw-w64-x86-64-posix dpkg-dev googletest zip wine wine64 unzip|
--windows|$BUILD_PKGS g++-mingw-w64-x86-64-posix dpkg-dev googletest zip|clang wine xvfb
emscripten node-acorn|$BUILD_PKGS emscripten node-acorn|clang libgtest-dev
TABLE

# Only what is missing is named; with everything there nothing is done.
INSTALLED="cmake make g++ pkg-config libpng-dev"
deps
grep -qF -- "--no-install-recommends libsdl2-dev" "$TMP/err" || fail "deps.sh names what is installed: $(cat "$TMP/err")"
INSTALLED="$BUILD_PKGS"
deps
[ "$status" -eq 0 ] && [ ! -s "$TMP/out" ] && [ ! -s "$TMP/err" ] ||
    fail "with every package installed deps.sh exited $status: $(cat "$TMP/out" "$TMP/err")"

# With sudo it installs through sudo, still without the recommended packages.
INSTALLED="cmake make g++ pkg-config libpng-dev"
mv "$bin/sudo.standin" "$bin/sudo"
deps
[ "$status" -eq 0 ] || fail "deps.sh through sudo exited $status: $(cat "$TMP/err")"
grep -qx "apt-get update -qq" "$TMP/sudo.log" &&
    grep -qx "env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends libsdl2-dev -qq" "$TMP/sudo.log" ||
    fail "deps.sh ran through sudo: $(cat "$TMP/sudo.log")"
echo "scripts/deps.sh: ok"
