// skytool info | png | sheet: pictures of picture files, screen files and the
// embedded banks, in the game palette.
#include <algorithm>
#include <cstdio>
#include <string>

#include "gfx/gfx.h"
#include "gfx/rle.h"
#include "platform/png.h"
#include "skytool.h"

namespace skytool {

namespace {

struct Source {
    std::vector<uint8_t> bytes;
    bool screen = false;  // a .scn screen file
    std::filesystem::path path;
};

const std::pair<const char*, uint16_t> kBankNames[] = {
    {"PlayerPlaneBank", sky::kBankPlayerPlane}, {"EnemyPlaneBank", sky::kBankEnemyPlane},
    {"BackdropBank", sky::kBankBackdrop},       {"GroundBank", sky::kBankGround},
    {"LargeObjectBank", sky::kBankLargeObject}, {"TrainBank", sky::kBankTrain},
    {"SkyBank", sky::kBankSky},                 {"MenuArtBank", sky::kBankMenuArt},
    {"FontBank", sky::kBankFont}};

bool Open(const std::string& what, Source& s, std::string& err) {
    for (auto& [name, id] : kBankNames)
        if (what == name) {
            sky::BankView v = sky::EmbeddedBank(id);
            s.bytes.assign(v.data, v.data + v.size);
            return true;
        }
    s.path = what;
    if (!ReadWhole(s.path, s.bytes)) {
        err = "cannot read " + what + " (neither a file nor a bank name)";
        return false;
    }
    s.screen = s.path.extension() == ".scn";
    return true;
}

// A screen file decoded onto colour 1, as the game shows it. Stops at the end
// of a truncated file.
std::vector<uint8_t> DecodeScreen(const std::vector<uint8_t>& b) {
    std::vector<uint8_t> px(320 * 200, 1);
    size_t at = 0;
    for (int y = 0; y < 200 && at < b.size(); ++y) {
        int x = 0;
        while (x < 320 && at < b.size()) {
            uint8_t v = b[at++];
            int n = 1;
            if ((v & 0xC0) == 0xC0) {
                if (at >= b.size()) break;
                n = v & 0x3F;
                v = b[at++];
            }
            for (int i = 0; i < n && x + i < 320; ++i)
                if (v) px[y * 320 + x + i] = v;
            x += n;
        }
    }
    return px;
}

struct Rgb {
    int w, h;
    std::vector<uint8_t> px;
    Rgb(int w_, int h_, uint8_t r, uint8_t g, uint8_t b) : w(w_), h(h_), px(size_t(w_) * h_ * 3) {
        for (size_t i = 0; i < px.size(); i += 3) px[i] = r, px[i + 1] = g, px[i + 2] = b;
    }
    void Put(int x, int y, const uint8_t* c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        std::copy(c, c + 3, &px[(size_t(y) * w + x) * 3]);
    }
};

void Paint(Rgb& out, int x0, int y0, const sky::DecodedImage& im, const std::vector<uint8_t>& pal, int scale) {
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) {
            uint8_t c = im.pixels[size_t(y) * im.width + x];
            if (!c) continue;
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i) out.Put(x0 + x * scale + i, y0 + y * scale + j, &pal[c * 3]);
        }
}

void Label(Rgb& out, int x, int y, const std::string& text, int scale) {
    sky::BankView font = sky::EmbeddedBank(sky::kBankFont);
    static const uint8_t white[3] = {255, 255, 255};
    for (char ch : text) {
        long off = sky::BankEntry(font.data, font.size, (ch & 0x7F) - 0x20);
        sky::DecodedImage g;
        if (off >= 0 && sky::DecodeImage(font.data, font.size, size_t(off), g))
            for (int j = 0; j < g.height; ++j)
                for (int i = 0; i < g.width; ++i)
                    if (g.pixels[size_t(j) * g.width + i])
                        for (int s = 0; s < scale; ++s)
                            for (int t = 0; t < scale; ++t) out.Put(x + i * scale + t, y + j * scale + s, white);
        x += 8 * scale;
    }
}

int CmdInfo(const std::vector<std::string>& a) {
    if (a.size() != 1) return Fail("usage: skytool info FILE|BANK");
    Source s;
    std::string err;
    if (!Open(a[0], s, err)) return Fail(err);
    if (s.screen) {
        std::printf("0 320 200 0\n");
        return 0;
    }
    int n = sky::BankCount(s.bytes.data(), s.bytes.size());
    if (n == 0) return Fail(a[0] + ": not an image bank");
    int bad = 0;
    for (int i = 0; i < n; ++i) {
        long off = sky::BankEntry(s.bytes.data(), s.bytes.size(), i);
        sky::DecodedImage im;
        if (off < 0 || !sky::DecodeImage(s.bytes.data(), s.bytes.size(), size_t(off), im)) {
            std::printf("%d bad %ld\n", i, off);
            ++bad;
            continue;
        }
        std::printf("%d %d %d %ld\n", i, im.width, im.height, off);
    }
    return bad ? Fail(std::to_string(bad) + " image(s) do not decode inside the file") : 0;
}

int CmdPng(const std::vector<std::string>& a) {
    if (a.size() != 2) return Fail("usage: skytool png FILE|BANK OUTDIR  or  skytool png FILE.scn OUT.png");
    Source s;
    std::string err;
    if (!Open(a[0], s, err)) return Fail(err);
    std::vector<uint8_t> pal;
    if (!LoadPaletteRgb(s.path, pal)) return Fail("no palette found (give --palette dwm.pal)");
    if (s.screen) {
        auto px = DecodeScreen(s.bytes);
        std::vector<uint8_t> rgb(320 * 200 * 3);
        for (int i = 0; i < 320 * 200; ++i) std::copy(&pal[px[i] * 3], &pal[px[i] * 3] + 3, &rgb[i * 3]);
        return sky::WritePngRgb(a[1], 320, 200, rgb.data()) ? 0 : Fail("cannot write " + a[1]);
    }
    int n = sky::BankCount(s.bytes.data(), s.bytes.size());
    if (n == 0) return Fail(a[0] + ": not an image bank");
    std::filesystem::create_directories(a[1]);
    for (int i = 0; i < n; ++i) {
        long off = sky::BankEntry(s.bytes.data(), s.bytes.size(), i);
        sky::DecodedImage im;
        if (off < 0 || !sky::DecodeImage(s.bytes.data(), s.bytes.size(), size_t(off), im))
            return Fail("image " + std::to_string(i) + " does not decode inside the file");
        // Index 0 is transparent: shown as the palette's colour 0 (black).
        std::vector<uint8_t> rgb(size_t(im.width) * im.height * 3);
        for (size_t p = 0; p < im.pixels.size(); ++p) std::copy(&pal[im.pixels[p] * 3], &pal[im.pixels[p] * 3] + 3, &rgb[p * 3]);
        char name[32];
        std::snprintf(name, sizeof name, "%03d.png", i);
        if (!sky::WritePngRgb(std::filesystem::path(a[1]) / name, im.width, im.height, rgb.data()))
            return Fail("cannot write into " + a[1]);
    }
    return 0;
}

int CmdSheet(const std::vector<std::string>& a) {
    std::vector<std::string> args = a;
    int scale = 2;
    if (args.size() >= 2 && args[0] == "--scale") {
        scale = std::clamp(std::atoi(args[1].c_str()), 1, 8);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) return Fail("usage: skytool sheet [--scale N] FILE|BANK OUT.png");
    Source s;
    std::string err;
    if (!Open(args[0], s, err)) return Fail(err);
    std::vector<uint8_t> pal;
    if (!LoadPaletteRgb(s.path, pal)) return Fail("no palette found (give --palette dwm.pal)");
    if (s.screen) return CmdPng(args);
    int n = sky::BankCount(s.bytes.data(), s.bytes.size());
    if (n == 0) return Fail(args[0] + ": not an image bank");
    std::vector<sky::DecodedImage> ims(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        long off = sky::BankEntry(s.bytes.data(), s.bytes.size(), i);
        if (off < 0 || !sky::DecodeImage(s.bytes.data(), s.bytes.size(), size_t(off), ims[size_t(i)]))
            return Fail("image " + std::to_string(i) + " does not decode inside the file");
    }
    // Flow the cells into rows about 720 game pixels wide.
    const int maxW = 720, pad = 4, labelH = 14;
    struct Cell {
        int x, y, w, h;
    };
    std::vector<Cell> cells;
    int x = pad, y = pad, rowH = 0, sheetW = 0;
    for (int i = 0; i < n; ++i) {
        auto& im = ims[size_t(i)];
        int lw = 8 * int(std::to_string(i).size());
        int cw = std::max(im.width, lw) + pad, ch = im.height + labelH + pad;
        if (x + cw > maxW && x > pad) {
            x = pad;
            y += rowH;
            rowH = 0;
        }
        cells.push_back({x, y, cw, ch});
        x += cw;
        rowH = std::max(rowH, ch);
        sheetW = std::max(sheetW, x);
    }
    int sheetH = y + rowH + pad;
    Rgb out(sheetW * scale, sheetH * scale, 40, 46, 56);
    for (int i = 0; i < n; ++i) {
        auto& c = cells[size_t(i)];
        auto& im = ims[size_t(i)];
        // A lighter field behind each image shows its box and its transparency.
        static const uint8_t field[3] = {88, 96, 110};
        for (int j = 0; j < im.height * scale; ++j)
            for (int k = 0; k < im.width * scale; ++k) out.Put(c.x * scale + k, c.y * scale + j, field);
        Paint(out, c.x * scale, c.y * scale, im, pal, scale);
        Label(out, c.x * scale, (c.y + im.height + 1) * scale, std::to_string(i), 1);
    }
    return sky::WritePngRgb(args[1], out.w, out.h, out.px.data()) ? 0 : Fail("cannot write " + args[1]);
}

Command info("info", "info FILE|BANK            one line per image: <index> <width> <height> <offset>", CmdInfo);
Command png("png", "png FILE|BANK OUTDIR      every image as a PNG (FILE.scn OUT.png: the screen)", CmdPng);
Command sheet("sheet", "sheet [--scale N] FILE|BANK OUT.png   a contact sheet of every image with its index", CmdSheet);

}  // namespace

}  // namespace skytool
