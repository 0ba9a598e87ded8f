// The whole program run headless, from the command line to its exit.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/harness.h"

namespace sky::test {
namespace {

// Answers the joystick question and watches the title for a while.
constexpr char kAnswerNo[] = "frames 1\nshot question\nkey n\nframes 30\nshot title\nms 2000\nshot later\n";

TEST(Run, TheJoystickQuestionAndItsAnswers) {
    GameRun r = RunGame(kAnswerNo);
    EXPECT_EQ(r.status, 0) << r.err;
    Shot q;
    ASSERT_TRUE(ReadShot(r.Shot("question"), q));
    ASSERT_EQ(q.palette.size(), 256u);
    int ink = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            bool panel = x >= 10 && x <= 309 && y >= 50 && y <= 80;
            uint8_t v = q.At(x, y);
            if (!panel) {
                ASSERT_EQ(v, 1) << x << "," << y;
            } else if (v == 224) {
                ++ink;
            } else {
                ASSERT_EQ(v, 16) << x << "," << y;
            }
        }
    EXPECT_GT(ink, 200);  // the question is written in the panel
    EXPECT_EQ(r.trace.substr(0, r.trace.find('\n')), "1 12:00:00.00 effect=0 song=0");

    // "y" asks for the stick to be centred.
    GameRun y = RunGame("frames 1\nkey y\nframes 1\nshot centre\n");
    EXPECT_EQ(y.status, 0) << y.err;
    ASSERT_TRUE(ReadShot(y.Shot("centre"), q));
    EXPECT_EQ(q.At(50, 40), 16);
    EXPECT_EQ(q.At(269, 80), 16);
    EXPECT_EQ(q.At(49, 40), 1);
    EXPECT_EQ(q.At(270, 80), 1);
}

TEST(Run, TheSameScriptGivesTheSameBytes) {
    GameRun a = RunGame(kAnswerNo, {"--clock", "23:59:59.90"});
    GameRun b = RunGame(kAnswerNo, {"--clock", "23:59:59.90"});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_FALSE(a.trace.empty());
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.trace.substr(0, a.trace.find('\n')), "1 23:59:59.90 effect=0 song=0");
    std::string wav = ReadWholeFile(a.audio);
    EXPECT_GT(wav.size(), 44u + 2 * 22050);  // more than a second of sound
    EXPECT_EQ(wav, ReadWholeFile(b.audio));
    for (const char* shot : {"question", "title", "later"}) {
        std::string sa = ReadWholeFile(a.Shot(shot));
        ASSERT_FALSE(sa.empty()) << shot;
        EXPECT_EQ(sa, ReadWholeFile(b.Shot(shot))) << shot;
    }
}

// The CRT look is the window's and the page's: a headless run with it gives
// the very trace, shots and recording (frame checksums and all) it gives
// without it.
TEST(Run, TheCrtLookLeavesTheGamesPictureAlone) {
    TempDir keep;
    GameRun a = RunGame(kAnswerNo, {"--record", (keep / "a.rec").string()});
    GameRun b = RunGame(kAnswerNo, {"--crt", "vga", "--record", (keep / "b.rec").string()});
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(a.trace, b.trace);
    const std::string recording = ReadWholeFile(keep / "a.rec");
    EXPECT_FALSE(recording.empty());
    EXPECT_EQ(recording, ReadWholeFile(keep / "b.rec"));
    for (const char* shot : {"question", "title", "later"}) {
        std::string sa = ReadWholeFile(a.Shot(shot));
        ASSERT_FALSE(sa.empty()) << shot;
        EXPECT_EQ(sa, ReadWholeFile(b.Shot(shot))) << shot;
    }
}

TEST(Run, DosSwitchesReachTheGame) {
    // /e anywhere on the line chooses the EGA mode: 16 colours.
    GameRun r = RunGame(kAnswerNo, {"/x", "/e"});
    EXPECT_EQ(r.status, 0) << r.err;
    Shot q;
    ASSERT_TRUE(ReadShot(r.Shot("question"), q));
    EXPECT_EQ(q.palette.size(), 16u);
    EXPECT_EQ(q.At(12, 52), 16 >> 4);
    EXPECT_EQ(q.At(5, 5), 1 >> 4);
}

TEST(Run, WithoutAnAdapterTheMessageIsWrittenByteForByte) {
    GameRun r = RunGame("key a\n", {"--adapter", "none"});
    EXPECT_EQ(r.out,
              " Von Donnerwolke`s Sky Menagerie requires\r\n"
              " an EGA or VGA graphics adapter.\r\n"
              "\r\n"
              " Press any key to continue.");
    EXPECT_TRUE(r.trace.empty());  // nothing was shown
}

// The program itself with no display to open a window on: the adapter
// message, then a wait for a key on the terminal; with no terminal to read a
// key from (standard input elsewhere) it ends at once.
TEST(Run, WithoutADisplayTheMessageWaitsForAKeyOnlyOnATerminal) {
    TempDir dir;
    const std::vector<std::string> args = {"--data", SKY_TEST_DATA_DIR, "--save-dir", (dir / "save").string()};
    const std::vector<std::string> env = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    const std::string message = " Press any key to continue.";

    Process detached = StartProgram(args, dir / "output", false, env);
    const int status = WaitForExit(detached, 5000);
    ASSERT_TRUE(WIFEXITED(status)) << "it waited with nothing to wait on";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(ReadWholeFile(dir / "output").find(message), std::string::npos);

    Process p = StartProgram(args, dir / "output", true, env);
    ASSERT_GE(p.terminal, 0);
    std::string seen;
    for (int ms = 0; ms < 5000 && seen.find(message) == std::string::npos; ++ms) {
        pollfd fd{p.terminal, POLLIN, 0};
        char buf[256];
        if (::poll(&fd, 1, 1) == 1) {
            const ssize_t n = ::read(p.terminal, buf, sizeof buf);
            if (n > 0) seen.append(buf, size_t(n));
        }
    }
    EXPECT_NE(seen.find(message), std::string::npos) << seen;
    ::usleep(300000);
    EXPECT_EQ(::waitpid(p.pid, nullptr, WNOHANG), 0) << "it did not wait for the key";
    ASSERT_EQ(::write(p.terminal, "x", 1), 1);
    const int after = WaitForExit(p, 5000);
    ::close(p.terminal);
    ASSERT_TRUE(WIFEXITED(after));
    EXPECT_EQ(WEXITSTATUS(after), 1);
}

TEST(Run, ExitStatusesAndMessages) {
    struct Case {
        std::vector<std::string> args;
        std::string script;  // empty: no harness defaults, args alone
        int status;
        std::string err;     // in stderr; at its start for the command line's own errors
    } cases[] = {
        {{}, "frames 1\nkey n\nbogus\n", 2, "3: unknown command 'bogus'"},
        // Nothing is shown while the game waits for y or n.
        {{}, "frames 1\n\nframes 1\n", 3, "3: frames: no frame was presented for 60 s"},
        {{"--frobnicate"}, "", 2, "skymenagerie: unknown option '--frobnicate'\nusage: skymenagerie"},
        {{"--headless", "--scale", "x"}, "", 2, "skymenagerie: bad value 'x' for --scale"},
        {{"--headless", "--data", "/nonexistent/sky"}, "", 1,
         "skymenagerie: the game's data (dwm.pal) is in none of these folders:\n  /nonexistent/sky\n"},
        {{"--headless", "--data", SKY_TEST_DATA_DIR, "--script", "/nonexistent/script"}, "", 2,
         "skymenagerie: cannot read the script /nonexistent/script"},
    };
    for (const Case& c : cases) {
        GameRun r = c.script.empty() ? RunArgs(c.args) : RunGame(c.script, c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.script.empty()) {
            EXPECT_EQ(r.err.find(c.err), 0u) << r.err;
            if (c.status == 2) {
                EXPECT_NE(r.err.find("\nusage:"), std::string::npos) << r.err;
            }
        } else {
            // A script's messages start with its file name.
            EXPECT_EQ(r.err, (*r.dir / "script").string() + ":" + c.err + "\n");
        }
    }
}

TEST(Run, HelpAndVersion) {
    GameRun h = RunArgs({"--help"});
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.out.find("usage: skymenagerie"), 0u);
    EXPECT_NE(h.out.find("--audio-out FILE"), std::string::npos);
    GameRun v = RunArgs({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "skymenagerie " SKY_VERSION "\n");
}

}  // namespace
}  // namespace sky::test
