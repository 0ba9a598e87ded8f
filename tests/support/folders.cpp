/*
 * Makes writes fail on purpose, either by locking a folder or by capping file sizes in a forked
 * child. The folder lock is tested with a probe file before ok_ is set, and Release undoes it,
 * also when called twice.
 */
#include "support/folders.h"

#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sky::test {

ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
    if (::geteuid() != 0) {
        ::chmod(dir_.c_str(), 0555);
    } else {
        immutable_ = SetImmutable(true);
    }
    // Proof: a new file is refused.
    const std::filesystem::path probe = dir_ / ".probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
        Release();
        return;
    }
    ok_ = true;
}

void ReadOnlyFolder::Release() {
    if (immutable_) SetImmutable(false);
    immutable_ = false;
    if (::geteuid() != 0) ::chmod(dir_.c_str(), 0755);
    ok_ = false;
}

bool ReadOnlyFolder::SetImmutable(bool on) {
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    // The present flags are read first so that changing the immutable bit keeps the others.
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

int WithFileSizeLimit(size_t bytes, const std::function<int()>& body) {
    // Buffered output is flushed first, or the child would inherit a copy and could write it
    // twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // By default this signal kills the process; ignored, it lets the write return an error
        // that the body can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace sky::test
