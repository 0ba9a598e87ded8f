#!/usr/bin/env bash
# Installs the Debian packages that are missing, without the packages they
# only recommend: always those that building and playing the game need; with
# --windows also those the Windows build needs (scripts/windows); with --test
# those and the ones the test command needs; and any others named.
#   scripts/deps.sh [--test|--windows] [PACKAGE...]
# Without root it installs through sudo; without sudo either, it prints the
# command to run as root and exits 1.
set -euo pipefail
PKGS=(cmake make g++ pkg-config libsdl2-dev libpng-dev)
# The cross compiler, the unpacker of Debian's source packages, GoogleTest's
# source and the zip.
WINDOWS_PKGS=(g++-mingw-w64-x86-64-posix dpkg-dev googletest zip)
# The second compiler and its fuzzing runtime, the unit tests and the
# benchmark, a VOC file written by another program, the desktop files'
# validators and the package's lint, a recorded run in a real window, CI's
# check of the changed lines' layout; the Windows build, and Wine with what
# its window needs (X and OpenGL libraries Wine only recommends).
TEST_PKGS=(clang libclang-rt-14-dev libgtest-dev libbenchmark-dev sox
           desktop-file-utils appstream man-db lintian xvfb xauth xdotool clang-format
           "${WINDOWS_PKGS[@]}" wine wine64 unzip python3 libgl1 libgl1-mesa-dri libxcursor1 libxi6 libxrandr2
           libxrender1 libxfixes3 libxinerama1 libxcomposite1 libxxf86vm1)
case "${1:-}" in
  --test) PKGS+=("${TEST_PKGS[@]}") && shift ;;
  --windows) PKGS+=("${WINDOWS_PKGS[@]}") && shift ;;
esac
PKGS+=("$@")
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
install=(apt-get install -y --no-install-recommends "${missing[@]}")
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "scripts/deps.sh: packages are missing and there is no sudo; as root run: apt-get update && ${install[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}" -qq
