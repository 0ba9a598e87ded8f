// Input scripts: one command per line, read whole before the run so that a
// mistake stops it before anything happens. The machines play them (see
// MachineBase::PumpScript).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace sky {

enum class ScriptOp { Keys, Frames, Ms, Mouse, Move, Down, Up, Click, Stick, Buttons, Shot, Quit };

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;
    int64_t a = 0, b = 0;        // counts, positions, a mouse button bit or the switch byte
    std::vector<KeyBytes> keys;  // Keys: one for "key", one per character for "type"
    std::string name;            // Shot
};

struct Script {
    std::string name;  // the file name, for messages
    std::vector<ScriptCommand> commands;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses a whole script; the first error stops it.
std::optional<ScriptError> ParseScript(std::string_view text, Script& out);

}  // namespace sky
