// The song compiler and the speaker's step player.
#include "sound/song.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {

// Turns song text into 8-byte records and steps the speaker through them. CompileSong cuts the
// text into lines, CompileLine collects a line's notes in an array where later characters can
// still amend the last one, and the frequencies are worked out when the records are written.
// Tempo, octave, length and articulation live in the caller's SongCompilerState and so outlast a
// line. SongPlayer reads each record as two steps, the tone and the gap after it; Start must come
// before Tick, and both leave the choice of step to Enter.
struct NoteRecord {
    int note;
    uint16_t soundTime;
    uint16_t silenceTime;
};

constexpr int kMaxLineRecords = kSongLineWindow;  // at most one record per character

uint16_t Saturate16(uint32_t v) { return static_cast<uint16_t>(std::min<uint32_t>(v, 0xFFFF)); }

// Splits a total length by the articulation into its sound and silence parts.
void Split(const SongCompilerState& st, uint32_t total, uint16_t& sound, uint16_t& silence) {
    // With articulation 7, a total of 500 gives 500 * 7 / 8 = 437 ms of sound and 63 ms of
    // silence; the rounding loss goes to the silence, so the sum is kept.
    uint32_t s = total * st.articulation / 8;
    sound = Saturate16(s);
    silence = Saturate16(total - s);
}

uint32_t LengthTime(const SongCompilerState& st, uint32_t length) {
    // The clamp also keeps a missing number, read as 0, from dividing by zero: it counts as a
    // whole note.
    return st.wholeTime / std::clamp<uint32_t>(length, 1, 64);
}

void Resplit(SongCompilerState& st) {
    // The total is taken before either part is overwritten, as the arguments are passed by value.
    Split(st, uint32_t{st.soundTime} + st.silenceTime, st.soundTime, st.silenceTime);
}

// Compiles one line (already cut at its ";") into records; returns their count.
int CompileLine(SongCompilerState& st, const uint8_t* s, size_t n, NoteRecord* rec) {
    // Octaves run from C = 1 to B = 12, which leaves 0 free for silence. "O3" sets the base to 36,
    // so its A is note 46, 440 Hz.
    static constexpr int kSemitone[7] = {10, 12, 1, 3, 5, 6, 8};  // A..G
    int count = 0;
    // Null until the line's first note, so an accidental, length or dot at the start of a line is
    // ignored and cannot reach back to the line before.
    NoteRecord* last = nullptr;
    size_t i = 0;
    // Reads the digits at i; false when there are none. Saturates.
    auto number = [&](uint32_t& v) {
        v = 0;
        bool any = false;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            // The cap keeps the multiplication from overflowing and lies above every limit the
            // callers clamp to.
            v = std::min<uint32_t>(v * 10 + (s[i] - '0'), 100000);
            ++i;
            any = true;
        }
        return any;
    };
    auto add = [&](int note, uint16_t sound, uint16_t silence) {
        rec[count] = {note, sound, silence};
        last = &rec[count++];
    };
    while (i < n) {
        uint8_t c = s[i++];
        if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
        uint32_t v;
        if (c >= 'A' && c <= 'G') {
            add(kSemitone[c - 'A'] + st.octaveBase, st.soundTime, st.silenceTime);
        } else if (c == '#' || c == '+') {
            if (last) ++last->note;
        } else if (c == '-') {
            if (last) --last->note;
        } else if (c >= '0' && c <= '9') {
            // Steps back so that number() sees the first digit too.
            --i;
            number(v);
            if (last) Split(st, LengthTime(st, v), last->soundTime, last->silenceTime);
        } else if (c == '.') {
            // Only the sound grows, the gap stays: 437 becomes 437 + 218 = 655. A second dot works
            // on the lengthened value.
            if (last) last->soundTime = Saturate16(last->soundTime + last->soundTime / 2u);
        } else if (c == 'P') {
            add(0, st.soundTime, 0);  // a number after it is its length, as for a note
        } else if (c == 'N') {
            number(v);
            add(static_cast<int>(std::min<uint32_t>(v, 120)), st.soundTime, st.silenceTime);
        } else if (c == 'O') {
            // One character: its distance from "0", anything past 9 (blanks,
            // letters, the end of the line) giving 9.
            uint8_t d = i < n ? static_cast<uint8_t>(s[i++] - '0') : 0xFF;
            st.octaveBase = 12 * std::min<int>(d, 9);
        } else if (c == '>') {
            st.octaveBase = std::min(st.octaveBase + 12, 108);
        } else if (c == '<') {
            st.octaveBase = std::max(st.octaveBase - 12, 0);
        } else if (c == 'L') {
            number(v);
            Split(st, LengthTime(st, v), st.soundTime, st.silenceTime);
        } else if (c == 'T') {
            number(v);
            // Divides before multiplying: T120 gives 500 * 4 = 2000. The range 30 to 255 keeps the
            // result within 940 to 8000. Resplit leaves the present total alone, so the new tempo
            // is felt from the next length given.
            st.wholeTime = static_cast<uint16_t>(60000 / std::clamp<uint32_t>(v, 30, 255) * 4);
            Resplit(st);
        } else if (c == 'M' && i < n) {
            // Only looked at, not yet consumed: a letter that is no mode is left for the next
            // round, so "MA" still plays an A.
            uint8_t m = s[i];
            if (m >= 'a' && m <= 'z') m = static_cast<uint8_t>(m - 'a' + 'A');
            if (m == 'N' || m == 'L' || m == 'S') {
                st.articulation = m == 'N' ? 7 : m == 'L' ? 8 : 6;
                Resplit(st);
                ++i;
            } else if (m == 'F' || m == 'B') {
                st.foreground = m == 'B';
                ++i;
            }
        }
    }
    return count;
}

void Put16(uint8_t* p, uint16_t v) {
    // Low byte first, the order in which StepFrequency and StepTime read it back.
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

uint16_t NoteFrequency(int n) {
    if (n <= 0) return 0;
    double f = std::round(440.0 * std::pow(2.0, (n - 46) / 12.0));
    // Sharps piled on a high note can pass the 16-bit range, and the cast needs a value that fits.
    return static_cast<uint16_t>(std::min(f, 65535.0));
}

// The number of records depends on the text alone, not on st, so a counting pass gives the size
// that a later writing pass needs. Both passes advance st.
int32_t CompileSong(SongCompilerState& st, const uint8_t* text, size_t size, uint8_t* out,
                    size_t capacity) {
    const uint8_t* eot = std::find(text, text + size, 0x1A);  // Ctrl-Z ends the text
    size_t end = static_cast<size_t>(eot - text);
    size_t pos = 0, written = 0;
    NoteRecord rec[kMaxLineRecords];
    while (pos < end) {
        size_t window = std::min<size_t>(end - pos, kSongLineWindow);
        // The carriage return is sought at offsets 0 to 126; a longer line passes only if the text
        // ends within the window.
        size_t cr = 0;
        while (cr < window && cr < kSongLineWindow - 1 && text[pos + cr] != '\r') ++cr;
        size_t length, next;
        if (cr < window && cr < kSongLineWindow - 1) {
            length = cr;
            next = pos + cr + 1;
            if (next < end && text[next] == '\n') ++next;
        } else if (end - pos <= kSongLineWindow) {
            length = end - pos;  // the last line, ended by the text's end
            next = end;
        } else {
            return -1;
        }
        const uint8_t* line = text + pos;
        length = static_cast<size_t>(std::find(line, line + length, ';') - line);
        int count = CompileLine(st, line, length, rec);
        // Tested for the whole line before any of it is written; records of earlier lines stay in
        // the buffer on failure.
        if (out && written + count * size_t{kNoteRecordSize} > capacity) return -1;
        for (int k = 0; k < count; ++k, written += kNoteRecordSize) {
            if (!out) continue;
            // An A in octave 4 with the starting lengths becomes 880, 450, 0, 50: a tone step and
            // a silent step.
            Put16(out + written, NoteFrequency(rec[k].note));
            Put16(out + written + 2, rec[k].soundTime);
            Put16(out + written + 4, 0);
            Put16(out + written + 6, rec[k].silenceTime);
        }
        pos = next;
    }
    return static_cast<int32_t>(written);
}

// ---- the player ----

uint16_t SongPlayer::StepFrequency(uint32_t i) const {
    return static_cast<uint16_t>(steps_[4 * i] | steps_[4 * i + 1] << 8);
}
uint16_t SongPlayer::StepTime(uint32_t i) const {
    return static_cast<uint16_t>(steps_[4 * i + 2] | steps_[4 * i + 3] << 8);
}

// Keeps the pointer without copying, so the steps must stay in place while the song plays.
// Playing() may already be false on return if there is nothing to play.
void SongPlayer::Start(const uint8_t* steps, uint32_t bytes, uint16_t repeat) {
    steps_ = steps;
    count_ = bytes / 4;
    index_ = 0;
    forever_ = repeat == 0;
    repeatLeft_ = repeat;
    playing_ = true;
    Enter();
}

// Legato notes have a gap of 0 ms; skipping such steps saves them the full tick that every entered
// step lasts.
bool SongPlayer::Enter() {
    bool wrapped = false;
    for (;;) {
        while (index_ < count_ && StepFrequency(index_) == 0 && StepTime(index_) == 0) ++index_;
        if (index_ < count_) break;
        // After the last step: the repeats. A song without a single step
        // that takes time ends here rather than loop on nothing.
        if (!forever_ && --repeatLeft_ == 0) playing_ = false;
        if (wrapped) playing_ = false;
        if (!playing_) {
            frequency_ = 0;
            return false;
        }
        wrapped = true;
        index_ = 0;
    }
    frequency_ = StepFrequency(index_);
    remaining_ = StepTime(index_);
    return true;
}

// Time overrun is dropped, not carried into the next step: 450 ms takes nine ticks, 495 ms, and a
// 50 ms gap takes one.
void SongPlayer::Tick() {
    if (!playing_) return;
    remaining_ -= kTickMs;
    if (remaining_ > 0) return;
    ++index_;
    Enter();
}

void SongPlayer::Restart() {
    if (playing_ && index_ < count_) remaining_ = StepTime(index_);
}

}  // namespace sky
