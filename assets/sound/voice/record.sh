#!/usr/bin/env bash
# Records the spoken lines of the sound library once, with espeak-ng and sox:
# a pompous British officer (Received Pronunciation, slow, low, with a wide
# swing of pitch), band-limited and compressed like a gramophone record, as
# 8-bit unsigned mono raw samples at 8000 Hz (<name>.ub). The build packs
# these files; it never runs this script.
#   apt-get install espeak-ng sox; then run from anywhere.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

VOICE=en-gb-x-rp+m3

say() {  # name speed pitch ssml-text
    local name=$1 speed=$2 pitch=$3 text=$4
    espeak-ng -v "$VOICE" -s "$speed" -p "$pitch" -a 180 -g 2 -m -w "$tmp/$name.wav" "<speak>$text</speak>"
    # Trim the silences, keep the speech band, squeeze the dynamics, leave a
    # short tail and normalise just under full scale.
    sox "$tmp/$name.wav" -r 8000 -c 1 -b 8 -e unsigned-integer -t raw "$name.ub" vol 0.5 \
        silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse \
        highpass 220 lowpass 3200 compand 0.02,0.25 -60,-60,-30,-14,0,-6 -4 \
        pad 0 0.08 norm -1 dither -s
}

say mission  135 38 'You <emphasis>didn'"'"'t</emphasis> complete the mission!'
say chinup   140 48 'Keep your chin up, <prosody pitch="+30%">lad!</prosody>'
say awfulpk  135 40 'Really, old chap, that was <prosody pitch="+40%" rate="-15%">bloody awful!</prosody>'
say accomp   130 42 'Mission <prosody pitch="+25%">accomplished!</prosody>'
say fruit    150 50 '<prosody pitch="+20%">Top hole,</prosody> old fruit!'
say careful  130 36 'I <prosody pitch="+30%">rather</prosody> think you should be <prosody rate="-25%">more careful.</prosody>'
say kandc    125 34 'King and country <prosody pitch="+30%" rate="-20%">salute you!</prosody>'

for f in *.ub; do printf '%-12s %6d bytes  %.2f s\n' "$f" "$(stat -c %s "$f")" "$(echo "$(stat -c %s "$f") / 8000" | bc -l)"; done
