#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing,
# and any others named as arguments.
set -euo pipefail
PKGS=(cmake make g++ clang libclang-rt-14-dev pkg-config libsdl2-dev libgtest-dev libpng-dev libbenchmark-dev sox
      dpkg-dev desktop-file-utils appstream man-db xvfb xauth xdotool clang-format "$@")
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
