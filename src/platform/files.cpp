#include "platform/files.h"

#include <cstdio>
#include <string>
#include <system_error>

#include <unistd.h>

namespace sky {

bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& out, size_t maxBytes) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.resize(maxBytes);
    size_t n = maxBytes ? std::fread(out.data(), 1, maxBytes, f) : 0;
    bool ok = !std::ferror(f);
    out.resize(n);
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

bool WriteFileAtomic(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path tmp = path;
    tmp += ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    if (std::fflush(f) != 0) ok = false;
    if (ok && ::fsync(::fileno(f)) != 0) ok = false;
    if (std::fclose(f) != 0) ok = false;
    if (ok) {
        std::filesystem::rename(tmp, path, ec);
        ok = !ec;
    }
    if (!ok) std::filesystem::remove(tmp, ec);
    return ok;
}

}  // namespace sky
