// Recorded games played headless: a whole career recorded and replayed gives
// the same files byte for byte; a replay starts from the recorded career
// files and leaves the player's own alone; it stops at the first difference
// and says where; the recordings kept in tests/recordings still replay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <regex>

#include "e2e/harness.h"
#include "host/recording_file.h"
#include "platform/files.h"

namespace sky::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// Every file of a folder, by name.
std::map<std::string, std::string> Files(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        files[e.path().filename().string()] = ReadWholeFile(e.path());
    return files;
}

Recording Load(const std::filesystem::path& path) {
    Recording r;
    std::string error;
    EXPECT_TRUE(LoadRecording(path, r, error)) << error;
    return r;
}

// The recording with its events passed through `edit`, which may change an
// event, drop it (by returning false) or add events after it.
void WriteEdited(const Recording& from, const std::filesystem::path& to,
                 const std::function<bool(Event&, std::vector<Event>& after)>& edit) {
    EventReader in(from.events);
    EventWriter out;
    for (Event e; in.Next(e);) {
        std::vector<Event> after;
        if (edit(e, after)) out.Put(e);
        for (const Event& a : after) out.Put(a);
    }
    Recording r = from;
    r.events = out.Finish();
    r.frames = out.Frames();
    const std::vector<uint8_t> bytes = SerializeRecording(r);
    ASSERT_TRUE(WriteFileAtomic(to, bytes.data(), bytes.size()));
}

// The crash at home after the ordered target is destroyed, with its medal
// (the flow of the after-flight tests), with a few screenshots on the way.
std::string WholeCareer() {
    std::string script = ToTheFlight({"Biggles"}) + "frames 90\nshot flying\nframes 91\n" + FlightKeys("enter", 8) +
                         "frames 9\n" + FlightKeys("left", 1) + "frames 100\nshot home\n" + FlightKeys("up", 8);
    for (int k = 0; k < 4; ++k) script += "ms 10000\nshot after" + std::to_string(k) + "\nkey x\n";
    return script + "frames 5\nshot last\n";
}

TEST(Replay, AWholeCareerReplaysToTheSameFiles) {
    TempDir keep;
    const auto rec = keep / "career.rec";
    GameRun live = RunGame(WholeCareer(), {"--clock", "12:00:00.48", "--record", rec.string()});
    ASSERT_EQ(live.status, 0) << live.err;
    const std::string roster = ReadWholeFile(live.save / "pilots.lst");
    ASSERT_EQ(roster.size(), 32u);
    ASSERT_NE(roster[28], 0) << "the medal";

    GameRun again = ReplayGame(rec);
    EXPECT_EQ(again.status, 0) << again.err;
    const size_t frames = Lines(live.trace).size();
    EXPECT_EQ(again.err, "skymenagerie: " + rec.string() + ": all " + std::to_string(frames) +
                             " frames match the recording\n");
    EXPECT_EQ(again.trace, live.trace);
    EXPECT_TRUE(ReadWholeFile(again.audio) == ReadWholeFile(live.audio)) << "the same sound, sample for sample";
    const auto shots = Files(live.shots);
    EXPECT_EQ(shots.size(), 7u);
    EXPECT_TRUE(Files(again.shots) == shots);
    EXPECT_TRUE(Files(again.save) == Files(live.save)) << "pilots.lst, scores.lst and items.dta";

    // Unpaced, the same frames, counted.
    GameRun demo = RunArgs({"--headless", "--data", SKY_TEST_DATA_DIR, "--timedemo", rec.string()});
    EXPECT_EQ(demo.status, 0) << demo.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(demo.out, m, std::regex("timedemo: (\\d+) frames in [0-9.]+ s: [0-9.]+ frames per second\n")))
        << demo.out;
    EXPECT_EQ(std::stoul(m[1]), frames);
}

// A second run from the first run's career: the pilot records show Biggles's
// 80 points only if the replay starts from the recorded roster. The replay's
// own save folder is a temporary one; the player's stays as it was.
TEST(Replay, StartsFromTheRecordedCareerFilesAndLeavesThePlayersAlone) {
    TempDir keep;
    GameRun first = RunGame(WholeCareer(), {"--clock", "12:00:00.48"});
    ASSERT_EQ(first.status, 0) << first.err;
    const auto career = Files(first.save);

    const auto rec = keep / "records.rec";
    const std::string records = "frames 1\nkey n\nms 15000\nkey x\nframes 5\nkey space\nframes 3\n" +
                                Repeat("key up", 4) + "frames 5\nkey space\nframes 3\n" + Repeat("key up", 7) +
                                "frames 8\nkey space\nframes 1\nms 500\nshot page\nkey x\nframes 3\n";
    WriteWholeFile(keep / "script", records);
    GameRun live = RunArgs({"--headless", "--data", SKY_TEST_DATA_DIR, "--save-dir", first.save.string(), "--shots",
                            (keep / "live").string(), "--script", (keep / "script").string(), "--record", rec.string()});
    ASSERT_EQ(live.status, 0) << live.err;

    // The default save folder and the temporary folder, both of this test.
    std::filesystem::create_directories(keep / "tmp");
    const char* oldHome = std::getenv("XDG_DATA_HOME");
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string savedHome = oldHome ? oldHome : "", savedTmp = oldTmp ? oldTmp : "";
    setenv("XDG_DATA_HOME", (keep / "home").c_str(), 1);
    setenv("TMPDIR", (keep / "tmp").c_str(), 1);
    GameRun again = RunArgs({"--headless", "--data", SKY_TEST_DATA_DIR, "--shots", (keep / "again").string(),
                             "--replay", rec.string()});
    oldHome ? setenv("XDG_DATA_HOME", savedHome.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldTmp ? setenv("TMPDIR", savedTmp.c_str(), 1) : unsetenv("TMPDIR");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ReadWholeFile(keep / "again" / "page.png"), ReadWholeFile(keep / "live" / "page.png"));
    EXPECT_FALSE(std::filesystem::exists(keep / "home")) << "the default save folder was not touched";
    EXPECT_TRUE(Files(first.save) == career);
    for (const auto& e : std::filesystem::directory_iterator(keep / "tmp"))
        EXPECT_NE(e.path().filename().string().rfind("skymenagerie-replay-", 0), 0u) << "left behind: " << e.path();

    // A recording that cannot be written: the run's status says so.
    WriteWholeFile(keep / "file", "");
    GameRun unwritten = RunGame("frames 1\n", {"--record", (keep / "file" / "r.rec").string()});
    EXPECT_EQ(unwritten.status, 1);
    EXPECT_EQ(unwritten.err,
              "skymenagerie: cannot create the folder " + (keep / "file").string() + ": Not a directory\n");
}

// A short run over the front screens, doctored in several ways: each replay
// stops at the first event that no longer matches, says where, and exits 4.
TEST(Replay, StopsAtTheFirstDifferenceAndSaysWhere) {
    TempDir keep;
    const auto rec = keep / "front.rec";
    // The joystick question, the engine, the title skipped, the main menu,
    // "Select pilot", back to the main menu.
    const std::string script = "frames 1\nkey n\nframes 2\nkey x\nframes 2\nkey space\nframes 3\nkey x\nframes 20\n"
                               "key space\nframes 10\n" + Repeat("key down", 1) + "frames 30\n";
    GameRun live = RunGame(script, {"--record", rec.string()});
    ASSERT_EQ(live.status, 0) << live.err;
    const Recording r = Load(rec);

    // The frames presented before each screen began, and the events.
    std::map<std::string, int> firstFrame;
    int events = 0;
    {
        EventReader in(r.events);
        int frames = 0;
        for (Event e; in.Next(e); ++events) {
            if (e.kind == RecEvent::Frame) ++frames;
            if (e.kind == RecEvent::Landmark && !firstFrame.count(e.text)) firstFrame[e.text] = frames;
        }
    }
    ASSERT_TRUE(firstFrame.count("the main menu") && firstFrame.count("the pilot menu"));
    const int menuFrame = firstFrame["the main menu"] + 3;

    struct Case {
        const char* what;
        std::function<bool(Event&, std::vector<Event>&)> edit;
        std::string err;  // a pattern found in the message
        int trace;        // frames presented, -1 for any
    };
    int frame = 0, event = 0;
    bool inPilotMenu = false, done = false;
    auto reset = [&] { frame = 0, event = 0, inPilotMenu = false, done = false; };
    const Case cases[] = {
        {"a picture",
         [&](Event& e, std::vector<Event>&) {
             if (e.kind == RecEvent::Frame && ++frame == menuFrame) e.v[0] ^= 1;
             return true;
         },
         "frame " + std::to_string(menuFrame) + " differs from the recording \\(after frame " +
             std::to_string(menuFrame - 1) + ", 12:00:\\d\\d\\.\\d\\d, the main menu, \\d+\\.\\d s in\\)\n",
         menuFrame},
        {"another question",
         [&](Event& e, std::vector<Event>&) {
             inPilotMenu |= e.kind == RecEvent::Landmark && e.text == "the pilot menu";
             if (inPilotMenu && !done && e.kind == RecEvent::MouseState) {
                 e = Event{RecEvent::Switches, {0xF0}, {}};
                 done = true;
             }
             return true;
         },
         "the game asks for the mouse position where the recording has the joystick buttons \\(after frame " +
             std::to_string(firstFrame["the pilot menu"] + 1) + ", 12:00:\\d\\d\\.\\d\\d, the pilot menu, ",
         -1},
        {"a recording that stops short",
         [&](Event& e, std::vector<Event>&) {
             inPilotMenu |= e.kind == RecEvent::Landmark && e.text == "the pilot menu";
             return !inPilotMenu;
         },
         "after the end of the recording \\(after frame " + std::to_string(firstFrame["the pilot menu"]), -1},
        {"a recording that goes on",
         [&](Event&, std::vector<Event>& after) {
             if (++event == events) after.push_back(Event{RecEvent::Key, {0xFFFF}, {}});
             return true;
         },
         "the run ends where the recording goes on to frame " + std::to_string(r.frames), int(r.frames)},
    };
    for (const Case& c : cases) {
        reset();
        const auto doctored = keep / "doctored.rec";
        WriteEdited(r, doctored, c.edit);
        GameRun again = ReplayGame(doctored);
        EXPECT_EQ(again.status, 4) << c.what;
        EXPECT_TRUE(std::regex_search(again.err, std::regex(c.err))) << c.what << ": " << again.err;
        if (c.trace >= 0) {
            EXPECT_EQ(Lines(again.trace).size(), size_t(c.trace)) << c.what;
        }
    }

    // Art that changed: another palette makes the very first frame differ.
    const auto art = keep / "art";
    std::filesystem::copy(SKY_TEST_DATA_DIR, art);
    std::string palette = ReadWholeFile(art / "dwm.pal");
    palette[16 * 3] ^= 1;
    WriteWholeFile(art / "dwm.pal", palette);
    GameRun changed = RunArgs({"--headless", "--data", art.string(), "--replay", rec.string()});
    EXPECT_EQ(changed.status, 4);
    EXPECT_EQ(changed.err.find("skymenagerie: " + rec.string() +
                               ": frame 1 differs from the recording (after frame 0, 12:00:00.00, the joystick "
                               "question, 0.0 s in)\n"),
              0u)
        << changed.err;

    // A recording that cannot be read is refused before anything starts.
    std::string bytes = ReadWholeFile(rec);
    bytes[bytes.size() / 2] ^= 0x40;
    WriteWholeFile(keep / "damaged.rec", bytes);
    WriteWholeFile(keep / "short.rec", ReadWholeFile(rec).substr(0, 20));  // cut in its header
    for (const auto& [file, why] : {std::pair{"damaged.rec", "damaged"}, {"short.rec", "truncated"}}) {
        GameRun bad = RunArgs({"--headless", "--data", SKY_TEST_DATA_DIR, "--replay", (keep / file).string()});
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.err.find("skymenagerie: " + (keep / file).string() + ": " + why), 0u) << bad.err;
    }
}

// The recordings kept beside the tests play whole flows back, frame for frame.
// When the art or the game changes on purpose, scripts/record-tests makes
// them again from their scripts.
TEST(Replay, TheKeptRecordingsStillMatch) {
    const std::filesystem::path dir = std::filesystem::path(SKY_SOURCE_DIR) / "tests" / "recordings";
    int played = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".rec") continue;
        GameRun again = ReplayGame(e.path());
        EXPECT_EQ(again.status, 0) << e.path().filename() << ": " << again.err
                                   << "(after a change on purpose: scripts/record-tests)";
        ++played;
    }
    EXPECT_GE(played, 2);
}

}  // namespace
}  // namespace sky::test
