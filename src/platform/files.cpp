#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <process.h>

#include "platform/files_win.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sky {

#ifdef _WIN32
using namespace windows_files;
#endif

namespace {

#ifndef _WIN32
// ---- what only POSIX systems have (files_win.cpp has Windows' own of each) ----

std::error_code LastError() { return {errno, std::generic_category()}; }

// Locks an open file or folder for this process; false when another holds it.
bool TryLock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

// Whether a file or folder that was just made and locked is still there: a
// clean-up in another process may have locked it first (it then takes it
// away), between the making and the locking.
bool LockedInPlace(int fd) {
    struct stat st {};
    return TryLock(fd) && ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

// Creates the file, new, and locks it: -1 (errno set) when it cannot be made.
int CreateLocked(const std::filesystem::path& path, mode_t mode) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        ::unlink(path.c_str());  // a leftover of a process that had this one's number
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 || LockedInPlace(fd)) return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Flushes a folder's entries to the disk, so that a rename in it survives a
// power cut. A file system that cannot (EINVAL) has nothing to flush.
std::error_code SyncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code ec;
    if (::fsync(fd) != 0 && errno != EINVAL) ec = LastError();
    ::close(fd);
    return ec;
}

// What a write needs to know of the file there now (through links).
struct Existing {
    bool exists = false, regular = false, special = false;  // special: a FIFO or a character device
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};

std::error_code Examine(const std::filesystem::path& path, Existing& e) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? std::error_code() : LastError();
    e.exists = true;
    e.regular = S_ISREG(st.st_mode);
    e.special = S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode);
    e.mode = st.st_mode & 07777;
    e.uid = st.st_uid;
    e.gid = st.st_gid;
    return {};
}

// The new file takes the old one's permissions and, where allowed, its owner.
void KeepModeAndOwner(int fd, const Existing& old) {
    if (!old.exists) return;
    ::fchmod(fd, old.mode);
    if (old.uid != ::geteuid() || old.gid != ::getegid()) {
        if (::fchown(fd, old.uid, old.gid) == 0) ::fchmod(fd, old.mode);
    }
}

// Opens the file there for writing as it is: a regular one is created or
// emptied, a FIFO or a character device is taken as it is. -1 with `problem`
// set otherwise (a FIFO nobody reads would block the game: refused).
int OpenDirect(const std::filesystem::path& path, bool& regular, std::string& problem) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        problem = errno == ENXIO ? "no process is reading the FIFO" : LastError().message();
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
        problem = "not a regular file, a FIFO or a character device";
        ::close(fd);
        return -1;
    }
    regular = S_ISREG(st.st_mode);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (regular && ::ftruncate(fd, 0) != 0) {
        problem = LastError().message();
        ::close(fd);
        return -1;
    }
    return fd;
}

// A folder "<dir>/<prefix>XXXXXX" of this process, locked: the lock's file
// descriptor, or -1.
int MakeLockedFolder(const std::filesystem::path& dir, std::string_view prefix, std::filesystem::path& made) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::string name = (dir / (std::string(prefix) + "XXXXXX")).string();
        if (!::mkdtemp(name.data())) return -1;
        const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && LockedInPlace(fd)) {
            made = name;
            return fd;
        }
        if (fd >= 0) ::close(fd);
    }
    return -1;
}

// Locks a leftover file or folder of ours (never through a link); -1 when it
// is not ours or another process holds it.
int LockLeftover(const std::filesystem::path& path, bool folder) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || !TryLock(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::error_code WriteAll(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? LastError() : std::make_error_code(std::errc::no_space_on_device);
        done += static_cast<size_t>(n);
    }
    return {};
}

std::error_code SyncFile(int fd) { return ::fsync(fd) == 0 ? std::error_code() : LastError(); }

std::error_code CloseFile(int fd) { return ::close(fd) == 0 ? std::error_code() : LastError(); }

// Puts the written file in the place of the one there, in one step.
std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}
#endif

// ---- portable ----

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative values other than EOF, which a plain
    // char above 7Fh can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Problem(const char* what, const std::filesystem::path& path, const std::string& why) {
    return std::string(what) + " " + PathText(path) + ": " + why;
}

// The temporary file a write of `path` goes through, in this process.
std::filesystem::path TemporaryFor(const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    // The process id keeps two processes that write the same path out of each other's temporary
    // file. RemoveStaleTemporaries parses this form, so the two must change together.
    tmp += ".tmp" + std::to_string(::getpid());
    return tmp;
}

// Where a write of `path` lands: the end of its chain of symbolic links.
std::error_code FollowLinks(std::filesystem::path& path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return {};
        const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
        if (ec) return ec;
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

// Creates the file's folder when missing.
bool MakeFolderFor(const std::filesystem::path& path, std::string* problem) {
    if (!path.has_parent_path()) return true;
    std::error_code ec;
    const std::filesystem::path dir = path.parent_path();
    std::filesystem::create_directories(dir, ec);
    // A file where the folder should be: say so rather than "File exists".
    if (ec == std::errc::file_exists || (!ec && !std::filesystem::is_directory(dir, ec)))
        ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) return true;
    if (problem) *problem = Problem("cannot create the folder", dir, ec.message());
    return false;
}

}  // namespace

#ifndef _WIN32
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
#endif

bool WriteFileAtomic(const std::filesystem::path& path, const uint8_t* data, size_t size, std::string* problem) {
    auto fail = [&](const std::string& why) {
        if (problem) *problem = Problem("cannot write", path, why);
        return false;
    };
    std::filesystem::path target = path;
    Existing old;
    std::error_code ec = FollowLinks(target);
    if (ec) return fail(ec.message());
    if (!MakeFolderFor(target, problem)) return false;
    if ((ec = Examine(target, old))) return fail(ec.message());
    if (old.exists && !old.regular) {
        if (!old.special)
            return fail(std::filesystem::is_directory(target, ec) ? "is a folder"
                                                                  : "not a regular file, a FIFO or a character device");
        AppendFile direct;
        return direct.Open(path, problem) && direct.Append(data, size, problem) && direct.Close(problem);
    }

    const std::filesystem::path tmp = TemporaryFor(target);
    const int fd = CreateLocked(tmp, old.exists ? 0600 : 0666);
    if (fd < 0) return fail(LastError().message());
    KeepModeAndOwner(fd, old);
    std::error_code ignored;
    ec = WriteAll(fd, data, size);
    if (!ec) ec = SyncFile(fd);
    if (!ec) ec = RenameOver(tmp, target);
    if (ec) std::filesystem::remove(tmp, ignored);
    const std::error_code closed = CloseFile(fd);
    if (!ec) ec = closed;
    if (!ec) ec = SyncFolder(target.parent_path());
    return ec ? fail(ec.message()) : true;
}

AppendFile::~AppendFile() {
    if (fd_ >= 0) CloseFile(fd_);
}

bool AppendFile::Open(const std::filesystem::path& path, std::string* problem) {
    Close();
    path_ = path;
    std::filesystem::path target = path;
    std::string why;
    if (const std::error_code ec = FollowLinks(target)) why = ec.message();
    if (why.empty() && !MakeFolderFor(target, problem)) return false;
    if (why.empty()) fd_ = OpenDirect(target, regular_, why);
    folder_ = target.parent_path();
    if (fd_ >= 0) return true;
    if (problem) *problem = Problem("cannot write", path, why);
    return false;
}

bool AppendFile::Append(const uint8_t* data, size_t size, std::string* problem) {
    const std::error_code ec =
        fd_ < 0 ? std::make_error_code(std::errc::bad_file_descriptor) : WriteAll(fd_, data, size);
    if (ec && problem) *problem = Problem("cannot write", path_, ec.message());
    return !ec;
}

bool AppendFile::Close(std::string* problem) {
    if (fd_ < 0) return true;
    std::error_code ec;
    if (regular_) ec = SyncFile(fd_);
    const std::error_code closed = CloseFile(fd_);
    if (!ec) ec = closed;
    if (regular_ && !ec) ec = SyncFolder(folder_);  // a new file's name, too
    fd_ = -1;
    if (ec && problem) *problem = Problem("cannot write", path_, ec.message());
    return !ec;
}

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
        if (!it->is_regular_file(fileEc) || it->is_symlink(fileEc)) continue;
        // A writer that still runs holds its file locked, whatever its number.
        const int lock = LockLeftover(it->path(), false);
        if (lock < 0) continue;
        if (std::filesystem::remove(it->path(), fileEc)) ++removed;
        CloseFile(lock);
    }
    return removed;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    if (lock_ >= 0) CloseFile(lock_);
}

bool TempFolder::Make(std::string_view prefix) {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) return false;
    lock_ = MakeLockedFolder(dir, prefix, path_);
    return !path_.empty();
}

int RemoveStaleTempFolders(std::string_view prefix) {
    int removed = 0;
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string leaf = PathText(it->path().filename());
        std::error_code e;
        if (leaf.size() != prefix.size() + 6 || leaf.compare(0, prefix.size(), prefix) != 0 ||
            !std::filesystem::is_directory(it->symlink_status(e)))
            continue;
        const int lock = LockLeftover(it->path(), true);
        if (lock < 0) continue;
        if (std::filesystem::remove_all(it->path(), e) > 0) ++removed;
        CloseFile(lock);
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
