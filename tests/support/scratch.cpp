#include "support/scratch.h"

#include <atomic>
#include <cstdlib>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

namespace sky::test {

std::filesystem::path ScratchPath(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           ("sky_" + std::to_string(::getpid()) + "_" + (info ? info->name() : "none") + "_" + name);
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("skytest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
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
    if (const char* v = std::getenv(name)) old_ = v;
    SetVariable(name, value);
}

EnvGuard::~EnvGuard() { SetVariable(name_.c_str(), old_ ? old_->c_str() : nullptr); }

}  // namespace sky::test
