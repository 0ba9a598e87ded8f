// Whole-file reads and atomic writes for the game's data and career files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace sky {

// Reads at most maxBytes from the start of the file (SIZE_MAX: all of it).
// False when the file cannot be opened or read; `out` then holds what was
// read (possibly nothing) and `error`, when given, the system's reason
// (no_such_file_or_directory for a file that is not there).
bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& out, size_t maxBytes,
                   std::error_code* error = nullptr);

// Writes the file through a temporary file in the same folder
// ("<name>.tmp<process id>"), flushed to the disk and renamed over the old
// one, so a crash or a full disk never leaves it half written; the temporary
// file never outlives a failure. The folder is created when missing. On
// failure `problem`, when given, names the file or folder and the system's
// reason, ready for a message.
bool WriteFileAtomic(const std::filesystem::path& path, const uint8_t* data, size_t size,
                     std::string* problem = nullptr);

// Removes from `dir` the temporary files that a write of one of `names`
// (either case) left behind in a process that no longer runs: exactly
// "<name>.tmp<digits>". Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& dir, std::initializer_list<std::string_view> names);

// Renames the file (or whatever is there) to "<name>.<tag>", or
// "<name>.<tag>-2" and so on when that is taken. False, with the reason in
// `error`, when it cannot be moved.
bool MoveAside(const std::filesystem::path& path, std::string_view tag, std::filesystem::path& movedTo,
               std::error_code& error);

// Paths as the game's text (UTF-8) and back. On Windows a path is wide and its
// narrow forms (string(), a narrow fopen) reach only the ANSI code page, so a
// folder under a non-ASCII user name goes through these; elsewhere a path's
// bytes are its text.
inline std::filesystem::path PathFromText(std::string_view text) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
    return std::filesystem::path(text);
#endif
}
inline std::string PathText(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string u = path.u8string();
    return std::string(u.begin(), u.end());
#else
    return path.string();
#endif
}

// fopen of a path, wide on Windows.
inline std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    return ::_wfopen(path.c_str(), std::wstring(mode, mode + std::char_traits<char>::length(mode)).c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

}  // namespace sky
