// Small run-length images for tests, built from rows of text or from bytes,
// gathered into banks or placed in the WorkBuffer as a one-image bank.
//
//   ImageRef r = PutWorkImage(g, RleFromRows({"ab.", "..c"}, {{'a', 0x10}, ...}));
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gfx/gfx.h"

namespace sky::test {

// Encodes pixels (one row after the other) as runs of equal colour.
inline std::vector<uint8_t> Rle(int w, int h, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out = {uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w;) {
            const uint8_t c = pixels[size_t(y) * w + x];
            int n = 1;
            while (x + n < w && n < 63 && pixels[size_t(y) * w + x + n] == c) ++n;
            if (n == 1 && c < 0xC0) {
                out.push_back(c);
            } else {
                out.push_back(uint8_t(0xC0 + n));
                out.push_back(c);
            }
            x += n;
        }
    }
    return out;
}

// Rows of characters; '.' is transparent, other characters map through `colours`.
inline std::vector<uint8_t> RleFromRows(const std::vector<std::string>& rows, const std::map<char, uint8_t>& colours) {
    const int w = int(rows[0].size()), h = int(rows.size());
    std::vector<uint8_t> px;
    for (const std::string& r : rows)
        for (char c : r) px.push_back(c == '.' ? 0 : colours.at(c));
    return Rle(w, h, px);
}

// A w x h image of one colour.
inline std::vector<uint8_t> SolidImage(int w, int h, uint8_t colour) {
    return Rle(w, h, std::vector<uint8_t>(size_t(w) * h, colour));
}

// A bank: its table of image offsets, then the images in order.
inline std::vector<uint8_t> BankOf(const std::vector<std::vector<uint8_t>>& images) {
    std::vector<uint8_t> bank(images.size() * 2);
    for (size_t i = 0; i < images.size(); ++i) {
        const size_t at = bank.size();
        bank[2 * i] = uint8_t(at);
        bank[2 * i + 1] = uint8_t(at >> 8);
        bank.insert(bank.end(), images[i].begin(), images[i].end());
    }
    return bank;
}

// Writes a bank of one image (table entry, then the image) at `at` in the
// WorkBuffer and returns the reference to the image.
inline ImageRef PutWorkImage(Game& g, const std::vector<uint8_t>& image, size_t at = 0) {
    const uint16_t offset = uint16_t(at + 2);
    g.gfx.WorkBuffer[at] = uint8_t(offset);
    g.gfx.WorkBuffer[at + 1] = uint8_t(offset >> 8);
    for (size_t i = 0; i < image.size() && offset + i < g.gfx.WorkBuffer.size(); ++i)
        g.gfx.WorkBuffer[offset + i] = image[i];
    return {kBankWork, offset};
}

}  // namespace sky::test
