# Checks shared by the install tests: the installed game run from a folder of
# its own, and the desktop files under the validators. Sourced; needs BUILD
# (the build tree) and TMP (a scratch folder).

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The installed game at $1 and its skytool at $2, run from a folder of their
# own: the game's main menu must come out exactly as the build tree's game
# draws it, and skytool must find the installed palette. The game's data
# folder, $3, is then taken away: the game must say it looked there.
check_installed_game() {
    local game="$1" skytool="$2" data="$3"
    local work="$TMP/elsewhere"
    mkdir -p "$work/shots" "$work/expected"
    printf 'frames 1\nkey n\nframes 30\nkey space\nframes 40\nshot menu\n' >"$work/menu.txt"
    (cd "$work" && env -u SKYMENAGERIE_DATA "$game" --headless --script menu.txt --save-dir save --shots shots) ||
        fail "the installed game exited with status $?"
    env -u SKYMENAGERIE_DATA "$BUILD/skymenagerie" --headless --script "$work/menu.txt" \
        --save-dir "$work/expected" --shots "$work/expected" || fail "the build tree's game failed"
    cmp -s "$work/shots/menu.png" "$work/expected/menu.png" ||
        fail "the installed game's main menu differs from the build tree's"

    (cd "$work" && env -u SKYMENAGERIE_DATA "$skytool" sheet PlayerPlaneBank sheet.png) ||
        fail "the installed skytool cannot draw a bank"

    mv "$data" "$data.away"
    local status=0
    (cd "$work" && env -u SKYMENAGERIE_DATA "$game" --headless --script menu.txt --save-dir save \
        2>"$work/err.txt") || status=$?
    mv "$data.away" "$data"
    [ "$status" -eq 1 ] || fail "without its data the game exited with status $status, not 1"
    grep -qF "  $data" "$work/err.txt" || fail "the game did not look in $data: $(cat "$work/err.txt")"
}

# The menu entry, the store metadata, the icons and the manual pages under
# the share folder $1, each under its validator.
check_desktop_files() {
    local share="$1" out
    for tool in desktop-file-validate appstreamcli man; do
        command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh --test installs it)"
    done
    out="$(desktop-file-validate "$share/applications/skymenagerie.desktop" 2>&1)" ||
        fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    local metainfo=("$share"/metainfo/*.metainfo.xml)
    [ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "no single metainfo file in $share/metainfo"
    out="$(appstreamcli validate --no-net --no-color "${metainfo[0]}" 2>&1)" || fail "appstreamcli: $out"
    # The entry starts the installed program with the installed icon, and the
    # metadata names the entry.
    grep -qx 'Exec=skymenagerie' "$share/applications/skymenagerie.desktop" || fail "the entry does not run skymenagerie"
    grep -qx 'Icon=skymenagerie' "$share/applications/skymenagerie.desktop" || fail "the entry's icon is not skymenagerie"
    grep -qF '<launchable type="desktop-id">skymenagerie.desktop</launchable>' "${metainfo[0]}" ||
        fail "the metadata does not name skymenagerie.desktop"
    for size in 16 22 24 32 48 64 128 256; do
        local icon="$share/icons/hicolor/${size}x${size}/apps/skymenagerie.png"
        [ -f "$icon" ] || fail "no icon $icon"
        # The PNG header's width and height, big-endian at bytes 16 and 20.
        local wh
        wh="$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')"
        [ "$wh" = "$(printf '%08x%08x' "$size" "$size")" ] || fail "$icon is not $size x $size"
    done
    for page in man6/skymenagerie.6.gz man1/skytool.1.gz; do
        [ -f "$share/man/$page" ] || fail "no manual page $share/man/$page"
        out="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/$page" 2>&1 >/dev/null)" ||
            fail "man $page: $out"
        [ -z "$out" ] || fail "man --warnings $page: $out"
    done
}
