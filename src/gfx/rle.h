// Decoding run-length images into plain pixels and encoding them back, for
// the tools and tests. The game draws straight from the runs (sprites.cpp);
// this is the checked, stand-alone form that says whether an image lies
// wholly inside its bank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sky {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width x height, 0 = transparent
    size_t end = 0;               // offset just past the image's last byte
    bool runsFitRows = true;      // false when a run passes the end of its row (the rest is dropped)
};

// Decodes the image at `offset` of a bank. False when the header is out of
// range or the runs would read past `size`.
bool DecodeImage(const uint8_t* bank, size_t size, size_t offset, DecodedImage& out);

// Number of entries of a bank's offset table (first entry / 2), 0 if none.
int BankCount(const uint8_t* bank, size_t size);
// Offset of image i, or -1 if the table has no such entry.
long BankEntry(const uint8_t* bank, size_t size, int i);
// Decodes image i of a bank's table: false when the table has no such entry
// or the image does not decode inside the bank.
bool DecodeBankImage(const uint8_t* bank, size_t size, int i, DecodedImage& out);

// Decodes a screen file into 320 x 200 pixels as the game draws it (0 where
// nothing was drawn; a run that passes a row's end is cut there; a file that
// ends early leaves the rest 0). True only when the runs, each of at least one
// pixel, make exactly the 200 rows with no byte left over.
bool DecodeScreen(const uint8_t* data, size_t size, std::vector<uint8_t>& pixels);

// Runs of one image: width and height as words, then each row as the longest
// runs of one colour (up to 63) left to right, a lone pixel below 0xC0 as its
// own byte. Width and height must be 1..255; empty otherwise.
std::vector<uint8_t> EncodeImage(int width, int height, const uint8_t* pixels);
// A screen file: 200 rows of 320 pixels coded as the rows of an image, no header.
std::vector<uint8_t> EncodeScreen(const uint8_t* pixels);

// One piece of a bank: an encoded image and whether the table names it
// (stray bytes between images have no entry).
struct BankPart {
    std::vector<uint8_t> bytes;
    bool inTable = true;
};
// A bank: the table of the parts in it, then every part in order. The
// caller checks the size against what the bank is for (at most 65,535).
std::vector<uint8_t> BuildBank(const std::vector<BankPart>& parts);

}  // namespace sky
