// Decoding run-length images into plain pixels, for tools and tests. The
// game draws straight from the runs (sprites.cpp); this is the checked,
// stand-alone form that says whether an image lies wholly inside its bank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sky {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width x height, 0 = transparent
    size_t end = 0;               // offset just past the image's last byte
};

// Decodes the image at `offset` of a bank. False when the header is out of
// range or the runs would read past `size`.
bool DecodeImage(const uint8_t* bank, size_t size, size_t offset, DecodedImage& out);

// Number of entries of a bank's offset table (first entry / 2), 0 if none.
int BankCount(const uint8_t* bank, size_t size);
// Offset of image i, or -1 if the table has no such entry.
long BankEntry(const uint8_t* bank, size_t size, int i);

}  // namespace sky
