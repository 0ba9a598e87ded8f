// The recording file (--record, --replay, --timedemo): everything the machine
// gave the game during one run, as a stream of events, with the checksum of
// every presented frame. docs/recording.md describes the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace sky {

constexpr uint16_t kRecordingVersion = 2;

// The most bytes of events a recording holds.
constexpr uint32_t kMaxRecordingEventBytes = 256u << 20;

// The career files a recording carries: it may name no other.
constexpr const char* kCareerFiles[] = {"pilots.lst", "scores.lst", "items.dta"};
bool IsCareerFile(const std::string& name);

// How many events (repeats unfolded) a recording of this many frames may
// hold: a few per frame, a fixed allowance for waits without frames (a dialog
// waiting for a key), and a ceiling, so that no small file can keep a replay
// busy for long. A longer run is recorded up to there.
uint64_t RecordingEventLimit(uint64_t frames);

// One event kind for each kind of answer the game gets from the machine, and
// a few that mark the run. The numbers are the file's.
enum class RecEvent : uint8_t {
    Key = 1,           // ReadConsoleKey: the byte, or -1 for none waiting
    Time,              // GetTime: hour, minute, second, hundredths
    MouseState,        // x, y, buttons
    MousePresses,      // the button asked about, the count
    MouseMotion,       // dx, dy
    MouseSensitivity,  // horizontal, vertical, double speed
    MouseReset,        // the reset's answer
    MouseInstalled,    // the driver check: 0 or 1
    Joystick,          // x, y
    Switches,          // the switch byte
    Adapter,           // what the video BIOS answered
    VideoMode,         // the mode asked for, 1 when it was entered
    ConsoleKeyWait,    // WaitConsoleKey returned
    Kit,               // a sound kit call: which, a digest of its arguments, its result
    Frame,             // a presented frame: the checksum of its picture
    Closed,            // the call threw WindowClosed with this exit status
    Landmark,          // the game entered a screen (its name)
    Shot,              // a screenshot was saved under this name
    Repeat,            // the event before, this many more times
};
constexpr int kRecEventKinds = static_cast<int>(RecEvent::Repeat);

struct Event {
    RecEvent kind = RecEvent::Key;
    // The fields in order, each as the unsigned bits of its width in the file.
    uint64_t v[4] = {};
    std::string text;  // Landmark and Shot
};

// What the game asked for, in words, for the replay's messages.
const char* DescribeEvent(RecEvent kind);

// A career file as it was when the recording started.
struct SavedFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

struct Recording {
    std::string program;      // the version of the program that recorded it
    bool kit = false;         // the machine had a sound kit
    TimeOfDay start;          // the machine's clock when the run began
    std::string commandTail;  // the DOS switches of the run
    std::vector<SavedFile> files;
    uint32_t frames = 0;          // presented frames
    std::vector<uint8_t> events;  // the encoded event stream
    bool complete = true;         // false: it ends early (the recording run was killed)
};

// Checks every byte: false with a one-line reason for a foreign, truncated or
// damaged file, one of a newer format, one that names a file other than the
// career files or unfolds to more events than its frames allow. A file that
// was being written when its run was killed is accepted up to its last whole
// chunk, with `complete` false. Never reads outside the data.
bool ParseRecording(const uint8_t* data, size_t size, Recording& out, std::string& error);
// The whole file (without its end when `r.complete` is false).
std::vector<uint8_t> SerializeRecording(const Recording& r);
// Makes every checksum of a recording's bytes right for what they hold (for
// the fuzz targets, whose changes would otherwise never get past them).
void RepairChecksums(std::vector<uint8_t>& bytes);
bool LoadRecording(const std::filesystem::path& path, Recording& out, std::string& error);

// The pieces of a recording written as it goes: the header, then the events
// in chunks, then the end. Each piece ends with the checksum of every byte of
// the file before it, so that a file cut anywhere is good up to its last
// whole chunk.
class RecordingStream {
public:
    std::vector<uint8_t> Header(const Recording& r);
    std::vector<uint8_t> Chunk(const std::vector<uint8_t>& events, uint32_t frames);
    std::vector<uint8_t> End(uint32_t frames);

private:
    // Appends the checksum of the file up to here (the piece from `from` on is new).
    void Seal(std::vector<uint8_t>& piece, size_t from);
    uint32_t crc_ = 0;
};

// Appends events, folding a run of identical ones into one Repeat.
class EventWriter {
public:
    void Put(const Event& e);
    // Writes out a pending repeat and gives the stream.
    std::vector<uint8_t>& Finish();
    // Writes out a pending repeat and gives the events since the last Take;
    // the next event may still repeat the last one given.
    std::vector<uint8_t> Take();
    uint32_t Frames() const { return frames_; }
    // Every event put, repeats unfolded.
    uint64_t Events() const { return events_; }
    // The bytes not taken yet.
    size_t Pending() const { return bytes_.size(); }

private:
    void FlushRepeat();
    std::vector<uint8_t> bytes_, last_, scratch_;
    uint32_t repeats_ = 0, frames_ = 0;
    uint64_t events_ = 0;
};

// Reads the events of a stream ParseRecording has accepted, repeats unfolded.
class EventReader {
public:
    explicit EventReader(const std::vector<uint8_t>& events) : p_(events.data()), end_(events.data() + events.size()) {}
    // False at the end of the stream.
    bool Next(Event& e);

private:
    const uint8_t* p_;
    const uint8_t* end_;
    Event last_;
    uint64_t repeats_ = 0;
};

// CRC-32 (the zip and PNG one): the file's last four bytes hold it of all before.
// FNV-1a, 64 bits: the checksum of a frame's picture and of call arguments.
uint64_t Fnv64(const void* data, size_t size, uint64_t hash = 0xcbf29ce484222325ull);

}  // namespace sky
