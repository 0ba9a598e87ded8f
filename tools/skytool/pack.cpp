// skytool pack: PNG pictures back into the game's formats, a folder of
// NNN.png into a picture file or an image bank, one 320 x 200 PNG into a
// screen file.
#include <cctype>
#include <map>
#include <string>

#include "gfx/rle.h"
#include "host/png.h"
#include "platform/files.h"
#include "skytool.h"
#include "state/gfx_state.h"

namespace skytool {

namespace {

constexpr size_t kMaxBank = 65535;  // every offset of a bank fits a word

// Palette indices for a PNG as read. Indexed pictures keep theirs; other
// pictures take the nearest colour of the game palette (1..255, so index 0
// stays transparent), pixels less than half opaque becoming 0. The palette is
// only looked for when a picture needs it.
class ColourMapper {
public:
    explicit ColourMapper(std::filesystem::path near) : near_(std::move(near)) {}

    bool Indices(const sky::PngPicture& pic, std::vector<uint8_t>& out, std::string& err) {
        if (pic.indexed) {
            out = pic.pixels;
            return true;
        }
        if (palette_.empty() && !LoadPaletteRgb(near_, palette_)) {
            err = "no palette found for an RGB picture (give --palette dwm.pal)";
            return false;
        }
        out.resize(size_t(pic.width) * pic.height);
        for (size_t i = 0; i < out.size(); ++i) out[i] = Nearest(&pic.pixels[i * 4]);
        return true;
    }

private:
    uint8_t Nearest(const uint8_t* rgba) {
        if (rgba[3] < 128) return 0;
        const uint32_t key = uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
        auto [it, fresh] = seen_.try_emplace(key, 0);
        if (!fresh) return it->second;
        long best = -1;
        for (int c = 1; c < 256; ++c) {
            long d = 0;
            for (int k = 0; k < 3; ++k) {
                const long e = long(rgba[k]) - palette_[size_t(c) * 3 + k];
                d += e * e;
            }
            if (best < 0 || d < best) {
                best = d;
                it->second = uint8_t(c);
            }
        }
        return it->second;
    }

    std::filesystem::path near_;
    std::vector<uint8_t> palette_;
    std::map<uint32_t, uint8_t> seen_;
};

// 7 as "007": the names that png gives the images.
std::string Numbered(long n) {
    const std::string digits = std::to_string(n);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

bool IsDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The pictures of DIR by number: every file named by digits and ".png" must
// be 000.png, 001.png, ... (three digits or more, no leading zero beyond
// that), with no number missing. Other files are left alone.
bool ListPictures(const std::filesystem::path& dir, std::vector<std::filesystem::path>& out, std::string& err) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return err = PathText(dir) + " is not a folder", false;
    std::map<long, std::filesystem::path> byNumber;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::filesystem::path& p = entry.path();
        const std::string stem = PathText(p.stem());
        if (p.extension() != ".png" || !IsDigits(stem)) continue;
        if (stem.size() > 5) return err = PathText(p) + ": too many images for a bank", false;
        const long n = std::stol(stem);
        if (stem != Numbered(n)) return err = PathText(p) + ": name it " + Numbered(n) + ".png", false;
        byNumber[n] = p;
    }
    if (ec) return err = "cannot list " + PathText(dir), false;
    if (byNumber.empty()) return err = "no 000.png in " + PathText(dir), false;
    long expected = 0;
    for (auto& [n, p] : byNumber) {
        if (n != expected) return err = Numbered(expected) + ".png is missing from " + PathText(dir), false;
        out.push_back(p);
        ++expected;
    }
    return true;
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    return sky::WriteFileAtomic(Path(path), bytes.data(), bytes.size());
}

int PackScreen(const std::string& out, const std::string& in) {
    sky::PngPicture pic;
    std::string err;
    if (!sky::ReadPng(Path(in), pic, err)) return Fail(err);
    if (pic.width != 320 || pic.height != 200)
        return Fail(in + ": a screen is 320 x 200, this is " + std::to_string(pic.width) + " x " +
                    std::to_string(pic.height));
    ColourMapper mapper(Path(out));
    std::vector<uint8_t> px;
    if (!mapper.Indices(pic, px, err)) return Fail(err);
    return Write(out, sky::EncodeScreen(px.data())) ? 0 : Fail("cannot write " + out);
}

int PackBank(const std::string& out, const std::string& dir) {
    std::vector<std::filesystem::path> files;
    std::string err;
    if (!ListPictures(Path(dir), files, err)) return Fail(err);
    // A picture file has to fit the game's work buffer; any bank a word's offsets.
    const bool pictureFile = Path(out).extension() == ".dta";
    const size_t limit = pictureFile ? size_t(sky::kWorkBufferSize) : kMaxBank;
    ColourMapper mapper(Path(out));
    std::vector<sky::BankPart> parts;
    size_t size = 0;
    for (const auto& f : files) {
        sky::PngPicture pic;
        if (!sky::ReadPng(f, pic, err)) return Fail(err);
        if (pic.width > 255 || pic.height > 255)
            return Fail(PathText(f) + ": " + std::to_string(pic.width) + " x " + std::to_string(pic.height) +
                        " is larger than an image can be (255 x 255)");
        std::vector<uint8_t> px;
        if (!mapper.Indices(pic, px, err)) return Fail(err);
        parts.push_back({sky::EncodeImage(pic.width, pic.height, px.data())});
        size += 2 + parts.back().bytes.size();
    }
    if (size > limit)
        return Fail(out + " would be " + std::to_string(size) + " bytes, over the " + std::to_string(limit) +
                    (pictureFile ? " bytes of the game's work buffer" : " bytes a bank can hold"));
    return Write(out, sky::BuildBank(parts)) ? 0 : Fail("cannot write " + out);
}

int CmdPack(const std::vector<std::string>& a) {
    if (a.size() != 2) return Fail("usage: skytool pack OUT.dta DIR  or  skytool pack OUT.scn IN.png");
    if (Path(a[0]).extension() == ".scn") return PackScreen(a[0], a[1]);
    return PackBank(a[0], a[1]);
}

Command pack("pack", "pack OUT.dta DIR          000.png, 001.png, ... as a picture file (OUT.scn IN.png: a screen)",
             CmdPack);

}  // namespace

}  // namespace skytool
