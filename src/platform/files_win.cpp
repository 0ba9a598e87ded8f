// The Windows side of files.cpp: reads and atomic writes through the wide
// file API, so that any path the game's text can name is reached.
#ifdef _WIN32
#include "platform/files.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace sky {

namespace {

// The system's reason, as the POSIX build words it where there is a
// counterpart, so that messages and error checks read the same.
std::error_code LastError() {
    const DWORD e = ::GetLastError();
    switch (e) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return std::make_error_code(std::errc::permission_denied);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_DIRECTORY:
        return std::make_error_code(std::errc::is_a_directory);
    default:
        return {static_cast<int>(e), std::system_category()};
    }
}

struct Handle {
    HANDLE h;
    explicit Handle(HANDLE handle) : h(handle) {}
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    }
    bool Close() {
        const bool ok = ::CloseHandle(h) != 0;
        h = INVALID_HANDLE_VALUE;
        return ok;
    }
};

}  // namespace

bool ProcessMayRun(long pid) {
    HANDLE p = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!p) return ::GetLastError() != ERROR_INVALID_PARAMETER;  // no such process
    DWORD code = 0;
    const bool runs = !::GetExitCodeProcess(p, &code) || code == STILL_ACTIVE;
    ::CloseHandle(p);
    return runs;
}

bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& out, size_t maxBytes,
                   std::error_code* error) {
    out.clear();
    // Shared for deleting too, so a read never stops another program's save
    // from replacing the file.
    Handle f(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (f.h == INVALID_HANDLE_VALUE) {
        std::error_code why = LastError();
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
        if (!::ReadFile(f.h, out.data() + at, want, &n, nullptr)) ec = LastError();
        out.resize(at + n);
        if (ec || n == 0) break;
    }
    if (!f.Close() && !ec) ec = LastError();
    if (error) *error = ec;
    return !ec;
}

bool WriteFileAtomic(const std::filesystem::path& path, const uint8_t* data, size_t size, std::string* problem) {
    auto fail = [&](const char* what, const std::filesystem::path& p, const std::error_code& ec) {
        if (problem) *problem = std::string(what) + " " + PathText(p) + ": " + ec.message();
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) {
        const std::filesystem::path dir = path.parent_path();
        std::filesystem::create_directories(dir, ec);
        if (ec == std::errc::file_exists || (!ec && !std::filesystem::is_directory(dir, ec)))
            ec = std::make_error_code(std::errc::not_a_directory);
        if (ec) return fail("cannot create the folder", dir, ec);
    }
    std::filesystem::path tmp = path;
    tmp += ".tmp" + std::to_string(::GetCurrentProcessId());
    {
        Handle f(::CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (f.h == INVALID_HANDLE_VALUE) return fail("cannot write", path, LastError());
        size_t done = 0;
        while (!ec && done < size) {
            const DWORD want = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 20));
            DWORD n = 0;
            if (!::WriteFile(f.h, data + done, want, &n, nullptr)) ec = LastError();
            else if (n == 0) ec = std::make_error_code(std::errc::no_space_on_device);
            done += n;
        }
        if (!ec && !::FlushFileBuffers(f.h)) ec = LastError();
        if (!f.Close() && !ec) ec = LastError();
    }
    // MoveFileEx replaces the old file in one step, as rename does on POSIX,
    // and returns only once the move is on the disk. A virus scanner or an
    // indexer may hold the old file for a moment: a few tries over half a
    // second before giving up.
    for (int attempt = 0; !ec; ++attempt) {
        if (::MoveFileExW(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) break;
        const DWORD why = ::GetLastError();
        if (attempt < 10 && (why == ERROR_ACCESS_DENIED || why == ERROR_SHARING_VIOLATION)) {
            ::Sleep(50);
            continue;
        }
        ::SetLastError(why);
        ec = LastError();
    }
    if (ec) {
        ::DeleteFileW(tmp.c_str());
        return fail("cannot write", path, ec);
    }
    return true;
}

}  // namespace sky
#endif
