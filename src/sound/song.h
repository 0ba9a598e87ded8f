// The song language: plain-text lines of notes compiled into NoteRecords
// (frequency, sound ms, 0, silence ms), and the speaker's player that steps
// a compiled song by the 55 ms clock tick.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sky {

constexpr int kNoteRecordSize = 8;
constexpr int kSongLineWindow = 128;  // a line and its carriage return must fit in this
constexpr int kTickMs = 55;

// Carried from line to line and from one compilation to the next for the
// whole run; these start values hold only for the first song compiled.
struct SongCompilerState {
    int octaveBase = 48;
    uint16_t soundTime = 450;
    uint16_t silenceTime = 50;
    uint16_t wholeTime = 2000;
    uint8_t articulation = 7;
    uint8_t foreground = 0;
};

// Hz of note n: 440 x 2^((n - 46) / 12), rounded; 0 (and below) is silence.
uint16_t NoteFrequency(int n);

// Compiles a song text. Without a buffer (out == nullptr) only counts; with
// one, writes the records and fails rather than pass `capacity`. Returns the
// compiled size in bytes, or -1 when a line is too long or the buffer too small.
int32_t CompileSong(SongCompilerState& st, const uint8_t* text, size_t size, uint8_t* out,
                    size_t capacity);

// Plays a compiled song as 4-byte steps (frequency, ms), one tick at a time.
class SongPlayer {
public:
    // repeat: 0 = until stopped, n = n plays.
    void Start(const uint8_t* steps, uint32_t bytes, uint16_t repeat);
    void Stop() { playing_ = false; }
    // One 55 ms tick.
    void Tick();
    // After a pause: the step that was sounding starts afresh.
    void Restart();
    bool Playing() const { return playing_; }
    // The tone now sounding, 0 for silence (or when not playing).
    uint16_t Frequency() const { return playing_ ? frequency_ : 0; }
    uint32_t BytesAhead() const { return playing_ ? (count_ - index_) * 4 : 0; }

private:
    uint16_t StepFrequency(uint32_t i) const;
    uint16_t StepTime(uint32_t i) const;
    // Enters step index_ or the first later one that is not an empty silence,
    // wrapping to the first step for the repeats; false when the song ended.
    bool Enter();

    const uint8_t* steps_ = nullptr;
    uint32_t count_ = 0;
    uint32_t index_ = 0;
    int32_t remaining_ = 0;
    uint16_t frequency_ = 0;
    uint16_t repeatLeft_ = 0;
    bool forever_ = false;
    bool playing_ = false;
};

}  // namespace sky
