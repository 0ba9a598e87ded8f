// skytool headings: an aircraft bank drawn the way the flight shows it, one
// cell for every heading and roll frame, each picture mirrored or flipped as
// the flight's own picture table (AircraftPicture) says, with an arrow giving
// the heading. A wrong
// pitch or a nose pointing the wrong way shows at a glance.
#include <cmath>
#include <string>

#include "flight/flight.h"
#include "gfx/gfx.h"
#include "gfx/rle.h"
#include "host/png.h"
#include "skytool.h"

namespace skytool {

namespace {

int CmdHeadings(const std::vector<std::string>& a) {
    std::vector<std::string> args = a;
    const int scale = TakeScale(args, 2, 6);
    if (args.size() != 2) return Fail("usage: skytool headings [--scale N] FILE|BANK OUT.png");
    std::vector<uint8_t> bytes;
    std::filesystem::path near;
    bool found = false;
    const std::pair<const char*, uint16_t> banks[] = {{"PlayerPlaneBank", sky::kBankPlayerPlane},
                                                      {"EnemyPlaneBank", sky::kBankEnemyPlane}};
    for (auto& [name, id] : banks)
        if (args[0] == name) {
            sky::BankView v = sky::EmbeddedBank(id);
            bytes.assign(v.data, v.data + v.size);
            found = true;
        }
    if (!found) {
        near = Path(args[0]);
        if (!ReadWhole(near, bytes)) return Fail("cannot read " + args[0]);
    }
    std::vector<uint8_t> pal;
    if (!LoadPaletteRgb(near, pal)) return Fail("no palette found (give --palette dwm.pal)");
    if (sky::BankCount(bytes.data(), bytes.size()) < 32) return Fail(args[0] + ": not an aircraft bank of 34 pictures");
    std::vector<sky::DecodedImage> ims;
    std::string err;
    if (!DecodeImages(bytes, 32, ims, err)) return Fail(err);

    // Two blocks side by side, headings 0..15 and 16..31; a row per heading,
    // a column per roll frame.
    const int cw = 60, ch = 54, labelW = 64, headH = 20, blockW = labelW + 8 * cw + 12;
    static const uint8_t back[3] = {40, 46, 56}, sky[3] = {120, 164, 228}, white[3] = {255, 255, 255},
                         arrow[3] = {250, 220, 60};
    RgbPicture s(2 * blockW, headH + 16 * ch + 4, back);
    for (int block = 0; block < 2; ++block) {
        int bx = block * blockW;
        for (int r = 0; r < 8; ++r) Label(s, bx + labelW + r * cw + 6, 4, "roll " + std::to_string(r), white);
        for (int row = 0; row < 16; ++row) {
            int heading = block * 16 + row;
            int y0 = headH + row * ch;
            Label(s, bx + 4, y0 + ch / 2 - 12, "hdg " + std::to_string(heading), white);
            // The heading's direction (0 left, 8 up, 16 right, 24 down), drawn
            // from the centre of every cell under the aircraft.
            double t = heading * 3.14159265358979 / 16, dx = -std::cos(t), dy = -std::sin(t);
            for (int r = 0; r < 8; ++r) {
                sky::PictureCell cell = sky::AircraftPicture(uint8_t(heading), uint8_t(r));
                int x0 = bx + labelW + r * cw;
                s.Box(x0 + 1, y0 + 1, cw - 2, ch - 2, sky);
                int cx = x0 + cw / 2, cy = y0 + ch / 2;
                for (int k = 0; k <= 26; ++k)
                    s.Box(cx + int(std::lround(dx * k)), cy + int(std::lround(dy * k)), 2, 2, arrow);
                const sky::DecodedImage& im = ims[cell.picture];
                bool mirror = cell.flip & 1, flip = cell.flip & 2;
                int left = x0 + cw / 2 - im.width / 2, top = y0 + ch / 2 - im.height / 2;
                for (int y = 0; y < im.height; ++y)
                    for (int x = 0; x < im.width; ++x) {
                        uint8_t c = im.pixels[size_t(y) * im.width + x];
                        if (!c) continue;
                        s.Put(left + (mirror ? im.width - 1 - x : x), top + (flip ? im.height - 1 - y : y), &pal[c * 3]);
                    }
                std::string tag = std::to_string(cell.picture) + "/" + std::to_string(cell.flip);
                static const uint8_t dim[3] = {30, 40, 70};
                Label(s, x0 + 3, y0 + ch - 14, tag, dim);
            }
        }
    }
    RgbPicture big(s.w * scale, s.h * scale, back);
    for (int y = 0; y < big.h; ++y)
        for (int x = 0; x < big.w; ++x) big.Put(x, y, &s.px[(size_t(y / scale) * s.w + x / scale) * 3]);
    return sky::WritePngRgb(Path(args[1]), big.w, big.h, big.px.data()) ? 0 : Fail("cannot write " + args[1]);
}

Command headings("headings", "headings [--scale N] FILE|BANK OUT.png   an aircraft for every heading and roll frame",
                 CmdHeadings);

}  // namespace

}  // namespace skytool
