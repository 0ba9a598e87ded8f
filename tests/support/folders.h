// Folders and files that refuse writes, for the tests of failing saves.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

namespace sky::test {

// While it lives, the folder takes no new entries, renames or removals, as on
// a read-only disk: by its permissions for an ordinary user, by the immutable
// attribute for root (whom permissions do not stop). ok() is false where
// neither works; the test then skips.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path dir);
    ~ReadOnlyFolder() { Release(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool ok() const { return ok_; }
    void Release();

private:
    bool SetImmutable(bool on);
    std::filesystem::path dir_;
    bool ok_ = false, immutable_ = false;
};

// Runs `body` in a child process whose files cannot grow past `bytes` (a
// write beyond fails with EFBIG, as on a full disk) and returns its exit
// status, or -1 when it did not exit normally.
int WithFileSizeLimit(size_t bytes, const std::function<int()>& body);

}  // namespace sky::test
