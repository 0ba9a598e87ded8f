// skytool info | png | sheet: pictures of picture files, screen files and the
// embedded banks, in the game palette.
#include <algorithm>
#include <cstdio>
#include <string>

#include "gfx/gfx.h"
#include "gfx/rle.h"
#include "host/png.h"
#include "skytool.h"

namespace skytool {

namespace {

// Three commands turn picture data into a text listing, separate PNGs or one labelled contact
// sheet. Open fills a Source from an embedded bank or a file, and the commands then branch on its
// screen flag, because a screen is one fixed 320 x 200 picture while a bank is walked by index.
// The two commands that write PNGs also load a palette by way of the Source's path, which stays
// empty for an embedded bank. The handlers return 0 on success and the result of Fail otherwise.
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

// Bank names are tried first and must match exactly, so a file called GroundBank is reached only
// by another spelling such as ./GroundBank. Embedded data is copied into s.bytes, so callers
// handle both sources alike.
bool Open(const std::string& what, Source& s, std::string& err) {
    for (auto& [name, id] : kBankNames)
        if (what == name) {
            sky::BankView v = sky::EmbeddedBank(id);
            s.bytes.assign(v.data, v.data + v.size);
            return true;
        }
    s.path = Path(what);
    if (!ReadWhole(s.path, s.bytes)) {
        err = "cannot read " + what + " (neither a file nor a bank name)";
        return false;
    }
    // The name alone decides, in exact lower case; the contents are not looked at here.
    s.screen = s.path.extension() == ".scn";
    return true;
}

// x0 and y0 are already in output pixels, while the image's own coordinates are scaled here: at
// scale 2, pixel (3, 1) becomes a 2 x 2 box at (x0 + 6, y0 + 2). Index 0 is skipped so that the
// background shows through.
void Paint(RgbPicture& out, int x0, int y0, const sky::DecodedImage& im, const std::vector<uint8_t>& pal, int scale) {
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) {
            uint8_t c = im.pixels[size_t(y) * im.width + x];
            if (c) out.Box(x0 + x * scale, y0 + y * scale, scale, scale, &pal[c * 3]);
        }
}

int CmdInfo(const std::vector<std::string>& a) {
    if (a.size() != 1) return Fail("usage: skytool info FILE|BANK");
    Source s;
    std::string err;
    if (!Open(a[0], s, err)) return Fail(err);
    if (s.screen) {
        // Same columns as for a bank: index, width, height, offset. The bytes are not decoded, so
        // a damaged screen gives this line too.
        std::printf("0 320 200 0\n");
        return 0;
    }
    int n = sky::BankCount(s.bytes.data(), s.bytes.size());
    if (n == 0) return Fail(a[0] + ": not an image bank");
    int bad = 0;
    for (int i = 0; i < n; ++i) {
        long off = sky::BankEntry(s.bytes.data(), s.bytes.size(), i);
        sky::DecodedImage im;
        // The sign is tested before the cast, which would turn a negative offset into a huge one.
        // A bad image is listed and counted, and the loop goes on; the failure is reported after
        // the last line.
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
        // Shown on colour 1 as the game shows it; a damaged file as far as it goes.
        std::vector<uint8_t> px;
        sky::DecodeScreen(s.bytes.data(), s.bytes.size(), px);
        std::vector<uint8_t> rgb(320 * 200 * 3);
        for (int i = 0; i < 320 * 200; ++i) {
            const uint8_t* c = &pal[(px[i] ? px[i] : 1) * 3];
            std::copy(c, c + 3, &rgb[i * 3]);
        }
        return sky::WritePngRgb(Path(a[1]), 320, 200, rgb.data()) ? 0 : Fail("cannot write " + a[1]);
    }
    int n = sky::BankCount(s.bytes.data(), s.bytes.size());
    if (n == 0) return Fail(a[0] + ": not an image bank");
    std::filesystem::create_directories(Path(a[1]));
    for (int i = 0; i < n; ++i) {
        sky::DecodedImage im;
        // Unlike info, this stops at the first bad image; PNGs already written stay in the
        // directory.
        if (!sky::DecodeBankImage(s.bytes.data(), s.bytes.size(), i, im)) return Fail(NotDecoded(i));
        // In the game palette, with index 0 transparent as the game draws it.
        char name[32];
        // Padding keeps the files in index order when sorted by name, up to 999: image 7 becomes
        // 007.png.
        std::snprintf(name, sizeof name, "%03d.png", i);
        if (!sky::WritePngIndexed(Path(a[1]) / name, im.width, im.height, im.pixels.data(), pal.data(), 256, true))
            return Fail("cannot write into " + a[1]);
    }
    return 0;
}

int CmdSheet(const std::vector<std::string>& a) {
    std::vector<std::string> args = a;
    const int scale = TakeScale(args, 2, 8);
    if (args.size() != 2) return Fail("usage: skytool sheet [--scale N] FILE|BANK OUT.png");
    Source s;
    std::string err;
    if (!Open(args[0], s, err)) return Fail(err);
    std::vector<uint8_t> pal;
    if (!LoadPaletteRgb(s.path, pal)) return Fail("no palette found (give --palette dwm.pal)");
    // CmdPng opens the source again and takes args, not a, since it insists on exactly two
    // arguments. The scale has no effect on a screen.
    if (s.screen) return CmdPng(args);
    int n = sky::BankCount(s.bytes.data(), s.bytes.size());
    if (n == 0) return Fail(args[0] + ": not an image bank");
    std::vector<sky::DecodedImage> ims;
    if (!DecodeImages(s.bytes, n, ims, err)) return Fail(err);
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
        // A label counts 8 pixels per digit, so a narrow image is widened to fit its number: image
        // 12, 10 pixels wide, gets a cell of 16 + 4 = 20.
        int cw = std::max(im.width, lw) + pad, ch = im.height + labelH + pad;
        // Without x > pad, an image too wide for maxW would wrap even from an empty row. It now
        // gets a row to itself and sheetW grows to hold it.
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
    // y is still the top of the last row, so that row's height is added here.
    int sheetH = y + rowH + pad;
    static const uint8_t back[3] = {40, 46, 56}, field[3] = {88, 96, 110}, white[3] = {255, 255, 255};
    // The layout is in game pixels up to this point; scale is applied only when drawing.
    RgbPicture out(sheetW * scale, sheetH * scale, back);
    for (int i = 0; i < n; ++i) {
        auto& c = cells[size_t(i)];
        auto& im = ims[size_t(i)];
        // A lighter field behind each image shows its box and its transparency.
        out.Box(c.x * scale, c.y * scale, im.width * scale, im.height * scale, field);
        Paint(out, c.x * scale, c.y * scale, im, pal, scale);
        Label(out, c.x * scale, (c.y + im.height + 1) * scale, std::to_string(i), white);
    }
    return sky::WritePngRgb(Path(args[1]), out.w, out.h, out.px.data()) ? 0 : Fail("cannot write " + args[1]);
}

Command info("info", "info FILE|BANK            one line per image: <index> <width> <height> <offset>", CmdInfo);
Command png("png", "png FILE|BANK OUTDIR      every image as a PNG (FILE.scn OUT.png: the screen)", CmdPng);
Command sheet("sheet", "sheet [--scale N] FILE|BANK OUT.png   a contact sheet of every image with its index", CmdSheet);

}  // namespace

}  // namespace skytool
