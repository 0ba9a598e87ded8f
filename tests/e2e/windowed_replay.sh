#!/usr/bin/env bash
# A windowed run under Xvfb with live input from xdotool (keys, the mouse
# moved and clicked, F12), recorded, then replayed headless: the replay checks
# every frame's checksum against the recording and takes the screenshot again.
# Skips (status 77) without xvfb-run or xdotool.
#
#   windowed_replay.sh GAME DATA
set -euo pipefail
game="$1" data="$2"
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool is missing: skipped"
  exit 77
fi
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# Runs inside the X server: the game in its window, driven by xdotool.
cat >"$dir/drive" <<'DRIVE'
set -euo pipefail
game="$1" data="$2" dir="$3"
"$game" --data "$data" --save-dir "$dir/save" --shots "$dir/live" --scale 2 --record "$dir/windowed.rec" \
  --trace "$dir/trace" 2>"$dir/err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
win="$(timeout 10 xdotool search --sync --onlyvisible --name '^Sky Menagerie' | head -n 1)"
key() { xdotool key --window "$win" "$1"; sleep "$2"; }
key n 0.5      # no joystick
key x 0.3      # the engine's start cut short
key space 0.5  # and the title
key x 1        # the prompt, then the main menu
xdotool mousemove --window "$win" 100 100; sleep 0.3   # the pointer wanders
xdotool mousemove --window "$win" 348 360; sleep 0.3   # to "Select pilot"
xdotool click --window "$win" 1; sleep 1               # the pilot menu
key F12 0.3
key alt+q 0.5
# Yes: the window may be gone before the key is released.
xdotool key --window "$win" y 2>/dev/null || true
wait "$pid"
trap - EXIT
DRIVE

# Under AddressSanitizer the X and D-Bus libraries' own leaks at exit are not ours.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  timeout 40 xvfb-run -a bash -x "$dir/drive" "$game" "$data" "$dir" \
  >"$dir/log" 2>&1 || {
  echo "the windowed run failed:"; cat "$dir/log" "$dir/err"; exit 1
}
frames="$(wc -l <"$dir/trace")"
echo "windowed: $frames frames, $(stat -c %s "$dir/windowed.rec") bytes of recording"

SDL_VIDEODRIVER=dummy "$game" --headless --data "$data" --replay "$dir/windowed.rec" --shots "$dir/again" \
  --trace "$dir/replayed" 2>"$dir/replay-err" || { echo "the replay failed:"; cat "$dir/replay-err"; exit 1; }
cat "$dir/replay-err"
grep -q "all $frames frames match the recording" "$dir/replay-err"
[ "$(wc -l <"$dir/replayed")" -eq "$frames" ]
cmp "$dir/live/skymenagerie-0001.png" "$dir/again/skymenagerie-0001.png"
echo "the replay matches"
