// The program's arguments as UTF-8 text on every system: on Windows they are
// taken from the wide command line, since the narrow argv holds only what the
// ANSI code page can spell (a path under a non-ASCII user name would be lost).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sky {

class ProgramArgs {
public:
    ProgramArgs(int argc, char** argv);
    ProgramArgs(const ProgramArgs&) = delete;
    ProgramArgs& operator=(const ProgramArgs&) = delete;
    int Count() const { return static_cast<int>(text_.size()); }
    char** Values() { return pointers_.data(); }

private:
    std::vector<std::string> text_;
    std::vector<char*> pointers_;
};

// The folder the running program is in; empty when the system cannot say.
std::filesystem::path ExecutableDir();

// Windows: a console that was opened for this program alone (it was started
// from Explorer, not from a console) is closed again, so a double click shows
// only the game's window; output then goes nowhere. Console output is UTF-8.
// Elsewhere it does nothing.
void ReleaseOwnConsole();

}  // namespace sky
