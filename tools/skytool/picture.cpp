// What the image commands share: the RGB pictures they draw, the labels on
// them, decoding a bank's images and the --scale option.
#include <algorithm>
#include <cstdlib>

#include "gfx/gfx.h"
#include "gfx/rle.h"
#include "skytool.h"

namespace skytool {

RgbPicture::RgbPicture(int w_, int h_, const uint8_t* fill) : w(w_), h(h_), px(size_t(w_) * h_ * 3) {
    for (size_t i = 0; i < px.size(); i += 3) std::copy(fill, fill + 3, &px[i]);
}

void RgbPicture::Put(int x, int y, const uint8_t* c) {
    if (x >= 0 && y >= 0 && x < w && y < h) std::copy(c, c + 3, &px[(size_t(y) * w + x) * 3]);
}

// Draws through Put, so a box partly outside the picture is clipped pixel by pixel; a zero or
// negative size draws nothing.
void RgbPicture::Box(int x0, int y0, int bw, int bh, const uint8_t* c) {
    for (int y = y0; y < y0 + bh; ++y)
        for (int x = x0; x < x0 + bw; ++x) Put(x, y, c);
}

void Label(RgbPicture& out, int x, int y, const std::string& text, const uint8_t* colour, int scale) {
    sky::BankView font = sky::EmbeddedBank(sky::kBankFont);
    for (char ch : text) {
        sky::DecodedImage g;
        // Font images are counted from the space character: 'A' is 0x41, which gives image 33.
        // Dropping the top bit first keeps the index at 95 or below.
        if (sky::DecodeBankImage(font.data, font.size, (ch & 0x7F) - 0x20, g))
            for (int j = 0; j < g.height; ++j)
                for (int i = 0; i < g.width; ++i)
                    if (g.pixels[size_t(j) * g.width + i]) out.Box(x + i * scale, y + j * scale, scale, scale, colour);
        // Advances even when a character has no image, so the ones after it keep their columns.
        x += 8 * scale;
    }
}

std::string NotDecoded(int i) { return "image " + std::to_string(i) + " does not decode inside the file"; }

bool DecodeImages(const std::vector<uint8_t>& bank, int n, std::vector<sky::DecodedImage>& ims, std::string& err) {
    // Earlier contents are dropped; after a failure the images before i remain decoded in ims.
    ims.assign(size_t(n), {});
    for (int i = 0; i < n; ++i)
        if (!sky::DecodeBankImage(bank.data(), bank.size(), i, ims[size_t(i)])) {
            err = NotDecoded(i);
            return false;
        }
    return true;
}

int TakeScale(std::vector<std::string>& args, int fallback, int max) {
    // A --scale with nothing after it stays in args and counts as an ordinary argument.
    if (args.size() < 2 || args[0] != "--scale") return fallback;
    // atoi gives 0 for text that is not a number, which the clamp raises to 1; with max 6, "9"
    // becomes 6.
    const int scale = std::clamp(std::atoi(args[1].c_str()), 1, max);
    args.erase(args.begin(), args.begin() + 2);
    return scale;
}

}  // namespace skytool
