// Helpers for tests that run the game or a machine and look at what came out:
// scratch folders, whole files, and the screenshots.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/types.h>
#include <vector>

#include "host/run.h"
#include "shell/shell.h"
#include "support/scratch.h"

namespace sky::test {

// The file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& text);

// A screenshot: the machine writes indexed PNGs whose pixel values are the
// frame's own bytes (palette indices, or EGA colours 0..15).
struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;            // width * height values
    std::vector<std::array<uint8_t, 3>> palette;  // display colours
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    std::array<uint8_t, 3> RgbAt(int x, int y) const { return palette.at(At(x, y)); }
};
// False when the file is missing or not an indexed PNG.
bool ReadShot(const std::filesystem::path& path, Shot& out);
// Pixels of `colour` inside a box (inclusive); 0 for a shot never read.
int Ink(const Shot& s, int x1, int y1, int x2, int y2, uint8_t colour);

// Pieces of scripts: `line` n times, a key per frame n times (the flight
// reads one key a frame), and a shot every half second for n shots named
// e0, e1, ...
std::string Repeat(const std::string& line, int n);
std::string FlightKeys(const std::string& key, int n);
std::string HalfSecondShots(int n);
// From the joystick question to the take-off: orders from Otto Kannonfodder
// (the top left portrait), the pilots enlisted, the first pilot of the roster
// chosen, and "Fly mission".
std::string ToTheFlight(const std::vector<std::string>& pilots);

// One whole run of the program, headless and in-process:
//
//   GameRun r = RunGame("frames 1\nkey n\nframes 1\nshot after\n");
//   r.status, r.out (the DOS console), r.err, r.trace
//   Shot s; ReadShot(r.Shot("after"), s);
//
// It runs with the build's data, a fresh save folder (r.save) and shots
// folder, a trace, the sound written to r.audio, and the extra arguments
// given (DOS switches, --clock ...).
struct GameRun {
    int status = -1;
    std::string out, err, trace;
    std::unique_ptr<TempDir> dir;
    std::filesystem::path save, shots, audio;  // audio: the run's WAV file
    std::filesystem::path Shot(const std::string& name) const { return shots / (name + ".png"); }
};
GameRun RunGame(const std::string& script, const std::vector<std::string>& extraArgs = {});
// The arguments RunGame gives: headless, the build's data, and dir's "save",
// "shots", "trace", "script" and "audio.wav".
std::vector<std::string> GameArgs(const std::filesystem::path& dir);
// The same run with a recording played back in place of the script.
GameRun ReplayGame(const std::filesystem::path& recording, const std::vector<std::string>& extraArgs = {});
// The program with exactly these arguments (after the program name); without
// --headless on the machine `windowed` makes, when given.
GameRun RunArgs(const std::vector<std::string>& args, const MachineFactory& windowed = nullptr);
// RunGame without --headless, on the machine `windowed` makes: the run takes
// the windowed machine's path through the program.
GameRun RunWindowed(const MachineFactory& windowed, const std::string& script,
                    const std::vector<std::string>& extraArgs = {});

// The built program as a process of its own, for what only a real process
// shows: signals, kill -9, a terminal. Its standard input is /dev/null, or
// with `onTerminal` a terminal of its own whose other side is `terminal`;
// its output goes to `output` (or the terminal). `env` names variables to
// set ("NAME=value") or, without "=", to remove.
struct Process {
    pid_t pid = -1;
    int terminal = -1;
};
Process StartProgram(const std::vector<std::string>& args, const std::filesystem::path& output,
                     bool onTerminal = false, const std::vector<std::string>& env = {});
// The status as waitpid gives it, or -1 when the process did not end within
// timeoutMs (it is then killed).
int WaitForExit(Process& p, int timeoutMs);

}  // namespace sky::test
