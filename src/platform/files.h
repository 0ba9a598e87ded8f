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
// ("<name>.tmp<process id>", locked while it is written), flushed to the disk
// and renamed over the old one, and the folder flushed after the rename, so a
// crash, a power cut or a full disk never leaves it half written or lost. A
// symbolic link is written through: its target is replaced the same way. The
// old file's permissions (and, where allowed, its owner) are kept. A FIFO or a
// character device (/dev/null) is written directly, never replaced; any other
// kind of file, or a folder, is refused. The folder is created when missing.
// On failure `problem`, when given, names the file or folder and the system's
// reason, ready for a message; the temporary file never outlives a failure.
// On Windows the temporary file is held open without sharing but for its
// deletion, MoveFileExW replaces the old file (written through), a symbolic
// link is replaced rather than written through, and a device (NUL) or a pipe
// is written directly; there is no mode or owner to keep.
bool WriteFileAtomic(const std::filesystem::path& path, const uint8_t* data, size_t size,
                     std::string* problem = nullptr);

// A file written as it goes, in pieces that survive the program being killed
// once Append returns: a regular file is created or emptied (keeping its
// permissions; through a symbolic link, its target), a FIFO or a character
// device is written as it is; anything else is refused.
class AppendFile {
public:
    AppendFile() = default;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    ~AppendFile();
    bool Open(const std::filesystem::path& path, std::string* problem = nullptr);
    bool Append(const uint8_t* data, size_t size, std::string* problem = nullptr);
    // Flushes a regular file (and its folder) to the disk and closes it.
    bool Close(std::string* problem = nullptr);

private:
    std::filesystem::path path_, folder_;
    int fd_ = -1;
    bool regular_ = false;
};

// Removes from `dir` the temporary files that a write of one of `names`
// (either case) left behind when it was killed: exactly "<name>.tmp<digits>"
// that no writer holds locked (on Windows: that no program has open),
// whatever process has that number now. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& dir, std::initializer_list<std::string_view> names);

// A folder of this process's own in the system's temporary folder,
// "<prefix>XXXXXX", locked while it lives (on Windows: held open without
// sharing writing) and removed with everything in it when it goes.
class TempFolder {
public:
    TempFolder() = default;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();
    bool Make(std::string_view prefix);
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    int lock_ = -1;
};

// Removes the folders "<prefix>XXXXXX" of the system's temporary folder that
// belong to this user and that no TempFolder holds: those of a run that was
// killed. Returns how many were removed.
int RemoveStaleTempFolders(std::string_view prefix);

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
