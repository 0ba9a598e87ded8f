// The game's font (FontBank) and the text stamping that pictures use. The
// glyphs are drawn by hand in assets/font.txt; the menu pointer is a text grid
// in assets/pointer.txt.
#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "paint.h"

namespace mk {

namespace {

// Held in a function so that the path is built at first use, whatever order the program's files
// are initialised in.
std::filesystem::path& AssetDirRef() {
    static std::filesystem::path dir;
    return dir;
}

// Lines between glyphs that do not begin with "glyph " are skipped, and a repeated code replaces
// the earlier drawing.
std::array<Canvas, 95> ReadFont(const std::filesystem::path& file) {
    std::ifstream f(file);
    if (!f) throw std::runtime_error("cannot read " + file.string());
    std::array<Canvas, 95> glyphs;
    std::array<bool, 95> seen{};
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) + ": " + why);
    };
    while (std::getline(f, line)) {
        ++lineNo;
        if (line.rfind("glyph ", 0) != 0) continue;
        // Up to four characters are read as hex: "glyph 0041" gives 65, which is stored at index
        // 65 - 32 = 33.
        int code = std::stoi(line.substr(6, 4), nullptr, 16);
        if (code < 0x20 || code > 0x7E) fail("glyph code out of range");
        Canvas c(kGlyphW, kGlyphH);
        for (int y = 0; y < kGlyphH; ++y) {
            ++lineNo;
            if (!std::getline(f, line) || int(line.size()) != kGlyphW) fail("glyph rows must be 12 characters");
            for (int x = 0; x < kGlyphW; ++x) {
                if (line[x] == '#') {
                    if (x > 10) fail("ink beyond column 10");
                    c.Set(x, y, 255);
                } else if (line[x] != '.') {
                    fail("only '#' and '.' in a glyph");
                }
            }
        }
        seen[code - 0x20] = true;
        glyphs[code - 0x20] = std::move(c);
    }
    // Without this check a forgotten glyph would be handed out as a default Canvas.
    for (int i = 0; i < 95; ++i)
        if (!seen[i]) throw std::runtime_error(file.string() + ": no glyph for code " + std::to_string(0x20 + i));
    return glyphs;
}

}  // namespace

void SetAssetDir(const std::filesystem::path& dir) { AssetDirRef() = dir; }
const std::filesystem::path& AssetDir() { return AssetDirRef(); }

// The file is read at the first call, so SetAssetDir must come before it; a later change of
// directory leaves the font as it is. If reading throws, the next call tries again.
const Canvas& Glyph(uint8_t code) {
    static const std::array<Canvas, 95> font = ReadFont(AssetDir() / "font.txt");
    // The top bit is dropped, so 0xC1 draws as 0x41, 'A'. Control codes and 0x7F become a space,
    // which keeps the index within 0..94.
    code &= 0x7F;
    if (code < 0x20 || code == 0x7F) code = 0x20;
    return font[code - 0x20];
}

// x and y mark the middle of the first glyph's cell. The usual step of 8 is narrower than the
// 12-pixel cell, so cells overlap; setting only inked pixels keeps a cell from wiping part of the
// letter before it.
void StampText(Canvas& c, int x, int y, const std::string& text, uint8_t colour) {
    for (unsigned char ch : text) {
        const Canvas& gl = Glyph(ch);
        for (int j = 0; j < gl.h; ++j)
            for (int i = 0; i < gl.w; ++i)
                if (gl.Get(i, j)) c.Set(x - kGlyphW / 2 + i, y - kGlyphH / 2 + j, colour);
        x += 8 + (ch == 'W' ? 3 : ch == 'm' ? 2 : 0);
    }
}

// Moves the start left by half a step per letter: four letters at cx 160 stand at 144, 152, 160
// and 168. The count, which stops at 40 or a zero byte, sets only the start; StampText still gets
// the whole text.
void StampTextCentred(Canvas& c, int cx, int cy, const std::string& text, uint8_t colour) {
    int count = 0;
    while (count < int(text.size()) && count < 40 && text[count] != 0) ++count;
    StampText(c, cx - 4 * std::min(count, 39), cy, text, colour);
}

// Colours are looked up as each row is read, so a key must stand before the images that use it,
// and redefining a letter affects only later images. Lines starting with another word are skipped.
std::map<std::string, Canvas> ReadSprites(const std::string& fileName) {
    std::filesystem::path file = AssetDir() / fileName;
    std::ifstream f(file);
    if (!f) throw std::runtime_error("cannot read " + file.string());
    std::map<char, uint8_t> key;
    std::map<std::string, Canvas> out;
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(file.string() + ":" + std::to_string(lineNo) + ": " + why);
    };
    while (std::getline(f, line)) {
        ++lineNo;
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "key") {
            std::string letter;
            int colour = -1;
            in >> letter >> colour;
            if (letter.size() != 1 || colour < 0 || colour > 255) fail("key wants a letter and a colour 0..255");
            key[letter[0]] = uint8_t(colour);
        } else if (word == "image") {
            std::string name;
            int w = 0, h = 0;
            in >> name >> w >> h;
            if (name.empty() || w < 1 || h < 1 || w > 255 || h > 255) fail("image wants a name, width and height");
            Canvas c(w, h);
            for (int y = 0; y < h; ++y) {
                ++lineNo;
                if (!std::getline(f, line) || int(line.size()) != w) fail("row of the wrong width");
                for (int x = 0; x < w; ++x) {
                    // Background characters need a key too. A blank cannot be one, because the
                    // key's letter is read with >>, which skips white space.
                    auto k = key.find(line[x]);
                    if (k == key.end()) fail(std::string("letter without a key: ") + line[x]);
                    c.Set(x, y, k->second);
                }
            }
            out[name] = std::move(c);
        }
    }
    return out;
}

// Ascending codes make the image number code - 0x20: the space is 0, 'A' is 33 and '~' is 94.
MK_GENERATOR(GenFont, "FontBank") {
    BankBuilder bank(95);
    for (int code = 0x20; code <= 0x7E; ++code) bank.Add(Glyph(uint8_t(code)));
    out.WriteBank("FontBank", bank.Build());
}

}  // namespace mk
