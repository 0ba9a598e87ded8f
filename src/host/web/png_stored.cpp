// Indexed PNG files for the browser build, which has no zlib: the pixels go
// into stored (uncompressed) deflate blocks. A screenshot there only has to
// be exact, and the same pixels always give the same bytes.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "host/crc32.h"
#include "host/png.h"
#include "platform/files.h"

namespace sky {
namespace {

// High byte first, as PNG wants its lengths, sizes and CRCs and zlib its checksum: 258 goes out as
// 0, 0, 1, 2.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the data alone but the CRC covers the type as well, so `start` is taken after
// the length is written.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks.
std::vector<uint8_t> Stored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t at = 0;
    // Tested at the end, so that empty input still gives one block marked last, without which the
    // stream would not end.
    do {
        // A stored block's length has 16 bits: 70000 bytes become blocks of 65535 and 4465.
        size_t n = std::min<size_t>(raw.size() - at, 65535);
        bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n)), z.push_back(static_cast<uint8_t>(n >> 8));
        // The length's complement, low byte first like the length and unlike Put32.
        z.push_back(static_cast<uint8_t>(~n)), z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 of the raw bytes, block headers left out. Reducing at each step keeps both sums
    // below 65521, so each fits its 16 bits.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
    Put32(z, b << 16 | a);
    return z;
}

}  // namespace

// `pixels` must hold w * h bytes, rows without padding, and `paletteRgb` three bytes a colour.
bool WritePngIndexed(const std::filesystem::path& path, int w, int h, const uint8_t* pixels, const uint8_t* paletteRgb,
                     int colours, bool index0Transparent, std::string* problem) {
    if (!paletteRgb || colours < 1 || colours > 256 || w < 1 || h < 1 || w > kMaxPngSide || h > kMaxPngSide) {
        if (problem) *problem = "cannot encode " + path.string() + " as a PNG";
        return false;
    }
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(w));
    Put32(ihdr, static_cast<uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});  // 8-bit indexed, no interlace
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "PLTE", std::vector<uint8_t>(paletteRgb, paletteRgb + colours * 3));
    // One alpha byte, for index 0; colours without one stay opaque. It must stand between PLTE and
    // IDAT.
    if (index0Transparent) Chunk(png, "tRNS", {0});
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(w + 1) * h);
    for (int y = 0; y < h; ++y) {
        // This byte makes each row w + 1 long: 320 x 200 gives 64200 bytes, still one stored
        // block.
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), pixels + static_cast<size_t>(y) * w, pixels + static_cast<size_t>(y + 1) * w);
    }
    Chunk(png, "IDAT", Stored(raw));
    Chunk(png, "IEND", {});
    return WriteFileAtomic(path, png.data(), png.size(), problem);
}

}  // namespace sky
