/*
 * Turns a run's events into bytes and back, and wraps them in a file whose checksums are chained.
 * When writing, EventWriter encodes and folds events, and RecordingStream frames the resulting
 * bytes as header, chunks and end; these must be produced in file order because one running
 * checksum links them. When reading, LoadRecording fetches the bytes and ParseRecording checks the
 * header, then the events, before it accepts the stream. EventReader relies on that check and
 * unfolds the repeats. Layout drives both Encode and Decode, so a change to it changes the format
 * in both directions.
 */
#include "host/recording_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "host/crc32.h"
#include "platform/files.h"

namespace sky {
namespace {

constexpr uint8_t kMagic[8] = {'S', 'K', 'Y', 'M', 'R', 'E', 'C', 0x1A};
constexpr uint16_t kFlagKit = 1;
// PutHeaderFields leaves out files beyond this count, and ReadHeader refuses a larger one.
constexpr size_t kMaxFiles = 8;
constexpr uint32_t kMaxFileBytes = 1u << 20;
constexpr uint32_t kMaxEventBytes = kMaxRecordingEventBytes;
// 256 MiB of events plus 16 MiB for the header, the career files and the 16 bytes that frame each
// chunk.
constexpr size_t kMaxRecordingBytes = kMaxEventBytes + (16u << 20);
constexpr uint64_t kMaxEvents = 1ull << 28;
constexpr uint64_t kEventsPerFrame = 1024;
constexpr uint64_t kEventsBesideFrames = 1ull << 24;

// The fields of each event kind: b 8 bits, w 16, d 32, q 64, s a string of
// at most 255 bytes after its length byte.
const char* Layout(RecEvent kind) {
    switch (kind) {
        case RecEvent::Key: return "w";
        case RecEvent::Time: return "bbbb";
        case RecEvent::MouseState: return "www";
        case RecEvent::MousePresses: return "bw";
        case RecEvent::MouseMotion: return "ww";
        case RecEvent::MouseSensitivity: return "www";
        case RecEvent::MouseReset: return "d";
        case RecEvent::MouseInstalled: return "b";
        case RecEvent::Joystick: return "ww";
        case RecEvent::Switches: return "b";
        case RecEvent::Adapter: return "b";
        case RecEvent::VideoMode: return "bb";
        // No fields: the event is its kind byte alone.
        case RecEvent::ConsoleKeyWait: return "";
        case RecEvent::Kit: return "bdd";
        case RecEvent::Frame: return "q";
        case RecEvent::Closed: return "d";
        case RecEvent::Landmark: return "s";
        case RecEvent::Shot: return "s";
        case RecEvent::Repeat: return "d";
    }
    // Reached only for a number outside the enumeration. The loops in Encode and Decode
    // dereference the result, so Decode checks the number before it asks.
    return nullptr;
}

// Marks and repeats are never folded into a repeat.
bool Repeatable(RecEvent kind) {
    // The writer and the checker both use this rule: EventWriter::Put forgets the last event after
    // one of these kinds, and EventCheck refuses a Repeat that follows one.
    return kind != RecEvent::Landmark && kind != RecEvent::Shot && kind != RecEvent::Closed && kind != RecEvent::Repeat;
}

// The values the machine's interface promises the game.
bool InRange(const Event& e) {
    switch (e.kind) {
        // 0xFFFF is -1 in the field's 16 bits.
        case RecEvent::Key: return e.v[0] == 0xFFFF || e.v[0] <= 0xFF;
        case RecEvent::Time: return e.v[0] < 24 && e.v[1] < 60 && e.v[2] < 60 && e.v[3] < 100;
        // The driver keeps the pointer within the ranges the game set, all on the screen.
        case RecEvent::MouseState: return e.v[0] < kScreenW && e.v[1] < kScreenH;
        case RecEvent::MouseSensitivity:
            return e.v[0] >= 1 && e.v[0] <= 100 && e.v[1] >= 1 && e.v[1] <= 100 && e.v[2] >= 1 && e.v[2] <= 100;
        case RecEvent::MouseInstalled: return e.v[0] <= 1;
        case RecEvent::Joystick: return e.v[0] <= 255 && e.v[1] <= 255;
        case RecEvent::Adapter: return e.v[0] <= 2;
        // Only the second field is bounded; any mode number passes.
        case RecEvent::VideoMode: return e.v[1] <= 1;
        // EventReader::Next subtracts one from the count, so a zero would wrap to an almost
        // endless repeat.
        case RecEvent::Repeat: return e.v[0] >= 1;
        default: return true;
    }
}

// Low byte first, and bits above the width are dropped: 0x1234 in two bytes becomes 34 12.
void PutLe(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutString(std::vector<uint8_t>& out, const std::string& s) {
    // The length must fit its one byte, so a string of 300 bytes is cut to its first 255.
    size_t n = std::min<size_t>(s.size(), 255);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

// Writes the kind byte, then the fields in layout order, where the nth letter takes v[n]. The time
// 13:05:09.50 becomes 02 0D 05 09 32. The kind must be one that Layout knows.
void Encode(const Event& e, std::vector<uint8_t>& out) {
    out.push_back(static_cast<uint8_t>(e.kind));
    int field = 0;
    for (const char* f = Layout(e.kind); *f; ++f, ++field) {
        switch (*f) {
            case 'b': PutLe(out, e.v[field], 1); break;
            case 'w': PutLe(out, e.v[field], 2); break;
            case 'd': PutLe(out, e.v[field], 4); break;
            case 'q': PutLe(out, e.v[field], 8); break;
            case 's': PutString(out, e.text); break;
        }
    }
}

// Reads little-endian fields with bounds checks; once short, stays short.
class Bytes {
public:
    Bytes(const uint8_t* p, const uint8_t* end) : p_(p), end_(end) {}
    bool Short() const { return short_; }
    size_t Left() const { return static_cast<size_t>(end_ - p_); }
    const uint8_t* At() const { return p_; }
    uint64_t Le(int bytes) {
        // A failed read gives 0 and marks the reader short for good, so callers can read several
        // fields in a row and test Short() once before they use them.
        if (short_ || Left() < static_cast<size_t>(bytes)) {
            short_ = true;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= uint64_t{p_[i]} << (8 * i);
        p_ += bytes;
        return v;
    }
    // Hands out a pointer into the caller's buffer, not a copy, so it lasts only as long as that
    // buffer. On failure `start` is left as it was.
    bool Take(size_t n, const uint8_t*& start) {
        if (short_ || Left() < n) {
            short_ = true;
            return false;
        }
        start = p_;
        p_ += n;
        return true;
    }
    std::string String() {
        size_t n = Le(1);
        const uint8_t* s = nullptr;
        // When the length byte itself is missing, n is 0 but the reader is already short, so this
        // still fails.
        if (!Take(n, s)) return {};
        return std::string(reinterpret_cast<const char*>(s), n);
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
    bool short_ = false;
};

enum class Decoded { Ok, End, Bad };

// End means the bytes stopped exactly between two events; an event cut off in its middle is Bad.
Decoded Decode(Bytes& in, Event& e) {
    if (in.Left() == 0) return Decoded::End;
    e.kind = static_cast<RecEvent>(in.Le(1));
    const int k = static_cast<int>(e.kind);
    // Must come before Layout, which has no string for numbers outside 1 to 19.
    if (k < 1 || k > kRecEventKinds) return Decoded::Bad;
    int field = 0;
    e.text.clear();
    // Callers reuse one Event, so values of the event before must not show through in fields this
    // kind lacks.
    std::fill(std::begin(e.v), std::end(e.v), 0);
    for (const char* f = Layout(e.kind); *f; ++f, ++field) {
        switch (*f) {
            case 'b': e.v[field] = in.Le(1); break;
            case 'w': e.v[field] = in.Le(2); break;
            case 'd': e.v[field] = in.Le(4); break;
            case 'q': e.v[field] = in.Le(8); break;
            case 's': e.text = in.String(); break;
        }
    }
    return in.Short() || !InRange(e) ? Decoded::Bad : Decoded::Ok;
}

// A name from the file, fit for a one-line message.
std::string Printable(const std::string& name) {
    std::string out;
    // Control characters and bytes from 0x7F up become '?', so a line break in a name cannot split
    // the message.
    for (unsigned char c : name) out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    return "\"" + out + "\"";
}

void PutHeaderFields(std::vector<uint8_t>& out, const Recording& r) {
    // Replaces whatever `out` held. The checksum is not added here; RecordingStream::Header seals
    // these bytes.
    out.assign(kMagic, kMagic + sizeof kMagic);
    PutLe(out, kRecordingVersion, 2);
    PutLe(out, r.kit ? kFlagKit : 0, 2);
    PutString(out, r.program);
    out.push_back(r.start.hour);
    out.push_back(r.start.minute);
    out.push_back(r.start.second);
    out.push_back(r.start.hundredths);
    PutString(out, r.commandTail);
    // The count and the loop below use the same cap, so the reader finds as many files as it is
    // told of.
    out.push_back(static_cast<uint8_t>(std::min(r.files.size(), kMaxFiles)));
    for (size_t i = 0; i < r.files.size() && i < kMaxFiles; ++i) {
        PutString(out, r.files[i].name);
        PutLe(out, r.files[i].bytes.size(), 4);
        out.insert(out.end(), r.files[i].bytes.begin(), r.files[i].bytes.end());
    }
}

// Reads the header up to the end of the career files; false with `error`
// set for a bad one (a short one leaves `in` short).
bool ReadHeader(Bytes& in, const uint8_t* data, size_t size, Recording& out, uint16_t& version, std::string& error) {
    // Compares at `data` because callers start `in` just past these eight bytes.
    if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
        error = "not a Sky Menagerie recording";
        return false;
    }
    version = static_cast<uint16_t>(in.Le(2));
    const auto flags = static_cast<uint16_t>(in.Le(2));
    // Tested before the flags, so that a newer format with flags unknown here is reported as
    // newer, not as damaged.
    if (!in.Short() && version > kRecordingVersion) {
        error = "a recording of format " + std::to_string(version) + ", newer than this program reads (" +
                std::to_string(kRecordingVersion) + ")";
        return false;
    }
    if (!in.Short() && (version == 0 || (flags & ~kFlagKit) != 0)) {
        error = "damaged: a bad header";
        return false;
    }
    out.kit = flags & kFlagKit;
    out.program = in.String();
    out.start.hour = static_cast<uint8_t>(in.Le(1));
    out.start.minute = static_cast<uint8_t>(in.Le(1));
    out.start.second = static_cast<uint8_t>(in.Le(1));
    out.start.hundredths = static_cast<uint8_t>(in.Le(1));
    out.commandTail = in.String();
    const size_t files = in.Le(1);
    if (!in.Short() && files > kMaxFiles) {
        error = "damaged: too many career files";
        return false;
    }
    for (size_t i = 0; i < files && !in.Short(); ++i) {
        SavedFile f;
        f.name = in.String();
        const auto n = static_cast<uint32_t>(in.Le(4));
        const uint8_t* bytes = nullptr;
        // Stops before the name is judged: a name cut off by the end of the data should count as
        // truncation, which the caller reports.
        if (in.Short()) break;
        // A replay writes these files: only the career files, each once.
        if (!IsCareerFile(f.name)) {
            error = "refused: it names the file " + Printable(f.name) + ", which is not a career file";
            return false;
        }
        if (std::any_of(out.files.begin(), out.files.end(), [&](const SavedFile& g) { return g.name == f.name; })) {
            error = "damaged: it holds " + f.name + " twice";
            return false;
        }
        if (n > kMaxFileBytes) {
            error = "damaged: a bad career file";
            return false;
        }
        // If the contents run out, the file is kept empty, but `in` is now short and the caller
        // turns the recording down.
        if (in.Take(n, bytes)) f.bytes.assign(bytes, bytes + n);
        out.files.push_back(std::move(f));
    }
    return true;
}

// Checks events piece by piece, as they follow each other in the file: known
// kinds with their whole fields, each repeat after an event it can repeat;
// counts the frames and the events the repeats unfold to.
struct EventCheck {
    // This state outlives one Check call, so a chunk may open with a Repeat of the last event of
    // the chunk before, as EventWriter::Take can produce. At the very start there is nothing to
    // repeat, hence false.
    bool canRepeat = false, lastFrame = false;
    uint64_t frames = 0, unfolded = 0;

    bool Check(const uint8_t* p, size_t n, const uint8_t* data, std::string& error) {
        // The reader ends with the piece, so an event may not straddle two chunks.
        Bytes ev(p, p + n);
        Event e;
        for (Decoded d; (d = Decode(ev, e)) != Decoded::End;) {
            if (d == Decoded::Bad || (e.kind == RecEvent::Repeat && !canRepeat)) {
                // The byte named is where the reader stopped, which can lie after the start of the
                // bad event.
                error = "damaged: a bad event at byte " + std::to_string(ev.At() - data);
                return false;
            }
            if (e.kind == RecEvent::Repeat) {
                // A repeat of a frame counts as frames too: Frame followed by Repeat 59 makes 60.
                // canRepeat and lastFrame stay as they are, so another Repeat may follow and means
                // the same event.
                frames += lastFrame ? e.v[0] : 0;
                unfolded += e.v[0];
            } else {
                canRepeat = Repeatable(e.kind);
                lastFrame = e.kind == RecEvent::Frame;
                frames += lastFrame;
                ++unfolded;
            }
        }
        return true;
    }
};

// `counted` stays 64 bits wide, so repeats that add up past 32 bits cannot wrap round to the
// stored number.
bool FramesMatch(uint64_t counted, uint64_t said, const char* where, std::string& error) {
    if (counted == said) return true;
    error = "damaged: it holds " + std::to_string(counted) + " frames where " + where + " says " + std::to_string(said);
    return false;
}

// The events of a format 1 file: one block, the checksum at the end.
bool ReadWholeEvents(Bytes& in, const uint8_t* data, Recording& out, EventCheck& check, std::string& error) {
    out.frames = static_cast<uint32_t>(in.Le(4));
    const auto eventBytes = static_cast<uint32_t>(in.Le(4));
    const uint8_t* events = nullptr;
    if (!in.Short() && eventBytes > kMaxEventBytes) {
        error = "damaged: the events are too long";
        return false;
    }
    // The result can be ignored: a failure leaves `in` short, which is tested below before
    // `events` is used.
    in.Take(eventBytes, events);
    const size_t crcAt = static_cast<size_t>(in.At() - data);
    const auto crc = static_cast<uint32_t>(in.Le(4));
    if (in.Short()) {
        error = "truncated";
        return false;
    }
    if (in.Left() != 0) {
        error = "damaged: bytes after its end";
        return false;
    }
    // Runs ahead of the checksum test, so a bad event is reported with its position and not just
    // as a mismatch.
    if (!check.Check(events, eventBytes, data, error) || !FramesMatch(check.frames, out.frames, "its header", error))
        return false;
    if (Crc32(data, crcAt) != crc) {
        error = "damaged: its checksum does not match";
        return false;
    }
    out.events.assign(events, events + eventBytes);
    return true;
}

// The events of a format 2 file: chunks after the header's checksum, each a
// size and a frame count sealed by the checksum of all before them, then the
// events sealed the same way; then the end, a chunk of no events. A file that
// stops before its end (the recording run was killed) holds its whole chunks.
bool ReadChunks(Bytes& in, const uint8_t* data, Recording& out, EventCheck& check, std::string& error) {
    const uint32_t headerCrc = Crc32(data, static_cast<size_t>(in.At() - data));
    // The left side reads the four bytes first, so Short() covers both a header cut off earlier
    // and a missing checksum.
    if (static_cast<uint32_t>(in.Le(4)) != headerCrc || in.Short()) {
        error = in.Short() ? "truncated" : "damaged: its checksum does not match";
        return false;
    }
    // Continues from the header's checksum over its own four stored bytes. Each later checksum
    // thus covers the whole file before it without reading it again; crcFrom marks the first byte
    // not yet folded in.
    uint32_t crc = Crc32(in.At() - 4, 4, headerCrc);
    size_t crcFrom = static_cast<size_t>(in.At() - data);
    out.complete = false;
    // Reads four bytes that must be the checksum of all before them; false
    // (with `error` set when they are there but wrong) otherwise.
    auto sealed = [&] {
        const uint32_t want = Crc32(data + crcFrom, static_cast<size_t>(in.At() - data) - crcFrom, crc);
        const auto got = static_cast<uint32_t>(in.Le(4));
        // No error is set here: the file merely stops, and the chunks already accepted are kept.
        if (in.Short()) return false;
        if (got != want) {
            error = "damaged: its checksum does not match";
            return false;
        }
        // The stored checksum is part of what the next one covers, as in RecordingStream::Seal.
        crc = Crc32(in.At() - 4, 4, want);
        crcFrom = static_cast<size_t>(in.At() - data);
        return true;
    };
    for (;;) {
        const auto size = static_cast<uint32_t>(in.Le(4));
        const auto frames = static_cast<uint32_t>(in.Le(4));
        // Comes before size and frames are used; on short data both are zeros that would look like
        // an end.
        if (!sealed()) break;
        // In the end piece `frames` is the total of the file; in a chunk it counts that chunk
        // alone.
        if (size == 0) {
            if (!FramesMatch(check.frames, frames, "its end", error)) return false;
            if (in.Left() != 0) {
                error = "damaged: bytes after its end";
                return false;
            }
            out.complete = true;
            break;
        }
        // Written as a subtraction so that it cannot overflow; the events held so far never exceed
        // the maximum.
        if (size > kMaxEventBytes - out.events.size()) {
            error = "damaged: the events are too long";
            return false;
        }
        const uint8_t* events = nullptr;
        in.Take(size, events);
        // A chunk with its events or their checksum cut off is dropped whole. The failed Take
        // above also ends up here, as it leaves `in` short.
        if (!sealed()) break;
        const uint64_t before = check.frames;
        if (!check.Check(events, size, data, error) || !FramesMatch(check.frames - before, frames, "its chunk", error))
            return false;
        out.events.insert(out.events.end(), events, events + size);
    }
    // The loop breaks at the end, at a cut and at a wrong checksum; only the last sets an error.
    // This relies on ParseRecording having cleared `error`.
    if (!error.empty()) return false;
    // Taken from the count, since a file cut short has no total. It fits 32 bits in an accepted
    // recording, because ParseRecording refuses more than 2^28 events.
    out.frames = static_cast<uint32_t>(check.frames);
    return true;
}

}  // namespace

bool IsCareerFile(const std::string& name) {
    // The whole name must match exactly, so "../pilots.lst" is not a career file.
    return std::any_of(std::begin(kCareerFiles), std::end(kCareerFiles), [&](const char* f) { return name == f; });
}

const char* DescribeEvent(RecEvent kind) {
    switch (kind) {
        case RecEvent::Key: return "a key";
        case RecEvent::Time: return "the time of day";
        case RecEvent::MouseState: return "the mouse position";
        case RecEvent::MousePresses: return "the mouse presses";
        case RecEvent::MouseMotion: return "the mouse motion";
        case RecEvent::MouseSensitivity: return "the mouse sensitivity";
        case RecEvent::MouseReset: return "a mouse reset";
        case RecEvent::MouseInstalled: return "the mouse driver";
        case RecEvent::Joystick: return "the joystick position";
        case RecEvent::Switches: return "the joystick buttons";
        case RecEvent::Adapter: return "the video adapter";
        case RecEvent::VideoMode: return "a video mode";
        case RecEvent::ConsoleKeyWait: return "a key on the terminal";
        case RecEvent::Kit: return "a sound kit call";
        case RecEvent::Frame: return "a frame";
        case RecEvent::Closed: return "the end of the run";
        case RecEvent::Landmark: return "a screen";
        case RecEvent::Shot: return "a screenshot";
        case RecEvent::Repeat: return "a repeat";
    }
    return "something unknown";
}

// Passing an earlier result as `hash` continues it over further data; a size of 0 returns `hash`
// unchanged.
uint64_t Fnv64(const void* data, size_t size, uint64_t hash) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 0x100000001b3ull;
    return hash;
}

uint64_t RecordingEventLimit(uint64_t frames) {
    // 1000 frames allow 1,024,000 + 16,777,216 = 17,801,216 events. From 245,760 frames on, the
    // ceiling of 2^28 holds.
    return std::min(kMaxEvents, frames * kEventsPerFrame + kEventsBesideFrames);
}

// ---- the file ----

bool ParseRecording(const uint8_t* data, size_t size, Recording& out, std::string& error) {
    out = Recording{};
    error.clear();
    // Starts past the magic, or at the end when the data is shorter than that; ReadHeader then
    // refuses it.
    Bytes in(data + std::min(size, sizeof kMagic), data + size);
    uint16_t version = 0;
    if (!ReadHeader(in, data, size, out, version, error)) return false;
    EventCheck check;
    // A header cut short still gets here, and either reader reports it as truncated.
    if (!(version == 1 ? ReadWholeEvents(in, data, out, check, error) : ReadChunks(in, data, out, check, error)))
        return false;
    // Needed because size says little about length: a Repeat takes 5 bytes and can stand for over
    // four billion events.
    if (check.unfolded > RecordingEventLimit(check.frames)) {
        error = "refused: its repeats unfold to " + std::to_string(check.unfolded) + " events, more than its " +
                std::to_string(check.frames) + " frames allow (" + std::to_string(RecordingEventLimit(check.frames)) +
                ")";
        return false;
    }
    return true;
}

// Writes format 2 whatever format `r` was read from, with all events in a single chunk.
std::vector<uint8_t> SerializeRecording(const Recording& r) {
    RecordingStream stream;
    std::vector<uint8_t> out = stream.Header(r);
    // An empty chunk would be read as the end of the file.
    if (!r.events.empty()) {
        const std::vector<uint8_t> chunk = stream.Chunk(r.events, r.frames);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    if (r.complete) {
        const std::vector<uint8_t> end = stream.End(r.frames);
        out.insert(out.end(), end.begin(), end.end());
    }
    return out;
}

void RepairChecksums(std::vector<uint8_t>& bytes) {
    Recording r;
    Bytes in(bytes.data() + std::min(bytes.size(), sizeof kMagic), bytes.data() + bytes.size());
    uint16_t version = 0;
    std::string error;
    // ReadHeader is used to find where the header ends. If it fails, the bytes stay as they are.
    if (!ReadHeader(in, bytes.data(), bytes.size(), r, version, error) || in.Short()) return;
    if (version == 1) {
        const uint32_t crc = bytes.size() >= 4 ? Crc32(bytes.data(), bytes.size() - 4) : 0;
        for (size_t i = 0; i < 4 && bytes.size() >= 4; ++i)
            bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
        return;
    }
    // The header's checksum, then each chunk's two, each over all before it
    // (kept running, as the writer keeps it).
    uint32_t crc = 0;
    size_t from = 0;
    // Overwrites the four bytes at the reader's position with the right checksum and steps past
    // them; false when fewer than four are left.
    auto seal = [&] {
        const size_t at = static_cast<size_t>(in.At() - bytes.data());
        if (in.Left() < 4) return false;
        crc = Crc32(bytes.data() + from, at - from, crc);
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(crc >> (8 * i));
        in.Le(4);
        crc = Crc32(bytes.data() + at, 4, crc);
        from = at + 4;
        return true;
    };
    const uint8_t* skipped = nullptr;
    // The loop condition seals the header on the first pass, and on later passes the events that
    // the Take below just skipped. The seal inside the loop covers a chunk's size and frame count.
    while (seal()) {
        const auto size = static_cast<uint32_t>(in.Le(4));
        in.Le(4);
        if (in.Short() || !seal() || size == 0 || !in.Take(size, skipped)) return;
    }
}

bool LoadRecording(const std::filesystem::path& path, Recording& out, std::string& error) {
    std::vector<uint8_t> bytes;
    // Asks for one byte more than allowed, so that a file over the limit can be told from one
    // exactly at it.
    if (!ReadFileBytes(path, bytes, kMaxRecordingBytes + 1)) {
        error = "cannot read the recording";
        return false;
    }
    if (bytes.size() > kMaxRecordingBytes) {
        error = "too large for a recording";
        return false;
    }
    return ParseRecording(bytes.data(), bytes.size(), out, error);
}

// ---- writing as it goes ----

std::vector<uint8_t> RecordingStream::Header(const Recording& r) {
    std::vector<uint8_t> out;
    PutHeaderFields(out, r);
    // Starts the chain anew, so Header must come before any Chunk or End of the same file.
    crc_ = 0;
    Seal(out, 0);
    return out;
}

std::vector<uint8_t> RecordingStream::Chunk(const std::vector<uint8_t>& events, uint32_t frames) {
    std::vector<uint8_t> out;
    // Size, frame count and two checksums, four bytes each.
    out.reserve(events.size() + 16);
    PutLe(out, events.size(), 4);
    PutLe(out, frames, 4);
    Seal(out, 0);
    // With no events, these 12 bytes are the end piece. Callers with nothing to write must
    // therefore skip the chunk.
    if (events.empty()) return out;
    out.insert(out.end(), events.begin(), events.end());
    // The first 12 bytes are already in the running checksum.
    Seal(out, 12);
    return out;
}

// Takes the frames of the whole file, which ReadChunks compares with its own count.
std::vector<uint8_t> RecordingStream::End(uint32_t frames) { return Chunk({}, frames); }

void RecordingStream::Seal(std::vector<uint8_t>& piece, size_t from) {
    crc_ = Crc32(piece.data() + from, piece.size() - from, crc_);
    PutLe(piece, crc_, 4);
    // Folds in the checksum just written, so the next piece covers it as well.
    crc_ = Crc32(piece.data() + piece.size() - 4, 4, crc_);
}

// ---- events ----

void EventWriter::FlushRepeat() {
    if (repeats_ == 0) return;
    Event r;
    r.kind = RecEvent::Repeat;
    r.v[0] = repeats_;
    Encode(r, bytes_);
    repeats_ = 0;
}

void EventWriter::Put(const Event& e) {
    frames_ += e.kind == RecEvent::Frame;
    ++events_;
    scratch_.clear();
    Encode(e, scratch_);
    // Events are compared by their encoded bytes. The same key put three times gives one Key and a
    // Repeat of 2. A full 32-bit count ends the run, and the event is written out again.
    if (Repeatable(e.kind) && scratch_ == last_ && repeats_ < 0xFFFFFFFFu) {
        ++repeats_;
        return;
    }
    // The pending Repeat refers to the event already in bytes_, so it must go out before the new
    // one.
    FlushRepeat();
    bytes_.insert(bytes_.end(), scratch_.begin(), scratch_.end());
    // The swap keeps both buffers for reuse. After a kind that may not repeat, last_ is emptied,
    // and no encoding equals it because each has at least its kind byte.
    if (Repeatable(e.kind)) last_.swap(scratch_);
    else last_.clear();
}

std::vector<uint8_t>& EventWriter::Finish() {
    FlushRepeat();
    // An event put after this is written in full, not folded into the finished stream. The caller
    // gets a reference to the writer's own buffer.
    last_.clear();
    return bytes_;
}

std::vector<uint8_t> EventWriter::Take() {
    // last_ is kept here, unlike in Finish, so the next chunk may begin with a Repeat. The chunks
    // must therefore be read in order as one stream.
    FlushRepeat();
    std::vector<uint8_t> taken;
    taken.swap(bytes_);
    return taken;
}

bool EventReader::Next(Event& e) {
    if (repeats_ > 0) {
        --repeats_;
        e = last_;
        return true;
    }
    Bytes in(p_, end_);
    // A bad event ends the stream just as its end does; the two are not told apart.
    if (Decode(in, e) != Decoded::Ok) return false;
    p_ = in.At();
    if (e.kind == RecEvent::Repeat) {
        // One repetition is returned by this very call: Repeat 3 gives the event now and leaves
        // two for later calls.
        repeats_ = e.v[0] - 1;
        e = last_;
    } else {
        last_ = e;
    }
    return true;
}

}  // namespace sky
