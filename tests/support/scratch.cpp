/*
 * Hands out temporary paths and folders named with the process id, and changes environment
 * variables for a while. ScratchPath creates nothing: it records the path in a static set, whose
 * destructor deletes what is there. TempDir creates and deletes its own folder, and EnvGuard
 * restores the old value.
 */
#include "support/scratch.h"

#include <atomic>
#include <cstdlib>
#include <set>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

namespace sky::test {

namespace {

// Every scratch path handed out, removed when the test process ends (and only
// by that process: a forked child that exits leaves them alone).
class ScratchPaths {
public:
    ~ScratchPaths() {
        if (::getpid() != owner_) return;
        std::error_code ec;
        for (const std::filesystem::path& p : paths_) std::filesystem::remove_all(p, ec);
    }
    void Add(const std::filesystem::path& p) { paths_.insert(p); }

private:
    const pid_t owner_ = ::getpid();
    std::set<std::filesystem::path> paths_;
};

}  // namespace

std::filesystem::path ScratchPath(const std::string& name) {
    // Built on the first call, which fixes the owner: a child forked later inherits the set but
    // has another process id.
    static ScratchPaths handedOut;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path p = std::filesystem::temp_directory_path() /
                              ("sky_" + std::to_string(::getpid()) + "_" + (info ? info->name() : "none") + "_" + name);
    handedOut.Add(p);
    return p;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("skytest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    // Process ids are reused, so a run that died may have left a folder of this name.
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

namespace {

void SetVariable(const char* name, const char* value) {
#ifdef _WIN32
    ::_putenv_s(name, value ? value : "");  // an empty value removes it
#else
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
#endif
}

}  // namespace

EnvGuard::EnvGuard(const char* name, const char* value) : name_(name) {
    // Copied before the change, since setting the variable may invalidate the pointer; old_ stays
    // empty if it was unset.
    if (const char* v = std::getenv(name)) old_ = v;
    SetVariable(name, value);
}

EnvGuard::~EnvGuard() { SetVariable(name_.c_str(), old_ ? old_->c_str() : nullptr); }

}  // namespace sky::test
