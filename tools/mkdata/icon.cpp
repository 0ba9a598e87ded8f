// The desktop icon: the player's biplane over a patch of sky, at the sizes of
// the desktop's icon theme. Each size is painted at its own resolution, so
// that the small ones stay sharp (the smallest from pixel drawings in
// assets/icon.txt); the largest is the 128 picture doubled, pixel for pixel,
// as the game's screens are.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "planes.h"
#include "png_write.h"

namespace mk {
namespace {

constexpr uint8_t kSkyTop = 146, kSkyLow = 157;  // the sky ramp, deep to haze
constexpr uint8_t kCloud = 254, kCloudShade = 186;

// A cartoon cloud of overlapping puffs, its underside in the blue shadow.
void Cloud(Canvas& layer, double cx, double cy, double r) {
    Canvas puff(layer.w, layer.h);
    puff.Circle(cx - r * 0.7, cy - r * 0.25, r * 0.7, kCloud);
    puff.Circle(cx + r * 0.35, cy - r * 0.5, r * 0.85, kCloud);
    puff.Ellipse(cx, cy - r * 0.05, r * 1.45, r * 0.5, kCloud);
    // The shadow: the cloud's pixels with none of it a little below them.
    const int drop = std::max(1, int(r / 4));
    for (int y = 0; y < puff.h; ++y)
        for (int x = 0; x < puff.w; ++x)
            if (puff.Get(x, y) == kCloud && puff.Get(x, y + drop) == 0) layer.Set(x, y, kCloudShade);
            else if (puff.Get(x, y)) layer.Set(x, y, kCloud);
}

Canvas Icon(int size) {
    // The patch of sky: a rounded tile with an ink edge, deep blue above,
    // haze below, with clouds where there is room for them.
    const int m = std::max(1, size / 16);
    Canvas c(size, size);
    c.RoundRect(m, m, size - 1 - m, size - 1 - m, std::max(2, size / 5), kSkyTop);
    c.RecolourV(kSkyTop, m, size - 1 - m, kSkyTop, kSkyLow);
    if (size >= 32) {
        Canvas clouds(size, size);
        Cloud(clouds, size * 0.70, size * 0.76, size * 0.13);
        Cloud(clouds, size * 0.25, size * 0.30, size * 0.08);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (c.Get(x, y) && clouds.Get(x, y)) c.Set(x, y, clouds.Get(x, y));
    }
    c.Outline(kInk);

    // The biplane: at the small sizes drawn by hand, head on, where the
    // model would smudge; above them the model, nose up and towards the
    // viewer, a little from above, as large as the tile allows.
    Canvas pic;
    if (size <= 24) {
        pic = ReadSprites("icon.txt").at(size == 16 ? "plane16" : "plane20");
    } else {
        Model plane = BuildAircraft(Aircraft::Player);
        for (double scale = size / 24.0;; scale *= 0.96) {
            pic = Render(plane, AircraftView(14, -8, 38, scale, 16)).Trimmed();
            if ((pic.w <= size - 2 && pic.h <= size - 2) || scale < 0.1) break;
        }
    }
    c.Blit(pic, (size - pic.w) / 2, (size - pic.h) / 2 - size / 32);
    return c;
}

Canvas Doubled(const Canvas& src) {
    Canvas out(src.w * 2, src.h * 2);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.Set(x, y, src.Get(x / 2, y / 2));
    return out;
}

}  // namespace

void WriteIcons(const std::filesystem::path& dir) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        Canvas icon = size == 256 ? Doubled(Icon(128)) : Icon(size);
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path folder = dir / "hicolor" / name / "apps";
        std::filesystem::create_directories(folder);
        std::vector<uint8_t> png = EncodePng(icon);
        std::ofstream f(folder / "skymenagerie.png", std::ios::binary);
        f.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        if (!f) throw std::runtime_error("cannot write " + (folder / "skymenagerie.png").string());
    }
}

}  // namespace mk
