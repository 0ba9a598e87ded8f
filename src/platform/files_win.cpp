// The Windows side of files.cpp: reads and writes through the wide file API,
// so that any path the game's text can name is reached, and the system calls
// files.cpp makes (files_win.h).
#ifdef _WIN32
#include "platform/files_win.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>

#include "platform/files.h"

namespace sky {

namespace windows_files {

namespace {

// A handle as a C run-time descriptor (closing it closes the handle); -1,
// with the handle closed, when the run-time has no room for it.
int Adopt(HANDLE h) {
    if (h == INVALID_HANDLE_VALUE) return -1;
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(h);
        ::SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    }
    return fd;
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

bool IsMissing(DWORD e) { return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND; }

}  // namespace

std::error_code LastError() {
    const DWORD e = ::GetLastError();
    switch (e) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME: return std::make_error_code(std::errc::no_such_file_or_directory);
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT: return std::make_error_code(std::errc::permission_denied);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return std::make_error_code(std::errc::no_space_on_device);
        case ERROR_DIRECTORY: return std::make_error_code(std::errc::is_a_directory);
        case ERROR_TOO_MANY_OPEN_FILES: return std::make_error_code(std::errc::too_many_files_open);
        default: return {static_cast<int>(e), std::system_category()};
    }
}

std::error_code Examine(const std::filesystem::path& path, Existing& e) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return IsMissing(::GetLastError()) ? std::error_code() : LastError();
    e.exists = true;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {};
    // NUL, CON or a pipe is no file on a disk.
    const HANDLE h = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
    e.special = h != INVALID_HANDLE_VALUE && ::GetFileType(h) != FILE_TYPE_DISK;
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    e.regular = !e.special;
    return {};
}

int CreateLocked(const std::filesystem::path& path, int) {
    DWORD why = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Shared for deleting only: renamed into place while still open, and
        // no clean-up can open it meanwhile (LockLeftover).
        const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) return Adopt(h);
        why = ::GetLastError();
        // A clean-up elsewhere is taking a leftover of this name away (it is
        // open or marked for deletion): gone a moment later.
        if (why != ERROR_SHARING_VIOLATION && why != ERROR_ACCESS_DENIED) break;
        ::Sleep(10);
    }
    ::SetLastError(why);
    return -1;
}

std::error_code SyncFolder(const std::filesystem::path&) { return {}; }

int OpenDirect(const std::filesystem::path& path, bool& regular, std::string& problem) {
    const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                   OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        problem = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                      ? std::make_error_code(std::errc::is_a_directory).message()
                      : LastError().message();
        return -1;
    }
    regular = ::GetFileType(h) == FILE_TYPE_DISK;
    if (regular && !::SetEndOfFile(h)) {
        problem = LastError().message();
        ::CloseHandle(h);
        return -1;
    }
    const int fd = Adopt(h);
    if (fd < 0) problem = LastError().message();
    return fd;
}

int MakeLockedFolder(const std::filesystem::path& dir, std::string_view prefix, std::filesystem::path& made) {
    // Six letters or digits, as mkdtemp's, in one case: names are told apart
    // without it.
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(prefix);
        for (int i = 0; i < 6; ++i) name += kLetters[random() % 36];
        const std::filesystem::path p = dir / PathFromText(name);
        if (!::CreateDirectoryW(p.c_str(), nullptr)) {
            if (::GetLastError() == ERROR_ALREADY_EXISTS || ::GetLastError() == ERROR_ACCESS_DENIED) continue;
            return -1;
        }
        // Held open, not sharing writing, while it lives: a clean-up that
        // got to it between the making and the opening makes this fail.
        const int fd = Adopt(::CreateFileW(p.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (fd >= 0) {
            made = p;
            return fd;
        }
    }
    return -1;
}

int LockLeftover(const std::filesystem::path& path, bool folder) {
    // Never through a link. A file is opened for deleting and shared only
    // for that, which fails while any program has it open (a writer that
    // runs). A folder is opened for writing, which fails while its TempFolder
    // holds it and keeps it from opening it meanwhile, but lets the folder be
    // listed and emptied.
    if (folder)
        return Adopt(::CreateFileW(path.c_str(), FILE_ADD_FILE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                   nullptr));
    return Adopt(::CreateFileW(path.c_str(), DELETE, FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

std::error_code WriteAll(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const DWORD want = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 20));
        DWORD n = 0;
        if (!::WriteFile(HandleOf(fd), data + done, want, &n, nullptr)) return LastError();
        if (n == 0) return std::make_error_code(std::errc::no_space_on_device);
        done += n;
    }
    return {};
}

std::error_code SyncFile(int fd) { return ::FlushFileBuffers(HandleOf(fd)) ? std::error_code() : LastError(); }

std::error_code CloseFile(int fd) {
    return ::_close(fd) == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}

std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    // MoveFileEx replaces the old file in one step, as rename does on POSIX,
    // and returns only once the move is on the disk. A virus scanner or an
    // indexer may hold the old file for a moment: a few tries over half a
    // second before giving up.
    for (int attempt = 0;; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
        const DWORD why = ::GetLastError();
        if (attempt >= 10 || (why != ERROR_ACCESS_DENIED && why != ERROR_SHARING_VIOLATION)) return LastError();
        ::Sleep(50);
    }
}

}  // namespace windows_files

bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& out, size_t maxBytes,
                   std::error_code* error) {
    out.clear();
    // Shared for deleting too, so a read never stops another program's save
    // from replacing the file.
    const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        std::error_code why = windows_files::LastError();
        // A folder cannot be opened as a file: say what it is.
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            why = std::make_error_code(std::errc::is_a_directory);
        if (error) *error = why;
        return false;
    }
    std::error_code ec;
    constexpr size_t kChunk = 64 * 1024;
    while (out.size() < maxBytes) {
        const size_t at = out.size();
        const DWORD want = static_cast<DWORD>(std::min(kChunk, maxBytes - at));
        out.resize(at + want);
        DWORD n = 0;
        if (!::ReadFile(h, out.data() + at, want, &n, nullptr)) ec = windows_files::LastError();
        out.resize(at + n);
        if (ec || n == 0) break;
    }
    if (!::CloseHandle(h) && !ec) ec = windows_files::LastError();
    if (error) *error = ec;
    return !ec;
}

}  // namespace sky
#endif
