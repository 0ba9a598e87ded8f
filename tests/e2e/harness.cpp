/*
 * Plays the program inside the test process and gathers what it left behind. The run functions
 * make a scratch folder and build an argument list, then all end in Run, which calls RunMain and
 * returns status, console text, trace and paths in one GameRun. The script builders produce the
 * text such a run plays, and ReadShot and Ink examine the pictures it saved. Except on Windows,
 * StartProgram instead forks a real process, whose Process must then go to WaitForExit to be
 * reaped.
 */
#include "e2e/harness.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <png.h>

#ifndef _WIN32  // the Windows build runs no second process
#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "host/options.h"
#include "platform/files.h"
#include "shell/shell.h"

namespace sky::test {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

std::string Repeat(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line + "\n";
    return s;
}

// Repeat ends each round with a newline, so the piece passed has none at its end: ("up", 2) gives
// "key up", "frames 1", "key up", "frames 1", one per line.
std::string FlightKeys(const std::string& key, int n) { return Repeat("key " + key + "\nframes 1", n); }

std::string HalfSecondShots(int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += "ms 500\nshot e" + std::to_string(k) + "\n";
    return s;
}

// Pointer moves are relative, 8 pixels a key, so each step counts on where the last one left the
// pointer. From (160, 140), 11 right and 21 left with 8 up reach (80, 76), the portrait.
std::string ToTheFlight(const std::vector<std::string>& pilots) {
    std::string s = "frames 1\nkey n\nms 15000\nkey x\nframes 5\n" + Repeat("key right", 11) +
                    "frames 12\nkey space\nframes 5\n" + Repeat("key left", 21) + Repeat("key up", 8) +
                    "frames 30\nkey space\nframes 4\nkey enter\nframes 5\n"
                    "key space\nframes 3\n" + Repeat("key up", 9) + "frames 10\n";
    // Enlisting leaves the pointer at y 68, so the same keys serve for each name. The 3 ups after
    // the loop reach y 44, for the roster entry and then its first row; 11 downs reach y 132, the
    // way back.
    for (const std::string& name : pilots) s += "key space\nframes 1\ntype " + name + "\nkey enter\nframes 3\n";
    return s + Repeat("key up", 3) + "frames 4\nkey space\nframes 3\nkey space\nframes 3\n" + Repeat("key down", 11) +
           "frames 12\nkey space\nframes 5\n" + Repeat("key up", 4) + "frames 6\nkey space\n";
}

// Clearing the result first means a missing file leaves an empty Shot, for which Ink gives 0, and
// not the previous picture.
bool ReadShot(const std::filesystem::path& path, Shot& out) {
    out = Shot{};
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // libpng reports errors by jumping back here with a nonzero value, which skips the block and
    // goes on to the cleanup. ok changes after the last row is read, so a jump finds it still
    // false.
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_read_info(png, info);
        // With 8-bit palette pixels a row is exactly width bytes, which the buffer size and
        // Shot::At rely on.
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8) {
            out.width = static_cast<int>(png_get_image_width(png, info));
            out.height = static_cast<int>(png_get_image_height(png, info));
            png_colorp plte = nullptr;
            int n = 0;
            png_get_PLTE(png, info, &plte, &n);
            for (int i = 0; i < n; ++i) out.palette.push_back({plte[i].red, plte[i].green, plte[i].blue});
            out.pixels.resize(static_cast<size_t>(out.width) * out.height);
            for (int y = 0; y < out.height; ++y) png_read_row(png, out.pixels.data() + static_cast<size_t>(y) * out.width, nullptr);
            ok = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return ok;
}

// Both edges count: x 60..260 by y 10..11 is 201 * 2 pixels. The box must lie inside the picture,
// as At does no range check.
int Ink(const Shot& s, int x1, int y1, int x2, int y2, uint8_t colour) {
    if (s.pixels.empty()) return 0;
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += s.At(x, y) == colour;
    return n;
}

namespace {

std::string Drain(std::FILE* f) {
    std::string s;
    std::fflush(f);
    std::rewind(f);
    // An int keeps EOF apart from the byte 0xFF.
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    std::fclose(f);
    return s;
}

GameRun Run(std::unique_ptr<TempDir> dir, const std::vector<std::string>& args,
            const MachineFactory& windowed = nullptr) {
    GameRun r;
    // The result owns the folder, so its files can be read as long as the GameRun lives. The paths
    // below go through r.dir because dir is empty after the move.
    r.dir = std::move(dir);
    r.save = *r.dir / "save";
    r.shots = *r.dir / "shots";
    r.audio = *r.dir / "audio.wav";
    std::vector<std::string> all = {"skymenagerie"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of all, which must not change until RunMain returns.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    r.status = RunMain(static_cast<int>(all.size()), argv.data(), windowed, out, err);
    r.out = Drain(out);
    r.err = Drain(err);
    // Empty when the arguments named no trace file here, as can happen through RunArgs.
    r.trace = ReadWholeFile(*r.dir / "trace");
    return r;
}

}  // namespace

// RunScript drops the first element to run windowed, so --headless must stay in front; ReplayGame
// needs the value of --script right behind it.
std::vector<std::string> GameArgs(const std::filesystem::path& dir) {
    return {"--headless", "--data", SKY_TEST_DATA_DIR, "--save-dir", (dir / "save").string(),
            "--shots", (dir / "shots").string(), "--trace", (dir / "trace").string(),
            "--script", (dir / "script").string(), "--audio-out", (dir / "audio.wav").string()};
}

namespace {

GameRun RunScript(const std::string& script, const std::vector<std::string>& extraArgs,
                  const MachineFactory& windowed) {
    auto dir = std::make_unique<TempDir>();
    WriteWholeFile(*dir / "script", script);
    std::vector<std::string> args = GameArgs(dir->path());
    if (windowed) args.erase(args.begin());  // no --headless
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return Run(std::move(dir), args, windowed);
}

}  // namespace

GameRun RunGame(const std::string& script, const std::vector<std::string>& extraArgs) {
    return RunScript(script, extraArgs, nullptr);
}

GameRun RunWindowed(const MachineFactory& windowed, const std::string& script,
                    const std::vector<std::string>& extraArgs) {
    return RunScript(script, extraArgs, windowed);
}

GameRun ReplayGame(const std::filesystem::path& recording, const std::vector<std::string>& extraArgs) {
    auto dir = std::make_unique<TempDir>();
    std::vector<std::string> args = GameArgs(dir->path());
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--script") args[i] = "--replay", args[i + 1] = recording.string();
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return Run(std::move(dir), args);
}

GameRun RunArgs(const std::vector<std::string>& args, const MachineFactory& windowed) {
    return Run(std::make_unique<TempDir>(), args, windowed);
}

#ifndef _WIN32
Process StartProgram(const std::vector<std::string>& args, const std::filesystem::path& output, bool onTerminal,
                     const std::vector<std::string>& env) {
    std::vector<std::string> all = {SKY_BINARY_DIR "/skymenagerie"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    Process p;
    // forkpty already ties the child's input and output to the new terminal, so the redirection
    // below is for the plain fork.
    p.pid = onTerminal ? ::forkpty(&p.terminal, nullptr, nullptr, nullptr) : ::fork();
    if (p.pid == 0) {
        // Set in the child, so the test's own environment stays as it was. The split is at the
        // first "=": "A=b=c" sets A to "b=c".
        for (const std::string& e : env) {
            const size_t eq = e.find('=');
            if (eq == std::string::npos) ::unsetenv(e.c_str());
            else ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        if (!onTerminal) {
            const int in = ::open("/dev/null", O_RDONLY);
            const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return p;
}

// Polls about once a millisecond, and at least once even for a timeout of 0. The status is still
// encoded: a failed exec, which exits with 127, must be read with WEXITSTATUS. After a timeout the
// second waitpid blocks until the killed child is reaped.
int WaitForExit(Process& p, int timeoutMs) {
    int status = 0;
    for (int waited = 0; waited <= timeoutMs; ++waited) {
        if (::waitpid(p.pid, &status, WNOHANG) == p.pid) return status;
        ::usleep(1000);
    }
    ::kill(p.pid, SIGKILL);
    ::waitpid(p.pid, &status, 0);
    return -1;
}
#endif

}  // namespace sky::test
