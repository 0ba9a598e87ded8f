// CRC-32 as PNG and zlib use it (reflected polynomial EDB88320h); `crc` carries
// a running value from one piece to the next. Inline, so that the data
// generator's PNG writer uses it without the platform library.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sky {

inline uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace sky
