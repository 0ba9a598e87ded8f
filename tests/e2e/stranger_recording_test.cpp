// Recordings are shared, so a replay treats one as a stranger's file: it
// writes only the career files into its own save folder, refuses a file that
// would keep it busy for long, ends at the first Ctrl-C or SIGTERM, leaves
// nothing behind, and never writes into the player's folders. A recording
// run killed halfway leaves a recording that replays up to where it ends.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "e2e/harness.h"
#include "host/headless/headless_machine.h"
#include "host/recording_file.h"
#include "host/stop_signals.h"
#include "platform/files.h"

namespace sky::test {
namespace {

// A short run over the front screens, recorded: the pilot menu is reached.
std::filesystem::path Recorded(const TempDir& keep, const std::string& name = "front.rec") {
    const auto rec = keep / name;
    GameRun live =
        RunGame("frames 1\nkey n\nms 3000\nkey x\nframes 5\nkey space\nframes 3\n", {"--record", rec.string()});
    EXPECT_EQ(live.status, 0) << live.err;
    return rec;
}

Recording Load(const std::filesystem::path& path) {
    Recording r;
    std::string error;
    EXPECT_TRUE(LoadRecording(path, r, error)) << error;
    return r;
}

void Save(const Recording& r, const std::filesystem::path& to) {
    const std::vector<uint8_t> bytes = SerializeRecording(r);
    WriteWholeFile(to, std::string(bytes.begin(), bytes.end()));
}

// The recording's events up to the first "no key waiting" (the joystick
// question), that reading repeated `times` more times, and then nothing: a
// replay that waits at the question that long.
Recording WaitingAtTheQuestion(const Recording& from, uint32_t times) {
    Recording r = from;
    EventReader in(from.events);
    EventWriter out;
    for (Event e; in.Next(e);) {
        out.Put(e);
        if (e.kind == RecEvent::Key && e.v[0] == 0xFFFF) break;
    }
    r.events = out.Finish();
    r.frames = out.Frames();
    r.events.insert(r.events.end(), {uint8_t(RecEvent::Repeat), uint8_t(times), uint8_t(times >> 8),
                                     uint8_t(times >> 16), uint8_t(times >> 24)});
    return r;
}

std::vector<std::string> ReplayArgs(const std::filesystem::path& rec, const char* how = "--replay") {
    return {"--headless", "--data", SKY_TEST_DATA_DIR, how, rec.string()};
}

bool HasReplayFolder(const std::filesystem::path& tmp) {
    for (const auto& e : std::filesystem::directory_iterator(tmp))
        if (e.path().filename().string().rfind("skymenagerie-replay-", 0) == 0) return true;
    return false;
}

// A crafted recording that carries a file other than the career files (with
// --save-dir ~ it would have written ~/.profile) is refused before anything
// runs, in one line, and nothing is written.
TEST(StrangersRecording, NamingAFileOtherThanTheCareerFilesIsRefused) {
    TempDir keep;
    Recording r = Load(Recorded(keep));
    for (const char* name : {".profile", ".bashrc", "pilots.lst.tmp1"}) {
        Recording crafted = r;
        crafted.files.push_back({name, {'r', 'm', ' ', '-', 'r', 'f', '\n'}});
        Save(crafted, keep / "crafted.rec");
        std::filesystem::create_directories(keep / "home");
        std::vector<std::string> args = ReplayArgs(keep / "crafted.rec");
        args.insert(args.end(), {"--save-dir", (keep / "home").string()});
        GameRun run = RunArgs(args);
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(run.err, "skymenagerie: " + (keep / "crafted.rec").string() + ": refused: it names the file \"" +
                               name + "\", which is not a career file\n");
        EXPECT_TRUE(std::filesystem::is_empty(keep / "home")) << name;
    }
}

// Small files whose repeats would unfold to minutes of replay are refused at
// once; one within the bounds replays (and stops where the game wants more).
TEST(StrangersRecording, RepeatsThatUnfoldTooFarAreRefused) {
    TempDir keep;
    const Recording r = Load(Recorded(keep));
    Recording chained = WaitingAtTheQuestion(r, 0xFFFFFFFF);
    for (int i = 0; i < 8; ++i)
        chained.events.insert(chained.events.end(), {uint8_t(RecEvent::Repeat), 0xFF, 0xFF, 0xFF, 0xFF});
    const std::pair<Recording, const char*> cases[] = {{WaitingAtTheQuestion(r, 0xFFFFFFFF), "one.rec"},
                                                       {chained, "chained.rec"}};
    for (const auto& [crafted, name] : cases) {
        Save(crafted, keep / name);
        EXPECT_LT(std::filesystem::file_size(keep / name), 20000u);
        for (const char* how : {"--replay", "--timedemo"}) {
            const auto began = std::chrono::steady_clock::now();
            GameRun run = RunArgs(ReplayArgs(keep / name, how));
            EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5)) << name;
            EXPECT_EQ(run.status, 2) << name << " " << how;
            EXPECT_EQ(run.err.rfind("skymenagerie: " + (keep / name).string() + ": refused: its repeats unfold to ", 0),
                      0u)
                << run.err;
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        }
    }
    Save(WaitingAtTheQuestion(r, 100000), keep / "within.rec");
    GameRun within = RunArgs(ReplayArgs(keep / "within.rec", "--timedemo"));
    EXPECT_EQ(within.status, 4) << within.err;
    EXPECT_NE(within.err.find("after the end of the recording"), std::string::npos) << within.err;
}

// The program in a child process of the test, on the machine `make` gives,
// with the stop signals handled as the program handles them and TMPDIR set:
// its pid; its standard error goes to `err`.
pid_t RunInChild(const std::vector<std::string>& args, const MachineFactory& make, const std::filesystem::path& tmp,
                 const std::filesystem::path& err) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setenv("TMPDIR", tmp.c_str(), 1);
    InstallStopSignals();
    std::vector<std::string> all = {"skymenagerie"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::FILE* e = std::fopen(err.c_str(), "w");
    ::_exit(RunMain(static_cast<int>(all.size()), argv.data(), make, stdout, e ? e : stderr));
}

int ExitStatus(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first SIGTERM or Ctrl-C ends a replay in a long wait that presents no
// frame (four seconds' worth of readings at the joystick question, within the
// bounds), timedemo or paced, and its temporary save folder goes with it. The
// signal comes as the first frame is shown, just before the wait.
TEST(StrangersRecording, TheFirstSignalEndsAnyReplayAndCleansUp) {
    TempDir keep;
    Save(WaitingAtTheQuestion(Load(Recorded(keep)), (1u << 24) - 100), keep / "wait.rec");
    std::filesystem::create_directories(keep / "tmp");
    for (const char* how : {"--timedemo", "--replay"}) {
        for (int sig : {SIGTERM, SIGINT}) {
            struct SignalledAtTheFirstFrame : HeadlessMachine {
                SignalledAtTheFirstFrame(const MachineConfig& c, std::unique_ptr<SoundKit> kit, int sig)
                    : HeadlessMachine(c, std::move(kit)), sig(sig) {}
                void Present(const uint8_t* frame) override {
                    HeadlessMachine::Present(frame);
                    if (!sent) std::raise(sig);
                    sent = true;
                }
                int sig;
                bool sent = false;
            };
            const MachineFactory make = [sig](const MachineConfig& c, const SoundKitMaker& makeKit) {
                return std::make_unique<SignalledAtTheFirstFrame>(c, makeKit(false), sig);
            };
            const pid_t pid = RunInChild({"--data", SKY_TEST_DATA_DIR, how, (keep / "wait.rec").string()}, make,
                                         keep / "tmp", keep / "err");
            // A replay that went on to the end of the wait would exit 4.
            EXPECT_EQ(ExitStatus(pid), 128 + sig) << how << " " << sig;
            const std::string err = ReadWholeFile(keep / "err");
            EXPECT_NE(err.find(": the replay was stopped (after frame 1, "), std::string::npos) << err;
            EXPECT_FALSE(HasReplayFolder(keep / "tmp")) << how;
        }
    }
}

// A recording run killed with kill -9 halfway (here while its 300th frame is
// shown) leaves the part it had written: it replays up to its end, says that
// it ends early and exits 5.
TEST(StrangersRecording, AKilledRecordingReplaysUpToWhereItEnds) {
    TempDir keep;
    struct HangsAtAFrame : HeadlessMachine {
        HangsAtAFrame(const MachineConfig& c, std::unique_ptr<SoundKit> kit, std::filesystem::path hung)
            : HeadlessMachine(c, std::move(kit)), hung(std::move(hung)) {}
        void Present(const uint8_t* frame) override {
            HeadlessMachine::Present(frame);
            if (++frames < 300) return;
            WriteWholeFile(hung, "");
            for (;;) ::pause();
        }
        std::filesystem::path hung;
        int frames = 0;
    };
    const MachineFactory make = [&](const MachineConfig& c, const SoundKitMaker& makeKit) {
        return std::make_unique<HangsAtAFrame>(c, makeKit(false), keep / "hung");
    };
    WriteWholeFile(keep / "script", "frames 1\nkey n\nms 3000\nkey x\nframes 5\nkey space\nframes 1000\n");
    const auto rec = keep / "killed.rec";
    const pid_t pid = RunInChild({"--data", SKY_TEST_DATA_DIR, "--save-dir", (keep / "save").string(), "--script",
                                  (keep / "script").string(), "--record", rec.string()},
                                 make, keep.path(), keep / "err");
    for (int i = 0; i < 20000 && !std::filesystem::exists(keep / "hung"); ++i) ::usleep(1000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << ReadWholeFile(keep / "err");

    Recording r;
    std::string error;
    ASSERT_TRUE(LoadRecording(rec, r, error)) << error;
    EXPECT_FALSE(r.complete);
    // Written a chunk at a time: most of what was shown is there.
    EXPECT_GT(r.frames, 250u);
    EXPECT_LT(r.frames, 300u);
    for (const char* how : {"--replay", "--timedemo"}) {
        GameRun again = RunArgs(ReplayArgs(rec, how));
        EXPECT_EQ(again.status, 5) << again.err;
        EXPECT_NE(again.err.find(": the recording ends early (its run was cut short while it was recorded): the " +
                                 std::to_string(r.frames) + " frames it holds match (after frame " +
                                 std::to_string(r.frames) + ", "),
                  std::string::npos)
            << again.err;
    }
}

// A replay killed with kill -9 leaves its folder; the next start removes it,
// and only ours: not one a running replay holds, not another name.
TEST(StrangersRecording, AKilledReplaysFolderIsRemovedAtTheNextStart) {
    TempDir keep;
    const auto rec = Recorded(keep);
    const auto tmp = keep / "tmp";
    // Not the name of one of ours, and a link to a folder: both kept.
    std::filesystem::create_directories(tmp / "skymenagerie-replay-kept");
    std::filesystem::create_directory_symlink(keep.path(), tmp / "skymenagerie-replay-linked");
    // A replay that waits at its first idle until the test lets it go.
    struct Waits : HeadlessMachine {
        Waits(const MachineConfig& c, std::unique_ptr<SoundKit> kit, std::filesystem::path go)
            : HeadlessMachine(c, std::move(kit)), go(std::move(go)) {}
        void Idle() override {
            for (int i = 0; i < 20000 && !std::filesystem::exists(go); ++i) ::usleep(1000);
            HeadlessMachine::Idle();
        }
        std::filesystem::path go;
    };
    const MachineFactory make = [&](const MachineConfig& c, const SoundKitMaker& makeKit) {
        return std::make_unique<Waits>(c, makeKit(false), keep / "go");
    };
    auto folders = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& e : std::filesystem::directory_iterator(tmp))
            if (!e.is_symlink() && e.path().filename() != "skymenagerie-replay-kept") found.push_back(e.path());
        return found;
    };
    const pid_t killed = RunInChild({"--data", SKY_TEST_DATA_DIR, "--replay", rec.string()}, make, tmp, keep / "err");
    // Made, and then locked: between the two a starting game may remove it
    // (the replay then makes another), so wait for the lock.
    auto heldByAnother = [](const std::filesystem::path& p) {
        const int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return held;
    };
    for (int i = 0; i < 10000 && !(folders().size() == 1 && heldByAnother(folders()[0])); ++i) ::usleep(1000);
    ASSERT_EQ(folders().size(), 1u);
    const std::filesystem::path left = folders()[0];
    {
        EnvGuard tmpdir("TMPDIR", tmp.c_str());
        EXPECT_EQ(RemoveStaleTempFolders("skymenagerie-replay-"), 0) << "a running replay holds its folder";
        EXPECT_TRUE(std::filesystem::exists(left));
        ::kill(killed, SIGKILL);
        ::waitpid(killed, nullptr, 0);
        ASSERT_TRUE(std::filesystem::exists(left)) << "kill -9 leaves it";
    }
    // The next replay's start removes it.
    WriteWholeFile(keep / "go", "");
    EXPECT_EQ(ExitStatus(RunInChild({"--data", SKY_TEST_DATA_DIR, "--replay", rec.string()}, make, tmp, keep / "err")),
              0)
        << ReadWholeFile(keep / "err");
    EXPECT_TRUE(folders().empty());
    EXPECT_TRUE(std::filesystem::exists(tmp / "skymenagerie-replay-kept"));
    EXPECT_TRUE(std::filesystem::is_symlink(tmp / "skymenagerie-replay-linked"));
}

// F12 in a window during a replay saves into --shots DIR, and without it
// nowhere: never into the player's save folder.
TEST(StrangersRecording, F12DuringAReplayNeverWritesThePlayersFolder) {
    TempDir keep;
    const auto rec = Recorded(keep);
    struct PressesF12 : HeadlessMachine {
        using HeadlessMachine::HeadlessMachine;
        void Idle() override {
            if (!pressed) QueueKey(KeyBytes{0, {}, true});
            pressed = true;
            HeadlessMachine::Idle();
        }
        bool pressed = false;
    };
    const MachineFactory windowed = [](const MachineConfig& c, const SoundKitMaker& makeKit) {
        return std::make_unique<PressesF12>(c, makeKit(false));
    };
    EnvGuard home("XDG_DATA_HOME", (keep / "home").c_str());
    EnvGuard config("XDG_CONFIG_HOME", (keep / "config").c_str());
    GameRun none = RunArgs({"--data", SKY_TEST_DATA_DIR, "--replay", rec.string()}, windowed);
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_NE(none.err.find("skymenagerie: the screenshot was not saved: a replay saves screenshots only with "
                            "--shots DIR\n"),
              std::string::npos)
        << none.err;
    EXPECT_FALSE(std::filesystem::exists(keep / "home")) << "the player's save folder was not touched";

    GameRun shots = RunArgs(
        {"--data", SKY_TEST_DATA_DIR, "--replay", rec.string(), "--shots", (keep / "shots").string()}, windowed);
    EXPECT_EQ(shots.status, 0) << shots.err;
    EXPECT_TRUE(std::filesystem::exists(keep / "shots" / "skymenagerie-0001.png")) << shots.err;
    EXPECT_FALSE(std::filesystem::exists(keep / "home"));
}

}  // namespace
}  // namespace sky::test

namespace sky::test {
namespace {

// The files a run writes go through links to their targets and keep their
// permissions; a recording may go into a FIFO (to another program).
TEST(Saves, CareerFilesAndRecordingsWriteThroughLinksAndFifosKeepingTheMode) {
    TempDir keep;
    std::filesystem::create_directories(keep / "dotfiles");
    std::filesystem::create_directories(keep / "save");
    WriteWholeFile(keep / "dotfiles" / "pilots.lst", "");
    std::filesystem::permissions(keep / "dotfiles" / "pilots.lst", std::filesystem::perms(0600));
    std::filesystem::create_symlink(keep / "dotfiles" / "pilots.lst", keep / "save" / "pilots.lst");
    WriteWholeFile(keep / "dotfiles" / "run.rec", "");
    std::filesystem::permissions(keep / "dotfiles" / "run.rec", std::filesystem::perms(0600));
    std::filesystem::create_symlink(keep / "dotfiles" / "run.rec", keep / "run.rec");

    // A pilot enlisted under the name Fuzzy, then Alt+Q.
    std::string script =
        "frames 1\nkey n\nms 15000\nkey x\nframes 5\nkey space\nframes 3\n" + Repeat("key up", 9) +
        "frames 10\nkey space\nframes 1\ntype Fuzzy\nkey enter\nframes 3\nkey alt+q\nframes 1\nkey y\n";
    WriteWholeFile(keep / "script", script);
    const std::vector<std::string> run = {"--headless",
                                          "--data",
                                          SKY_TEST_DATA_DIR,
                                          "--save-dir",
                                          (keep / "save").string(),
                                          "--script",
                                          (keep / "script").string()};
    std::vector<std::string> args = run;
    args.insert(args.end(), {"--record", (keep / "run.rec").string()});
    GameRun live = RunArgs(args);
    ASSERT_EQ(live.status, 0) << live.err;
    for (const char* name : {"pilots.lst", "run.rec"}) {
        EXPECT_TRUE(std::filesystem::is_symlink(keep / (std::string(name) == "run.rec" ? "" : "save") / name));
        EXPECT_EQ(std::filesystem::status(keep / "dotfiles" / name).permissions(), std::filesystem::perms(0600))
            << name;
    }
    EXPECT_NE(ReadWholeFile(keep / "dotfiles" / "pilots.lst").find("Fuzzy"), std::string::npos);
    EXPECT_EQ(RunArgs(ReplayArgs(keep / "run.rec")).status, 0);

    // Into a FIFO that another thread copies to a file.
    ASSERT_EQ(::mkfifo((keep / "fifo").c_str(), 0600), 0);
    const int reader = ::open((keep / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::atomic<bool> done{false};
    std::string copied;
    std::thread copier([&] {
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(reader, buf, sizeof buf);
            if (n > 0) copied.append(buf, static_cast<size_t>(n));
            else if (n == 0 && done) break;
            else ::usleep(1000);
        }
    });
    args = run;
    args[4] = (keep / "again").string();
    args.insert(args.end(), {"--record", (keep / "fifo").string()});
    live = RunArgs(args);
    done = true;
    copier.join();
    ::close(reader);
    EXPECT_EQ(live.status, 0) << live.err;
    EXPECT_TRUE(std::filesystem::is_fifo(keep / "fifo"));
    WriteWholeFile(keep / "copy.rec", copied);
    GameRun again = RunArgs(ReplayArgs(keep / "copy.rec"));
    EXPECT_EQ(again.status, 0) << again.err;
}

}  // namespace
}  // namespace sky::test
