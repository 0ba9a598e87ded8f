// Whole-file reads and atomic writes for the game's data and career files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sky {

// Reads at most maxBytes from the start of the file. False when the file
// cannot be opened or read; `out` then holds what was read (possibly nothing).
bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& out, size_t maxBytes);

// Writes the file through a temporary file in the same folder renamed over
// the old one, so a crash or a full disk never leaves it half written. The
// folder is created when missing.
bool WriteFileAtomic(const std::filesystem::path& path, const uint8_t* data, size_t size);

}  // namespace sky
