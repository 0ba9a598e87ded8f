#!/usr/bin/env bash
# The Windows build under Wine, unzipped into a folder with blanks and
# non-ASCII letters in its name, against the native build:
#   wine_test.sh ZIP NATIVE-BUILD [SKYTESTS.EXE]
# - --help shows the game's and skytool's text on the console;
# - a whole career, headless (enlist, orders, a flight, the debriefing, a
#   medal), gives the same screenshots, trace, WAV, console output and career
#   files, byte for byte, as the native build; its save folder named with a
#   drive letter, backslashes, blanks and non-ASCII letters;
# - killed at any moment of a career (kill -9), the career files are an old
#   or a new whole file, and the temporary files left are removed at the next
#   run (a writer that runs no more holds them no more);
# - careers go to %APPDATA%\skymenagerie, also under a non-ASCII user name;
# - the kept recordings replay with every frame matching; a replay's own save
#   folder is kept by another start while the replay runs, and removed by the
#   next start once the replay was killed;
# - the windowed game starts under Xvfb, shows the title and leaves by Alt+Q,
#   and Ctrl-C (SIGINT to Wine, which passes it on as the console's Ctrl-C)
#   ends it the way a closed window does (status 130);
# - the test program's tests pass, but those of the data generator (native
#   only) and those left out of the Windows build (a second POSIX process,
#   file modes, size limits, FIFOs, symbolic links, flock).
# Wine's prefix is kept in build-win/wine (its first start is slow).
set -euo pipefail
zip="$(realpath "$1")" native="$(realpath "$2")" skytests="${3:+$(realpath "$3")}"
src="$(cd "$(dirname "$0")/../.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$src/build-win/wine}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=C.UTF-8 SDL_AUDIODRIVER=dummy
# The test command sets SDL_VIDEODRIVER=dummy for its own windowless tests;
# the Windows build's SDL would take it too and open no real window here.
unset DISPLAY SDL_VIDEODRIVER
step() { echo "== $*"; }
fail() { echo "FAILED: $*"; exit 1; }

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  step "making the Wine prefix"
  timeout 300 wineboot -i >/dev/null 2>&1
fi
wineserver -p 60 </dev/null >/dev/null 2>&1 || true  # one server for all the runs below, gone a minute after the last

dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
home="$dir/Program Files/Sky Ménagerie"
mkdir -p "$home"
(cd "$home" && unzip -q "$zip")
game="$(echo "$home"/skymenagerie-*-windows/skymenagerie.exe)"
[ -f "$game" ] || fail "no skymenagerie.exe in the zip"
winpath() { echo "Z:$1" | tr / '\\'; }
wgame() { timeout 300 wine "$game" "$@"; }

step "the console: --help"
wgame --help >"$dir/help" 2>&1 || fail "skymenagerie --help: $(cat "$dir/help")"
tr -d '\r' <"$dir/help" >"$dir/help.windows"
# The Linux build's text but for the rows of the folders and of the stops.
but_system_rows() { awk '/^[^ ]|^  [^ ]/ { skip = /^  (--save-dir|--config|128\+N) / } !skip' "$@"; }
"$native/skymenagerie" --help >"$dir/help.linux"
cmp -s <(but_system_rows "$dir/help.windows") <(but_system_rows "$dir/help.linux") ||
  fail "the help differs: $(diff "$dir/help.linux" "$dir/help.windows")"
grep -qF '(default %APPDATA%\skymenagerie)' "$dir/help.windows" &&
  grep -qF 'the settings file (default %APPDATA%\skymenagerie\skymenagerie.cfg;' "$dir/help.windows" &&
  grep -qF 'N is 2 for Ctrl-C or Ctrl-Break' "$dir/help.windows" || fail "the help's Windows rows: $(cat "$dir/help.windows")"
timeout 300 wine "$(dirname "$game")/skytool.exe" --help >"$dir/help" 2>&1 || fail "skytool --help: $(cat "$dir/help")"
grep -q "usage: skytool" "$dir/help" || fail "skytool's help: $(cat "$dir/help")"
echo "the game's and skytool's help on the console"

step "a whole career, natively and under Wine"
script="$dir/career.script"
# The medal career with a screenshot after every fifth line.
awk 'NR > 1 && !/^#/ {print; if (++n % 5 == 0) print "shot s" n}' "$src/tests/recordings/medal.script" >"$script"
mkdir -p "$dir/linux" "$dir/windows"
(cd "$dir/linux" && "$native/skymenagerie" --data "$native/data" --save-dir save --shots shots --trace trace \
  --audio-out audio.wav --headless --clock 12:00:00.48 --script "$script" >out 2>err) ||
  fail "the native career: $(cat "$dir/linux/err")"
# Its save folder under a name with blanks and letters beyond ASCII, by
# drive letter and backslashes.
saves="$home/Spielstände Åström"
(cd "$dir/windows" && wgame --save-dir "$(winpath "$saves")" --shots shots --trace trace \
  --audio-out audio.wav --headless --clock 12:00:00.48 --script "$(winpath "$script")" >out 2>err) ||
  fail "the career under Wine: $(cat "$dir/windows/err")"
# The console output is text: Windows ends its lines with CR LF.
sed -i 's/\r$//' "$dir/windows/out"
shots="$(ls "$dir/linux/shots" | wc -l)"
[ "$shots" -gt 20 ] || fail "only $shots screenshots"
for f in pilots.lst scores.lst; do [ -s "$dir/linux/save/$f" ] || fail "no $f"; done
mv "$saves" "$dir/windows/save"
diff -r "$dir/linux" "$dir/windows" || fail "the Windows build's career differs"
echo "the same $shots screenshots, trace, audio and career files"

step "killed while saving: the career files are old or new"
# The roster goes through three states in the career (none, the pilot
# enlisted, after the flight), the hall of fame through two; a run killed
# anywhere leaves one of them, never a half file. Wine's own rename stands
# under MoveFileExW here: this checks the program's part, not NTFS.
head -n 74 "$src/tests/recordings/medal.script" >"$dir/enlisted.script"
"$native/skymenagerie" --data "$native/data" --save-dir "$dir/enlisted" --headless --clock 12:00:00.48 \
  --script "$dir/enlisted.script" >/dev/null 2>&1 || fail "the native enlisting"
roster1="$dir/enlisted/pilots.lst" roster2="$dir/linux/save/pilots.lst" fame2="$dir/linux/save/scores.lst"
cmp -s "$roster1" "$roster2" && fail "the enlisted roster is the final one"
kills="$dir/kills"
# How long a whole run takes here; the kills come anywhere in it.
began="$(date +%s%N)"
wgame --headless --clock 12:00:00.48 --save-dir "$(winpath "$dir/timed")" --shots "$(winpath "$dir/kill-shots")" \
  --script "$(winpath "$script")" >/dev/null 2>&1 || fail "the timed run"
whole_ms=$(( ($(date +%s%N) - began) / 1000000 ))
states="" early=0
for run in $(seq 16); do
  rm -rf "$kills"
  mkdir -p "$kills"
  wine "$game" --headless --clock 12:00:00.48 --save-dir "$(winpath "$kills")" --shots "$(winpath "$dir/kill-shots")" \
    --script "$(winpath "$script")" >/dev/null 2>&1 &
  pid=$!
  sleep "$(awk -v r="$((RANDOM * 32768 + RANDOM))" -v t="$whole_ms" 'BEGIN { printf "%.3f", r % t / 1000 }')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  roster=none fame=none
  if [ -e "$kills/pilots.lst" ]; then
    roster=half
    cmp -s "$kills/pilots.lst" "$roster1" && roster=enlisted
    cmp -s "$kills/pilots.lst" "$roster2" && roster=flown
  fi
  if [ -e "$kills/scores.lst" ]; then
    fame=half
    cmp -s "$kills/scores.lst" "$fame2" && fame=flown
  fi
  [ "$roster" != half ] && [ "$fame" != half ] || fail "killed in run $run: roster $roster, hall of fame $fame"
  [ "$(find "$kills" -name '*.tmp*' | wc -l)" -le 1 ] || fail "more than one temporary file: $(ls "$kills")"
  states="$states $roster/$fame"
  [ "$roster/$fame" = flown/flown ] || early=$((early + 1))
done
echo "the files after each kill in a run of $whole_ms ms (roster/hall of fame):$states"
[ "$early" -gt 0 ] || fail "no kill came before the last save"
# A temporary file a kill left is removed by the next run.
echo x >"$kills/pilots.lst.tmp999999999"
wgame --headless --clock 12:00:00.48 --save-dir "$(winpath "$kills")" --script "$(winpath "$dir/enlisted.script")" \
  >/dev/null 2>&1 || fail "the run after the kills"
# A killed writer holds its file no more, whatever process has its id now.
[ -z "$(find "$kills" -name '*.tmp*')" ] || fail "temporary files were not removed: $(ls "$kills")"

step "careers in %APPDATA%\\skymenagerie"
enlist="$dir/enlist.script"
# Orders from the first ace, then a pilot enlisted in the pilots' hut.
{
  printf '%s\n' "frames 1" "key n" "ms 15000" "key x" "frames 5"
  for i in $(seq 11); do echo "key right"; done
  printf '%s\n' "frames 12" "key space" "frames 5"
  for i in $(seq 21); do echo "key left"; done
  for i in $(seq 8); do echo "key up"; done
  printf '%s\n' "frames 30" "key space" "frames 4" "key enter" "frames 5" "key space" "frames 3"
  for i in $(seq 9); do echo "key up"; done
  printf '%s\n' "frames 10" "key space" "frames 1" "type Wolke" "key enter" "frames 3"
} >"$enlist"
# Wine's own user folder, then one under a non-ASCII name with a blank.
appdata="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/skymenagerie"
rm -rf "$appdata"
wgame --headless --script "$(winpath "$enlist")" >/dev/null 2>&1 || fail "the enlisting run"
[ -s "$appdata/pilots.lst" ] || fail "no pilots.lst in $appdata"
grep -q Wolke "$appdata/pilots.lst" || fail "the pilot is not in $appdata/pilots.lst"
user="$dir/Users/Jürgen Åström/AppData/Roaming"
mkdir -p "$user"
# Wine sets %APPDATA% from its own user's profile: set it inside Windows.
(cd "$(dirname "$game")" &&
  timeout 300 wine cmd /c "set APPDATA=$(winpath "$user")&& skymenagerie.exe --headless --script $(winpath "$enlist")" \
  >/dev/null 2>&1) || fail "the run as Jürgen"
cmp "$appdata/pilots.lst" "$user/skymenagerie/pilots.lst" || fail "Jürgen's roster"
echo "the roster in $appdata and in $user/skymenagerie"

step "the kept recordings replay"
for rec in "$src"/tests/recordings/*.rec; do
  wgame --headless --replay "$(winpath "$rec")" >"$dir/replay.out" 2>"$dir/replay.err" ||
    fail "$(basename "$rec"): $(cat "$dir/replay.err")"
  grep -q "frames match the recording" "$dir/replay.err" || fail "$(basename "$rec"): $(cat "$dir/replay.err")"
  echo "$(basename "$rec"): $(tr -d '\r' <"$dir/replay.err")"
done

step "a replay's own save folder: held while it runs, removed when it ends or by the next start"
temp="$WINEPREFIX/drive_c/users/$(id -un)/Temp"
replay_folders() { find "$temp" -maxdepth 1 -name 'skymenagerie-replay-*' | sort; }
[ -z "$(replay_folders)" ] || fail "the replays left their folders: $(replay_folders)"
printf 'frames 1\n' >"$dir/start.script"
start() { wgame --headless --save-dir "$(winpath "$dir/start-save")" --script "$(winpath "$dir/start.script")" >/dev/null 2>&1; }
checked=no
for run in $(seq 10); do
  wine "$game" --headless --replay "$(winpath "$src/tests/recordings/medal.rec")" >/dev/null 2>&1 &
  pid=$!
  for i in $(seq 1000); do [ -n "$(replay_folders)" ] || ! kill -0 "$pid" 2>/dev/null && break; sleep 0.02; done
  # Stopped where it is, holding what it holds: it must still run for this
  # to count, else again (after a start that clears what it left).
  if ! kill -STOP "$pid" 2>/dev/null || [ -z "$(replay_folders)" ]; then
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    start || true
    continue
  fi
  held="$(replay_folders)"
  start || fail "a start beside a replay"
  [ "$(replay_folders)" = "$held" ] || fail "a start took the running replay's folder away"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  [ "$(replay_folders)" = "$held" ] || fail "the killed replay took its folder away"
  start || fail "a start after a killed replay"
  [ -z "$(replay_folders)" ] || fail "the killed replay's folder was not removed: $(replay_folders)"
  echo "a start kept the running replay's folder and removed it once the replay was killed (try $run)"
  checked=yes
  break
done
[ "$checked" = yes ] || fail "the replay always ended before it could be stopped"

if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  step "the window under Xvfb: the title, Alt+Q; Ctrl-C"
  cat >"$dir/drive" <<'DRIVE'
set -euo pipefail
game="$1" save="$2" dir="$3"
window() {
  local w=""
  for i in $(seq 120); do
    w="$(xdotool search --onlyvisible --name '^Sky Menagerie' 2>/dev/null | head -n 1)" && [ -n "$w" ] && break
    sleep 0.5
  done
  [ -n "$w" ] || { echo "no window"; return 1; }
  echo "$w"
}
# Keys through XTEST to the focused window: Wine takes no synthetic events
# for its keyboard state (Alt would never be down).
key() { xdotool windowfocus --sync "$win" 2>/dev/null || true; xdotool key "$1"; sleep "$2"; }
# To the main menu as a player gets there: no joystick, the title (a
# screenshot of it), the engine's start and the prompt cut short.
to_menu() { key n 6; key F12 1; key x 0.5; key space 0.5; key x 2; }
# Alt+Q and yes.
wine "$game" --save-dir "$save" --scale 2 --trace "$dir/trace" >"$dir/win.out" 2>&1 &
pid=$!
win="$(window)"
sleep 3
to_menu
key alt+q 1
key y 1
status=0
wait "$pid" || status=$?
echo "alt+q status $status"
# Ctrl-C at the main menu: the game ends as a closed window does.
wine "$game" --save-dir "$save" --scale 2 >"$dir/ctrlc.out" 2>&1 &
pid=$!
win="$(window)"
sleep 3
to_menu
kill -INT "$pid"
status=0
wait "$pid" || status=$?
echo "ctrl-c status $status"
DRIVE
  save="$dir/window save"
  # Wine's server and its desktop process, started without a display for the
  # runs above, would keep the window from opening: a new one under Xvfb.
  wineserver -k 2>/dev/null || true
  # A display number of its own: xvfb-run -a alone races with other X servers
  # starting at the same moment (from :99 up).
  timeout 300 xvfb-run -a -n "$((200 + RANDOM % 700))" -s "-screen 0 1024x768x24" bash "$dir/drive" "$game" "$(winpath "$save")" "$dir" \
    >"$dir/drive.log" 2>&1 || fail "the windowed runs: $(cat "$dir/drive.log" "$dir/win.out" 2>/dev/null)"
  wineserver -k 2>/dev/null || true
  grep -q "alt+q status 0" "$dir/drive.log" || fail "Alt+Q: $(cat "$dir/drive.log" "$dir/win.out")"
  [ -s "$save/skymenagerie-0001.png" ] || fail "no screenshot of the title: $(cat "$dir/win.out")"
  # The title in it: the sky, the banner and the clouds, not a blank picture.
  python3 - "$save/skymenagerie-0001.png" <<'PY' || fail "the screenshot shows no title"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
at, idat, width = 8, b"", 0
while at < len(data):
    n, kind = struct.unpack(">I4s", data[at:at + 8])
    if kind == b"IHDR": width = struct.unpack(">I", data[at + 8:at + 12])[0]
    if kind == b"IDAT": idat += data[at + 8:at + 8 + n]
    at += 12 + n
raw = zlib.decompress(idat)
rows = [raw[i + 1:i + 1 + width] for i in range(0, len(raw), width + 1)]
colours = {c for row in rows for c in row}
print(f"the title's screenshot: {len(colours)} colours")
sys.exit(0 if len(colours) >= 8 else 1)
PY
  [ "$(wc -l <"$dir/trace")" -gt 10 ] || fail "the window showed too few frames"
  [ -n "${WINDOWED_SHOT:-}" ] && cp "$save/skymenagerie-0001.png" "$WINDOWED_SHOT"
  grep -q "ctrl-c status 130" "$dir/drive.log" || fail "Ctrl-C: $(cat "$dir/drive.log" "$dir/ctrlc.out")"
  echo "the title shown and left by Alt+Q ($(wc -l <"$dir/trace") frames); Ctrl-C ended the game with status 130"
else
  echo "xvfb-run or xdotool is missing: the windowed runs are skipped"
fi

if [ -n "$skytests" ]; then
  step "the test program"
  # Not here: the data generator's tests (it runs natively only).
  (cd "$(dirname "$skytests")" && SDL_VIDEODRIVER=dummy timeout 900 wine "$skytests" --gtest_brief=1 \
    --gtest_filter='-*.GeneratorIsDeterministic:Icons.*:DataHashes.*' >"$dir/tests.log" 2>&1) ||
    fail "skytests.exe: $(tail -n 60 "$dir/tests.log")"
  tr -d '\r' <"$dir/tests.log" | tail -n 3
fi
echo "the Windows build under Wine: all checks passed"
