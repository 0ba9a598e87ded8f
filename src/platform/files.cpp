#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace sky {

namespace {

[[maybe_unused]] std::error_code LastError() { return {errno, std::generic_category()}; }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

[[maybe_unused]] std::string Problem(const char* what, const std::filesystem::path& path, const std::error_code& ec) {
    return std::string(what) + " " + PathText(path) + ": " + ec.message();
}

// The temporary file a write of `path` goes through, in this process.
[[maybe_unused]] std::filesystem::path TemporaryFor(const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid());
    return tmp;
}

}  // namespace

// Windows has its own reads, writes and process check (files_win.cpp).
#ifdef _WIN32
bool ProcessMayRun(long pid);
#else
bool ProcessMayRun(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& out, size_t maxBytes,
                   std::error_code* error) {
    out.clear();
    std::error_code ec;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = LastError();
        return false;
    }
    constexpr size_t kChunk = 64 * 1024;
    while (out.size() < maxBytes) {
        const size_t at = out.size();
        const size_t want = std::min(kChunk, maxBytes - at);
        out.resize(at + want);
        const ssize_t n = ::read(fd, out.data() + at, want);
        if (n < 0 && errno == EINTR) {
            out.resize(at);
            continue;
        }
        if (n < 0) ec = LastError();
        out.resize(at + static_cast<size_t>(n > 0 ? n : 0));
        if (n <= 0) break;
    }
    if (::close(fd) != 0 && !ec) ec = LastError();
    if (error) *error = ec;
    return !ec;
}

bool WriteFileAtomic(const std::filesystem::path& path, const uint8_t* data, size_t size, std::string* problem) {
    auto fail = [&](const char* what, const std::filesystem::path& p, const std::error_code& ec) {
        if (problem) *problem = Problem(what, p, ec);
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) {
        const std::filesystem::path dir = path.parent_path();
        std::filesystem::create_directories(dir, ec);
        // A file where the folder should be: say so rather than "File exists".
        if (ec == std::errc::file_exists || (!ec && !std::filesystem::is_directory(dir, ec)))
            ec = std::make_error_code(std::errc::not_a_directory);
        if (ec) return fail("cannot create the folder", dir, ec);
    }
    const std::filesystem::path tmp = TemporaryFor(path);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot write", path, LastError());
    size_t done = 0;
    while (!ec && done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ec = n < 0 ? LastError() : std::make_error_code(std::errc::no_space_on_device);
        else done += static_cast<size_t>(n);
    }
    if (!ec && ::fsync(fd) != 0) ec = LastError();
    if (::close(fd) != 0 && !ec) ec = LastError();
    if (!ec && std::rename(tmp.c_str(), path.c_str()) != 0) ec = LastError();
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return fail("cannot write", path, ec);
    }
    return true;
}
#endif

int RemoveStaleTemporaries(const std::filesystem::path& dir, std::initializer_list<std::string_view> names) {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string leaf = PathText(it->path().filename());
        const size_t at = leaf.rfind(".tmp");
        if (at == std::string::npos || at + 4 == leaf.size()) continue;
        const std::string digits = leaf.substr(at + 4);
        if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const std::string base = Lower(std::string_view(leaf).substr(0, at));
        if (std::none_of(names.begin(), names.end(), [&](std::string_view n) { return Lower(n) == base; })) continue;
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        // A writer that still runs owns its file; ours cannot be writing yet.
        const long pid = std::stol(digits);
        if (pid != ::getpid() && pid > 0 && ProcessMayRun(pid)) continue;
        if (std::filesystem::remove(it->path(), fileEc)) ++removed;
    }
    return removed;
}

bool MoveAside(const std::filesystem::path& path, std::string_view tag, std::filesystem::path& movedTo,
               std::error_code& error) {
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path to = path;
        to += "." + std::string(tag) + (n > 1 ? "-" + std::to_string(n) : "");
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) continue;
        std::filesystem::rename(path, to, ec);
        if (ec) {
            error = ec;
            return false;
        }
        movedTo = to;
        error.clear();
        return true;
    }
    error = std::make_error_code(std::errc::file_exists);
    return false;
}

}  // namespace sky
