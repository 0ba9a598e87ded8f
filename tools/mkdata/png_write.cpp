#include "png_write.h"

#include <algorithm>
#include <array>

#include "host/crc32.h"

namespace mk {
namespace {

// Bits go out least significant first; Huffman codes are sent from their
// most significant bit.
class BitWriter {
public:
    std::vector<uint8_t> bytes;
    void Bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
    }
    void Code(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    void Flush() {
        while (used_) Bit(0);
    }

private:
    uint8_t acc_ = 0;
    int used_ = 0;
    void Bit(uint32_t b) {
        acc_ |= uint8_t(b << used_);
        if (++used_ == 8) {
            bytes.push_back(acc_);
            acc_ = 0;
            used_ = 0;
        }
    }
};

// The fixed literal/length code of deflate.
void Symbol(BitWriter& w, int sym) {
    if (sym < 144) w.Code(0x30 + sym, 8);
    else if (sym < 256) w.Code(0x190 + sym - 144, 9);
    else if (sym < 280) w.Code(sym - 256, 7);
    else w.Code(0xC0 + sym - 280, 8);
}

constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,    65,    97,    129,
                               193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void Match(BitWriter& w, int length, int distance) {
    int l = 28;
    while (kLengthBase[l] > length) --l;
    Symbol(w, 257 + l);
    w.Bits(length - kLengthBase[l], kLengthExtra[l]);
    int d = 29;
    while (kDistBase[d] > distance) --d;
    w.Code(d, 5);
    w.Bits(distance - kDistBase[d], kDistExtra[d]);
}

void Be32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    Be32(png, uint32_t(data.size()));
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    Be32(png, sky::Crc32(png.data() + start, png.size() - start));
}

// A zlib stream of the bytes: one deflate block with the fixed codes and
// greedy matching along hash chains.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& in) {
    constexpr int kWindow = 32768, kMaxLength = 258, kChain = 64;
    BitWriter w;
    w.bytes = {0x78, 0x01};  // deflate, 32 KB window, no dictionary
    w.Bits(1, 1);            // the last block
    w.Bits(1, 2);            // fixed codes
    // Hash chains of three-byte prefixes: the latest position with each hash
    // and, per position, the one before it with the same hash.
    std::vector<int> head(1 << 15, -1), prev(in.size(), -1);
    auto hash = [&](size_t i) { return ((in[i] << 10) ^ (in[i + 1] << 5) ^ in[i + 2]) & 0x7FFF; };
    size_t i = 0;
    auto insert = [&](size_t at) {
        if (at + 2 >= in.size()) return;
        int h = hash(at);
        prev[at] = head[h];
        head[h] = int(at);
    };
    while (i < in.size()) {
        int bestLength = 0, bestDistance = 0;
        if (i + 2 < in.size()) {
            int tries = kChain;
            for (int cand = head[hash(i)]; cand >= 0 && int(i) - cand <= kWindow && tries--; cand = prev[cand]) {
                int n = 0;
                while (n < kMaxLength && i + n < in.size() && in[cand + n] == in[i + n]) ++n;
                if (n > bestLength) bestLength = n, bestDistance = int(i) - cand;
            }
        }
        if (bestLength >= 3) {
            Match(w, bestLength, bestDistance);
            for (int k = 0; k < bestLength; ++k) insert(i + k);
            i += bestLength;
        } else {
            Symbol(w, in[i]);
            insert(i);
            ++i;
        }
    }
    Symbol(w, 256);
    w.Flush();
    uint32_t a = 1, b = 0;
    for (uint8_t v : in) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    Be32(w.bytes, (b << 16) | a);
    return w.bytes;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Canvas& c) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Be32(header, uint32_t(c.w));
    Be32(header, uint32_t(c.h));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices, no interlace
    Chunk(png, "IHDR", header);
    std::vector<uint8_t> plte;
    for (uint8_t level : Palette()) plte.push_back(uint8_t((level << 2) | (level >> 4)));
    Chunk(png, "PLTE", plte);
    Chunk(png, "tRNS", {0});  // index 0 is transparent
    // A row that repeats the one above goes out as the "up" filter's zeros
    // (pictures scaled up by whole pixels are mostly such rows); any other
    // row unfiltered, as palette images are best sent.
    std::vector<uint8_t> rows;
    for (int y = 0; y < c.h; ++y) {
        const uint8_t* row = &c.px[size_t(y) * c.w];
        bool repeat = y > 0 && std::equal(row, row + c.w, row - c.w);
        rows.push_back(repeat ? 2 : 0);
        if (repeat) rows.insert(rows.end(), size_t(c.w), 0);
        else rows.insert(rows.end(), row, row + c.w);
    }
    Chunk(png, "IDAT", Deflate(rows));
    Chunk(png, "IEND", {});
    return png;
}

}  // namespace mk
