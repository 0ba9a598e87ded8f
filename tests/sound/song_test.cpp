// The song compiler and the speaker's timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/song.h"

namespace sky {
namespace {

struct Note {
    int freq, sound, zero, silence;
    bool operator==(const Note&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Note& n) {
    return os << "(" << n.freq << " " << n.sound << " " << n.zero << " " << n.silence << ")";
}

// Compiles both passes as the kit does (size, then into a buffer of that size).
std::vector<Note> Compile(SongCompilerState& st, const std::string& text, int32_t* size = nullptr) {
    auto p = reinterpret_cast<const uint8_t*>(text.data());
    int32_t n = CompileSong(st, p, text.size(), nullptr, 0);
    if (size) *size = n;
    if (n < 0) return {};
    std::vector<uint8_t> buf(n);
    EXPECT_EQ(CompileSong(st, p, text.size(), buf.data(), buf.size()), n);
    std::vector<Note> notes;
    auto w = [&](int i) { return buf[i] | buf[i + 1] << 8; };
    for (int i = 0; i + 8 <= n; i += 8) notes.push_back({w(i), w(i + 2), w(i + 4), w(i + 6)});
    return notes;
}

std::vector<Note> CompileFresh(const std::string& text) {
    SongCompilerState st;
    return Compile(st, text);
}

TEST(SongCompiler, NotesLengthsAndModifiers) {
    const int c4 = NoteFrequency(49), d4 = NoteFrequency(51);
    const struct {
        const char* text;
        std::vector<Note> notes;
    } cases[] = {
        {"C4", {{523, 437, 0, 63}}},
        {"C4.", {{523, 655, 0, 63}}},
        {"C4..", {{523, 982, 0, 63}}},
        {"C", {{523, 450, 0, 50}}},
        {"c4", {{523, 437, 0, 63}}},
        {"C#4 C+ D-", {{554, 437, 0, 63}, {554, 450, 0, 50}, {554, 450, 0, 50}}},
        {"C0 C64 C99", {{c4, 1750, 0, 250}, {c4, 27, 0, 4}, {c4, 27, 0, 4}}},
        {"L8 C D2", {{c4, 218, 0, 32}, {d4, 875, 0, 125}}},
        {"L C", {{c4, 1750, 0, 250}}},
        // a new tempo keeps the default total; lengths use the new whole note
        {"T240 C C4", {{c4, 437, 0, 63}, {c4, 218, 0, 32}}},
        {"T240 L4 C", {{c4, 218, 0, 32}}},
        {"T C1", {{c4, 7000, 0, 1000}}},       // no digits: tempo 30
        {"T999 C1", {{c4, 822, 0, 118}}},      // clamped to 255: 235 x 4
        {"ML C4 C4", {{c4, 500, 0, 0}, {c4, 500, 0, 0}}},
        {"MS C4 MN C", {{c4, 375, 0, 125}, {c4, 437, 0, 63}}},
        {"MS C", {{c4, 375, 0, 125}}},         // the default total is split again
        {"MB MF C", {{c4, 450, 0, 50}}},
        {"P P4", {{0, 450, 0, 0}, {0, 437, 0, 63}}},
        {"N46 N N200 N0", {{440, 450, 0, 50}, {0, 450, 0, 50}, {31609, 450, 0, 50}, {0, 450, 0, 50}}},
        {"O2 C", {{131, 450, 0, 50}}},
        {"O0 < C", {{33, 450, 0, 50}}},
        {"O8 > > C", {{16744, 450, 0, 50}}},
        {"O C", {{16744, 450, 0, 50}}},        // a blank after O: octave 9
        {"OC D", {{NoteFrequency(111), 450, 0, 50}}},  // the letter is taken by O
        {"O45", {}},                           // "5" has no note to lengthen
        {"#4. C", {{c4, 450, 0, 50}}},         // modifiers before any note: ignored
        {"C ; D E", {{c4, 450, 0, 50}}},
        {"X Y Z ! C", {{c4, 450, 0, 50}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(CompileFresh(c.text), c.notes) << c.text;
}

TEST(SongCompiler, Frequencies) {
    const std::pair<int, int> cases[] = {{0, 0}, {-3, 0}, {1, 33}, {46, 440}, {58, 880}, {49, 523},
                                         {120, 31609}};
    for (auto [n, f] : cases) EXPECT_EQ(NoteFrequency(n), f) << n;
}

TEST(SongCompiler, StateCarriesAcrossLinesSongsAndPasses) {
    SongCompilerState st;
    EXPECT_EQ(Compile(st, "O2 L8\r\nMS T60\r\n"), std::vector<Note>{});
    // The next song inherits octave 2, a staccato eighth at tempo 60.
    EXPECT_EQ(Compile(st, "C"), (std::vector<Note>{{131, 375, 0, 125}}));
    // ">" moves the octave in both passes: the two passes differ in pitch only.
    SongCompilerState st2;
    auto text = reinterpret_cast<const uint8_t*>(">C");
    EXPECT_EQ(CompileSong(st2, text, 2, nullptr, 0), 8);
    uint8_t buf[8];
    EXPECT_EQ(CompileSong(st2, text, 2, buf, sizeof buf), 8);
    EXPECT_EQ(buf[0] | buf[1] << 8, NoteFrequency(73));  // octave 6, not 5
}

TEST(SongCompiler, LinesAndTheirLimit) {
    const std::string c126(126, 'C'), c127(127, 'C'), c128(128, 'C'), c129(129, 'C');
    const std::string more = "\r\nD\r\n";
    const struct {
        std::string text;
        int32_t size;
    } cases[] = {
        {c126 + more, 127 * 8},             // the longest line with its line end
        {c127 + more, -1},                  // its carriage return is the 128th byte
        {c128, 128 * 8},                    // a last line ended by the member's end
        {c129, -1},
        {c127 + "\x1A" + more, 127 * 8},    // Ctrl-Z ends the text
        {"C\r\nD\x1A" "E\r\n", 16},
        {"C\rD\r\n\r\nE", 24},              // a carriage return alone ends a line too
        {std::string(300, ';') , -1},       // a comment is still a line
        {";" + std::string(120, 'x') + "\r\nC", 8},
    };
    for (const auto& c : cases) {
        SongCompilerState st;
        int32_t size;
        Compile(st, c.text, &size);
        EXPECT_EQ(size, c.size) << c.text.substr(0, 20) << " (" << c.text.size() << ")";
    }
    // Into a buffer too small for the records: fails.
    SongCompilerState st;
    uint8_t buf[16];
    auto text = reinterpret_cast<const uint8_t*>("CDE");
    EXPECT_EQ(CompileSong(st, text, 3, buf, sizeof buf), -1);
}

// Steps as the player reads them: (frequency, ms) pairs.
std::vector<uint8_t> Steps(std::initializer_list<std::pair<int, int>> steps) {
    std::vector<uint8_t> b;
    for (auto [f, t] : steps)
        for (int v : {f, t}) {
            b.push_back(static_cast<uint8_t>(v));
            b.push_back(static_cast<uint8_t>(v >> 8));
        }
    return b;
}

TEST(SongPlayer, EveryStepLastsWholeTicks) {
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {40, 1}, {55, 1}, {56, 2}, {110, 2},
                                         {111, 3}, {500, 10}};
    for (auto [ms, ticks] : cases) {
        auto steps = Steps({{500, ms}, {0, 0}, {300, 1000}});
        SongPlayer p;
        p.Start(steps.data(), static_cast<uint32_t>(steps.size()), 1);
        int n = 0;
        while (p.Frequency() == 500 && n < 100) {
            p.Tick();
            ++n;
        }
        EXPECT_EQ(n, ticks) << ms;
        EXPECT_EQ(p.Frequency(), 300) << ms;  // the empty silence is passed over
    }
}

TEST(SongPlayer, RepeatsAndRestart) {
    auto steps = Steps({{0, 0}, {400, 55}, {0, 110}});
    struct Case {
        uint16_t repeat;
        int ticks;  // how long it plays; -1 for ever
    };
    for (Case c : {Case{1, 3}, Case{3, 9}, Case{0, -1}}) {
        SongPlayer p;
        p.Start(steps.data(), static_cast<uint32_t>(steps.size()), c.repeat);
        int n = 0;
        while (p.Playing() && n < 1000) {
            EXPECT_EQ(p.Frequency(), n % 3 == 0 ? 400 : 0);
            p.Tick();
            ++n;
        }
        EXPECT_EQ(n, c.ticks < 0 ? 1000 : c.ticks) << c.repeat;
    }
    // A paused step starts afresh with its full time.
    auto two = Steps({{400, 165}, {500, 55}});
    SongPlayer p;
    p.Start(two.data(), static_cast<uint32_t>(two.size()), 1);
    p.Tick();
    p.Tick();
    p.Restart();
    p.Tick();
    p.Tick();
    EXPECT_EQ(p.Frequency(), 400);
    p.Tick();
    EXPECT_EQ(p.Frequency(), 500);
    // A song of nothing but empty steps ends rather than loop.
    auto empty = Steps({{0, 0}, {0, 0}});
    p.Start(empty.data(), static_cast<uint32_t>(empty.size()), 0);
    EXPECT_FALSE(p.Playing());
}

}  // namespace
}  // namespace sky
