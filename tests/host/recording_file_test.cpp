// The recording file: what is written reads back the same, runs of equal
// events fold into repeats, a file cut short holds its whole chunks, and every
// foreign, damaged or hostile file is refused with its reason.
#include <gtest/gtest.h>

#include <cstring>

#include "host/crc32.h"
#include "host/recording_file.h"

namespace sky {
namespace {

Event Ev(RecEvent kind, uint64_t a = 0, uint64_t b = 0, uint64_t c = 0, uint64_t d = 0, std::string text = {}) {
    Event e;
    e.kind = kind;
    e.v[0] = a, e.v[1] = b, e.v[2] = c, e.v[3] = d;
    e.text = std::move(text);
    return e;
}

// A little run: a screen, keys, clock readings (a run of them), mouse and
// stick, sound, two equal frames, a screenshot and the end.
std::vector<Event> LittleRun() {
    std::vector<Event> ev = {Ev(RecEvent::Landmark, 0, 0, 0, 0, "the title"), Ev(RecEvent::Key, 0xFFFF),
                             Ev(RecEvent::Key, 'n')};
    for (int i = 0; i < 5; ++i) ev.push_back(Ev(RecEvent::Time, 12, 0, 1, 5));
    ev.insert(
        ev.end(),
        {Ev(RecEvent::MouseState, 160, 140, 1), Ev(RecEvent::MousePresses, 1, 2), Ev(RecEvent::MouseMotion, 0xFFFE, 3),
         Ev(RecEvent::Joystick, 128, 255), Ev(RecEvent::Switches, 0xE0), Ev(RecEvent::Kit, 13, 0x1234, 0xFFFFFFFF),
         Ev(RecEvent::Frame, 0x0123456789ABCDEFull), Ev(RecEvent::Frame, 0x0123456789ABCDEFull),
         Ev(RecEvent::Shot, 0, 0, 0, 0, "after"), Ev(RecEvent::Closed, 3), Ev(RecEvent::VideoMode, 2, 1)});
    return ev;
}

Recording Sample() {
    Recording r;
    r.program = "9.9";
    r.kit = true;
    r.start = {23, 59, 58, 90};
    r.commandTail = " /e";
    r.files = {{"pilots.lst", std::vector<uint8_t>(32, 7)}, {"scores.lst", {}}};
    EventWriter w;
    for (const Event& e : LittleRun()) w.Put(e);
    r.events = w.Finish();
    r.frames = w.Frames();
    return r;
}

bool Parse(const std::vector<uint8_t>& bytes, std::string& error) {
    Recording r;
    return ParseRecording(bytes.data(), bytes.size(), r, error);
}

TEST(RecordingFile, WhatIsWrittenReadsBack) {
    const Recording r = Sample();
    EXPECT_EQ(r.frames, 2u);
    const std::vector<uint8_t> bytes = SerializeRecording(r);
    Recording back;
    std::string error;
    ASSERT_TRUE(ParseRecording(bytes.data(), bytes.size(), back, error)) << error;
    EXPECT_EQ(back.program, "9.9");
    EXPECT_TRUE(back.kit);
    EXPECT_EQ(back.start.hour, 23);
    EXPECT_EQ(back.start.hundredths, 90);
    EXPECT_EQ(back.commandTail, " /e");
    ASSERT_EQ(back.files.size(), 2u);
    EXPECT_EQ(back.files[0].name, "pilots.lst");
    EXPECT_EQ(back.files[0].bytes, std::vector<uint8_t>(32, 7));
    EXPECT_TRUE(back.files[1].bytes.empty());
    EXPECT_EQ(back.frames, 2u);

    EventReader in(back.events);
    const std::vector<Event> run = LittleRun();
    size_t n = 0;
    for (Event e; in.Next(e); ++n) {
        ASSERT_LT(n, run.size());
        EXPECT_EQ(e.kind, run[n].kind) << n;
        EXPECT_EQ(std::memcmp(e.v, run[n].v, sizeof e.v), 0) << n;
        EXPECT_EQ(e.text, run[n].text) << n;
    }
    EXPECT_EQ(n, run.size());

    // The four readings after the first and the second frame cost one
    // five-byte repeat each: 89 bytes where every event alone takes 108.
    EXPECT_EQ(r.events.size(), 89u);
}

TEST(RecordingFile, RefusesForeignTruncatedAndDamagedFiles) {
    const std::vector<uint8_t> good = SerializeRecording(Sample());
    std::string error;

    // Every shorter file: one cut in its header is refused; one cut after it
    // (its run was killed while it was recorded) holds its whole chunks and
    // says that it ends early.
    const Recording sample = Sample();
    const size_t header = RecordingStream().Header(sample).size();
    const size_t chunked = good.size() - 12;  // all but the end
    for (size_t n = 0; n < good.size(); ++n) {
        Recording r;
        const bool read = ParseRecording(good.data(), n, r, error);
        if (n < header) {
            EXPECT_FALSE(read) << n;
            EXPECT_TRUE(error == "truncated" || error == "not a Sky Menagerie recording") << n << ": " << error;
            continue;
        }
        ASSERT_TRUE(read) << n << ": " << error;
        EXPECT_FALSE(r.complete) << n;
        EXPECT_EQ(r.files.size(), 2u);
        EXPECT_EQ(r.events, n >= chunked ? sample.events : std::vector<uint8_t>{}) << n;
        EXPECT_EQ(r.frames, n >= chunked ? 2u : 0u) << n;
    }
    // Every changed byte.
    for (size_t at = 0; at < good.size(); ++at) {
        std::vector<uint8_t> bad = good;
        bad[at] ^= 0x20;
        EXPECT_FALSE(Parse(bad, error)) << at;
        EXPECT_FALSE(error.empty());
    }
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(Parse(longer, error));
    EXPECT_EQ(error, "damaged: bytes after its end");

    // Another file altogether, and a newer format.
    const std::string png = "\x89PNG\r\n\x1a\n....";
    EXPECT_FALSE(Parse(std::vector<uint8_t>(png.begin(), png.end()), error));
    EXPECT_EQ(error, "not a Sky Menagerie recording");
    std::vector<uint8_t> newer = good;
    newer[8] = 3;
    EXPECT_FALSE(Parse(newer, error));
    EXPECT_EQ(error, "a recording of format 3, newer than this program reads (2)");

    // Damage the checksum cannot see because it was made so: the events are
    // checked one by one.
    struct Case {
        std::vector<uint8_t> events;
        uint32_t frames;
        const char* error;
    } cases[] = {
        {{0x7F}, 0, "damaged: a bad event"},
        {{uint8_t(RecEvent::Repeat), 1, 0, 0, 0}, 0, "damaged: a bad event"},
        {{uint8_t(RecEvent::Key), 0x00, 0x01}, 0, "damaged: a bad event"},                  // a key of 256
        {{uint8_t(RecEvent::Time), 24, 0, 0, 0}, 0, "damaged: a bad event"},                // hour 24
        {{uint8_t(RecEvent::MouseState), 0x40, 1, 0, 0, 0, 0}, 0, "damaged: a bad event"},  // x 320
        {{uint8_t(RecEvent::Time), 12, 0}, 0, "damaged: a bad event"},                      // cut short
        {{uint8_t(RecEvent::Landmark), 5, 'a'}, 0, "damaged: a bad event"},                 // a string cut short
        {{uint8_t(RecEvent::Key), 1, 0, uint8_t(RecEvent::Repeat), 0, 0, 0, 0}, 0, "damaged: a bad event"},
        {{uint8_t(RecEvent::Frame), 1, 2, 3, 4, 5, 6, 7, 8, uint8_t(RecEvent::Repeat), 0xFF, 0xFF, 0xFF, 0xFF},
         7,
         "damaged: it holds 4294967296 frames where its chunk says 7"},
        {{uint8_t(RecEvent::Frame), 1, 2, 3, 4, 5, 6, 7, 8}, 0, "damaged: it holds 1 frames where its chunk says 0"},
    };
    for (const Case& c : cases) {
        Recording r = Sample();
        r.events = c.events;
        r.frames = c.frames;
        const std::vector<uint8_t> bytes = SerializeRecording(r);
        EXPECT_FALSE(Parse(bytes, error));
        EXPECT_EQ(error.find(c.error), 0u) << error;
    }

    // A career file may not name a place outside the save folder, nor the
    // folder itself.
    for (const std::string& name :
         {std::string("../pilots.lst"), std::string(".."), std::string("."), std::string(), std::string("/pilots.lst"),
          std::string("save\\pilots.lst"), std::string("pilots.lst\0x", 12)}) {
        Recording r = Sample();
        r.files[0].name = name;
        EXPECT_FALSE(Parse(SerializeRecording(r), error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

// Recordings of the first format (one block of events, one checksum at the
// end) still read, and are complete.
TEST(RecordingFile, TheFirstFormatStillReads) {
    const Recording r = Sample();
    std::vector<uint8_t> v1 = {'S', 'K', 'Y', 'M', 'R', 'E', 'C', 0x1A, 1,   0,   1,   0, 3,
                               '9', '.', '9', 23,  59,  58,  90,  3,    ' ', '/', 'e', 1, 10};
    v1.insert(v1.end(), {'p', 'i', 'l', 'o', 't', 's', '.', 'l', 's', 't', 2, 0, 0, 0, 7, 7});
    auto le = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) v1.push_back(uint8_t(v >> (8 * i)));
    };
    le(r.frames);
    le(uint32_t(r.events.size()));
    v1.insert(v1.end(), r.events.begin(), r.events.end());
    le(Crc32(v1.data(), v1.size()));
    Recording back;
    std::string error;
    ASSERT_TRUE(ParseRecording(v1.data(), v1.size(), back, error)) << error;
    EXPECT_TRUE(back.complete);
    EXPECT_EQ(back.events, r.events);
    EXPECT_EQ(back.frames, 2u);
    ASSERT_EQ(back.files.size(), 1u);
    EXPECT_EQ(back.files[0].bytes, (std::vector<uint8_t>{7, 7}));
    v1.pop_back();
    EXPECT_FALSE(ParseRecording(v1.data(), v1.size(), back, error));
    EXPECT_EQ(error, "truncated") << "a first-format file has no chunks to keep";
}

// A recording is a stranger's file: a replay writes the files it carries into
// the save folder, so it may carry only the career files, each once.
TEST(RecordingFile, NamesOnlyTheCareerFiles) {
    std::string error;
    for (const char* name : {"pilots.lst", "scores.lst", "items.dta"}) {
        Recording r = Sample();
        r.files = {{name, {1, 2, 3}}};
        EXPECT_TRUE(Parse(SerializeRecording(r), error)) << name << ": " << error;
    }
    for (const std::string& name :
         std::vector<std::string>{".profile", "../pilots.lst", "PILOTS.LST", "pilots.lst.tmp1", "title.dta",
                                  std::string("pilots.lst\0x", 12), std::string("\x1b[2J")}) {
        Recording r = Sample();
        r.files[1].name = name;
        EXPECT_FALSE(Parse(SerializeRecording(r), error)) << name;
        EXPECT_EQ(error.rfind("refused: it names the file \"", 0), 0u) << error;
        EXPECT_EQ(error.find_first_of("\n\x1b"), std::string::npos) << "one plain line: " << error;
    }
    Recording twice = Sample();
    twice.files[1].name = "pilots.lst";
    EXPECT_FALSE(Parse(SerializeRecording(twice), error));
    EXPECT_EQ(error, "damaged: it holds pilots.lst twice");
}

// Repeats cost five bytes however many they stand for: what they unfold to is
// bounded by the frames the recording holds and by a ceiling.
TEST(RecordingFile, RepeatsUnfoldOnlySoFar) {
    auto withRepeats = [](const std::vector<uint32_t>& counts, bool frame) {
        Recording r = Sample();
        r.events = {uint8_t(RecEvent::Time), 12, 0, 0, 0};
        for (uint32_t n : counts)
            r.events.insert(r.events.end(), {uint8_t(RecEvent::Repeat), uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16),
                                             uint8_t(n >> 24)});
        r.frames = 0;
        if (frame) {
            r.events.insert(r.events.end(), {uint8_t(RecEvent::Frame), 1, 2, 3, 4, 5, 6, 7, 8});
            r.frames = 1;
        }
        return SerializeRecording(r);
    };
    std::string error;
    struct Case {
        std::vector<uint32_t> repeats;
        bool frame;
        bool accepted;
    } cases[] = {
        {{1000}, false, true},
        {{0xFFFFFFFF}, false, false},                    // one repeat of four billion
        {{1u << 23, 1u << 23, 1u << 23}, false, false},  // chained: 25 million readings
        {{1u << 23, 1u << 23, 1u << 23}, true, false},   // one frame allows a thousand more, not millions
        {{(1u << 24) - 2}, false, true},                 // the allowance for waits without frames
        {{(1u << 24) + 1000}, true, true},               // and per frame
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = withRepeats(c.repeats, c.frame);
        EXPECT_EQ(Parse(bytes, error), c.accepted) << *c.repeats.begin() << ": " << error;
        if (!c.accepted) {
            EXPECT_EQ(error.rfind("refused: its repeats unfold to ", 0), 0u) << error;
        }
    }
    EXPECT_EQ(RecordingEventLimit(1u << 30), 1ull << 28) << "the ceiling";
}

}  // namespace
}  // namespace sky
