// Windows' own of the system calls files.cpp makes, under the same names and
// with the same meanings (files_win.cpp). A file is an `int`, as there: a C
// run-time descriptor of a Windows handle (_open_osfhandle). A "lock" is the
// handle's sharing: a temporary file is held open shared only for deleting,
// a temporary folder held open without sharing writing, and a clean-up knows
// a leftover is held when it cannot open it for what those do not share.
#pragma once
#ifdef _WIN32

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace sky::windows_files {

// The last Windows error, as the POSIX build words it where there is a
// counterpart, so that messages and error checks read the same.
std::error_code LastError();

// What a write needs to know of the file there now. Windows has no mode or
// owner to keep (the folder's permissions are inherited).
struct Existing {
    bool exists = false, regular = false, special = false;  // special: a device (NUL) or a pipe
};
std::error_code Examine(const std::filesystem::path& path, Existing& e);
inline void KeepModeAndOwner(int, const Existing&) {}

// The file, new (or emptied when a writer that is gone left it), held so that
// it can be renamed into place while it is open and nothing else can open it.
int CreateLocked(const std::filesystem::path& path, int mode);
// Nothing to do: a rename is written through (MOVEFILE_WRITE_THROUGH).
std::error_code SyncFolder(const std::filesystem::path& dir);
int OpenDirect(const std::filesystem::path& path, bool& regular, std::string& problem);
int MakeLockedFolder(const std::filesystem::path& dir, std::string_view prefix, std::filesystem::path& made);
int LockLeftover(const std::filesystem::path& path, bool folder);
std::error_code WriteAll(int fd, const uint8_t* data, size_t size);
std::error_code SyncFile(int fd);
std::error_code CloseFile(int fd);
std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace sky::windows_files

#endif
