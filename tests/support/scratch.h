// Scratch files and folders for tests. CTest runs tests in parallel, one
// process each: every name here holds the process id.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sky::test {

// A path in the temporary folder that no other test process uses; whatever
// is there is removed when the test process ends.
std::filesystem::path ScratchPath(const std::string& name);

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The variable naming the folder that holds skymenagerie/ with the settings.
#ifdef _WIN32
constexpr char kConfigHomeVariable[] = "APPDATA";
#else
constexpr char kConfigHomeVariable[] = "XDG_CONFIG_HOME";
#endif

// Sets (or, with null, unsets) an environment variable for its lifetime.
class EnvGuard {
public:
    EnvGuard(const char* name, const char* value);
    ~EnvGuard();
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace sky::test
