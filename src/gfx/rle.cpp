/*
 * Turns run-length bytes into one-byte-per-pixel arrays and back. A byte of 0xC0 or more carries a
 * count in its low six bits and repeats the byte after it; a lower byte is one pixel by itself. A
 * table image is decoded by going from index to offset to rows, while both encoders share one row
 * coder that starts afresh on each row, so no run they write crosses a row's end.
 */
#include "gfx/rle.h"

#include <algorithm>

namespace sky {

bool DecodeImage(const uint8_t* bank, size_t size, size_t offset, DecodedImage& out) {
    // A failure past the header leaves the size and the pixels decoded so far in `out`, with `end`
    // still 0.
    out = {};
    if (!bank || offset + 4 > size) return false;
    const uint8_t* p = bank + offset;
    int w = p[0] | (p[1] << 8), h = p[2] | (p[3] << 8);
    if (w < 1 || w > 255 || h < 1 || h > 255) return false;
    out.width = w;
    out.height = h;
    out.pixels.assign(size_t(w) * h, 0);
    size_t at = offset + 4;
    for (int y = 0; y < h; ++y) {
        int x = 0;
        while (x < w) {
            if (at >= size) return false;
            uint8_t b = bank[at++];
            int n = 1;
            uint8_t c = b;
            if ((b & 0xC0) == 0xC0) {
                if (at >= size) return false;
                // A count of 0 uses up two bytes without moving x, so the size checks are what end
                // a string of them.
                n = b & 0x3F;
                c = bank[at++];
            }
            if (x + n > w) out.runsFitRows = false;
            for (int i = 0; i < n && x + i < w; ++i) out.pixels[size_t(y) * w + x + i] = c;
            x += n;
        }
    }
    out.end = at;
    return true;
}

int BankCount(const uint8_t* bank, size_t size) {
    if (!bank || size < 2) return 0;
    return (bank[0] | (bank[1] << 8)) / 2;
}

long BankEntry(const uint8_t* bank, size_t size, int i) {
    // The count comes from the bank's own first word and may exceed the bytes present, so the
    // entry's second byte is checked too.
    if (i < 0 || i >= BankCount(bank, size) || size_t(2 * i + 1) >= size) return -1;
    return bank[2 * i] | (bank[2 * i + 1] << 8);
}

bool DecodeBankImage(const uint8_t* bank, size_t size, int i, DecodedImage& out) {
    const long offset = BankEntry(bank, size, i);
    if (offset < 0) {
        out = {};
        return false;
    }
    return DecodeImage(bank, size, size_t(offset), out);
}

bool DecodeScreen(const uint8_t* data, size_t size, std::vector<uint8_t>& pixels) {
    pixels.assign(320 * 200, 0);
    bool whole = true;
    size_t at = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320;) {
            if (at >= size) return false;
            uint8_t c = data[at++];
            int n = 1;
            if (c >= 0xC0) {
                if (at >= size) return false;
                n = c & 0x3F;
                c = data[at++];
            }
            if (n == 0 || x + n > 320) whole = false;
            for (int i = 0; i < n && x + i < 320; ++i) pixels[size_t(y) * 320 + x + i] = c;
            x += n;
        }
    return whole && at == size;
}

namespace {

void EncodeRow(std::vector<uint8_t>& out, const uint8_t* row, int w) {
    for (int x = 0; x < w;) {
        const uint8_t c = row[x];
        int n = 1;
        while (x + n < w && row[x + n] == c && n < 63) ++n;
        // A lone pixel of 0xC0 or more would read as a repeat code, so 0xC5 is written as 0xC1
        // 0xC5. Seventy pixels of 5 become 0xFF 5, 0xC7 5.
        if (n == 1 && c < 0xC0) {
            out.push_back(c);
        } else {
            out.push_back(uint8_t(0xC0 | n));
            out.push_back(c);
        }
        x += n;
    }
}

}  // namespace

std::vector<uint8_t> EncodeImage(int width, int height, const uint8_t* pixels) {
    if (width < 1 || width > 255 || height < 1 || height > 255) return {};
    std::vector<uint8_t> out = {uint8_t(width), 0, uint8_t(height), 0};
    for (int y = 0; y < height; ++y) EncodeRow(out, pixels + size_t(y) * width, width);
    return out;
}

std::vector<uint8_t> EncodeScreen(const uint8_t* pixels) {
    std::vector<uint8_t> out;
    for (int y = 0; y < 200; ++y) EncodeRow(out, pixels + size_t(y) * 320, 320);
    return out;
}

std::vector<uint8_t> BuildBank(const std::vector<BankPart>& parts) {
    size_t entries = 0;
    for (const BankPart& p : parts) entries += p.inTable;
    // With the table's room taken first, out.size() is each part's offset from the bank's start:
    // two listed parts, the first of 10 bytes, get 4 and 14.
    std::vector<uint8_t> out(2 * entries, 0);
    size_t i = 0;
    for (const BankPart& p : parts) {
        if (p.inTable) {
            out[2 * i] = uint8_t(out.size());
            out[2 * i + 1] = uint8_t(out.size() >> 8);
            ++i;
        }
        out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    }
    return out;
}

}  // namespace sky
