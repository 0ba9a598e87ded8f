#!/usr/bin/env bash
# Fullscreen on a bare X server (Xvfb without a window manager, where nobody
# resizes the window for it): Alt+Enter makes the window as large as the
# screen and gives it its own size back; a start with --fullscreen fills the
# screen too. Skips (status 77) without xvfb-run or xdotool.
#
#   windowed_fullscreen.sh GAME DATA
set -euo pipefail
game="$1" data="$2"
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool is missing: skipped"
  exit 77
fi
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

cat >"$dir/drive" <<'DRIVE'
set -euo pipefail
game="$1" data="$2" dir="$3"
# The window's size as "WxH", once it has settled at what is expected (or
# after five seconds, whatever it is then).
size_is() {
  local want="$1" got=""
  for _ in $(seq 50); do
    got="$(xdotool getwindowgeometry --shell "$win" | awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w "x" h}')"
    [ "$got" = "$want" ] && return 0
    sleep 0.1
  done
  echo "the window is $got, not $want" >&2
  return 1
}
start() {
  XDG_CONFIG_HOME="$dir/config" "$game" --data "$data" --save-dir "$dir/save" "$@" 2>>"$dir/err" &
  pid=$!
  win="$(timeout 10 xdotool search --sync --onlyvisible --name '^Sky Menagerie' | head -n 1)"
}
stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
trap stop EXIT
start --scale 2
size_is 640x480
xdotool key --window "$win" alt+Return
size_is 1280x1024
xdotool key --window "$win" alt+Return
size_is 640x480
stop
start --scale 2 --fullscreen
size_is 1280x1024
stop
echo "fullscreen fills the screen"
DRIVE

# Under AddressSanitizer the X and D-Bus libraries' own leaks at exit are not ours.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$dir/drive" "$game" "$data" "$dir" \
  >"$dir/log" 2>&1 || {
  echo "the windowed run failed:"; cat "$dir/log" "$dir/err" 2>/dev/null; exit 1
}
cat "$dir/log"
