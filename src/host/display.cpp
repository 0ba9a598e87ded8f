#include "host/display.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/png.h"
#include "platform/machine.h"

namespace sky {

uint32_t EgaRegisterColour(uint8_t value) {
    uint32_t i = (value & 0x10) ? 0x55 : 0;
    uint32_t r = ((value & 4) ? 0xAA : 0) + i;
    uint32_t g = ((value & 2) ? 0xAA : 0) + i;
    uint32_t b = ((value & 1) ? 0xAA : 0) + i;
    if ((value & 0x17) == 0x06) g = 0x55;  // brown
    return r << 16 | g << 8 | b;
}

std::array<uint8_t, 768> VgaDefaultRegisters() {
    std::array<uint8_t, 768> p{};
    auto set = [&p](int i, int r, int g, int b) {
        p[i * 3] = static_cast<uint8_t>(r), p[i * 3 + 1] = static_cast<uint8_t>(g),
              p[i * 3 + 2] = static_cast<uint8_t>(b);
    };
    // The sixteen EGA colours.
    for (int c = 0; c < 16; ++c) {
        uint32_t rgb = EgaRegisterColour(static_cast<uint8_t>((c & 7) | (c & 8 ? 0x10 : 0)));
        set(c, (rgb >> 16) / 4, (rgb >> 8 & 0xFF) / 4, (rgb & 0xFF) / 4);
    }
    // Sixteen greys.
    static constexpr int kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) set(16 + i, kGreys[i], kGreys[i], kGreys[i]);
    // Nine runs of 24 hues: three brightnesses, each at three saturations.
    static constexpr int kLevels[9][5] = {
        {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63}, {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28},
        {20, 22, 24, 26, 28}, {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    for (int run = 0; run < 9; ++run) {
        const int* L = kLevels[run];
        for (int h = 0; h < 24; ++h) {
            // Around the wheel: blue, magenta, red, yellow, green, cyan.
            int step = h % 4, side = h / 4;
            int up = L[step], down = L[4 - step], hi = L[4], lo = L[0];
            int r, g, b;
            switch (side) {
                case 0: r = up, g = lo, b = hi; break;
                case 1: r = hi, g = lo, b = down; break;
                case 2: r = hi, g = up, b = lo; break;
                case 3: r = down, g = hi, b = lo; break;
                case 4: r = lo, g = hi, b = up; break;
                default: r = lo, g = down, b = hi; break;
            }
            set(32 + run * 24 + h, r, g, b);
        }
    }
    return p;  // 248..255 stay black
}

void ConvertFrame(const uint8_t* frame, const DisplayPalette& palette, bool ega, uint32_t* out) {
    constexpr int n = kScreenW * kScreenH;
    if (ega) {
        for (int i = 0; i < n; ++i) out[i] = palette[frame[i] & 15];
    } else {
        for (int i = 0; i < n; ++i) out[i] = palette[frame[i]];
    }
}

bool WriteFramePng(const std::filesystem::path& path, const uint8_t* frame, const DisplayPalette& palette, bool ega,
                   std::string* problem) {
    const int colours = ega ? 16 : 256;
    std::vector<uint8_t> pixels(static_cast<size_t>(kScreenW) * kScreenH);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = ega ? frame[i] & 15 : frame[i];
    uint8_t rgb[256 * 3];
    for (int i = 0; i < colours; ++i) {
        rgb[i * 3] = static_cast<uint8_t>(palette[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(palette[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(palette[i]);
    }
    return WritePngIndexed(path, kScreenW, kScreenH, pixels.data(), rgb, colours, false, problem);
}

ViewRect FitView(int windowW, int windowH, bool aspect, CrtLook look) {
    const bool tube = look != CrtLook::Off;
    const int baseH = aspect || tube ? 240 : 200;
    ViewRect v;
    int s = tube ? 0 : std::min(windowW / 320, windowH / baseH);
    if (s >= 1) {
        v.w = 320 * s, v.h = baseH * s;
    } else if (windowW * baseH <= windowH * 320) {
        v.w = std::max(windowW, 1), v.h = std::max(windowW * baseH / 320, 1);
    } else {
        v.h = std::max(windowH, 1), v.w = std::max(windowH * 320 / baseH, 1);
    }
    v.x = (windowW - v.w) / 2;
    v.y = (windowH - v.h) / 2;
    return v;
}

int LargestScale(int areaW, int areaH, bool aspect) {
    return std::max(1, std::min(areaW / 320, areaH / (aspect ? 240 : 200)));
}

void WindowToGame(const ViewRect& view, int wx, int wy, int& gx, int& gy) {
    auto map = [](int w, int origin, int size, int pixels) {
        int d = w - origin;
        // Round towards minus infinity so positions left of the picture stay negative.
        int64_t n = static_cast<int64_t>(d) * pixels;
        return static_cast<int>(n >= 0 ? n / size : -((-n + size - 1) / size));
    };
    gx = map(wx, view.x, std::max(view.w, 1), kScreenW);
    gy = map(wy, view.y, std::max(view.h, 1), kScreenH);
}

void ScaleFrame(const uint32_t* picture, int w, int h, uint32_t* out, int pitch, CrtLook look) {
    if (w <= 0 || h <= 0) return;
    if (look != CrtLook::Off && h >= kScreenH) return CrtScaleFrame(look, picture, w, h, out, pitch);
    // Kept from frame to frame: the window's size rarely changes.
    thread_local std::vector<uint32_t> rowA;
    thread_local std::vector<int> column;
    if (column.size() != static_cast<size_t>(w)) {
        rowA.resize(static_cast<size_t>(w));
        column.resize(static_cast<size_t>(w));
        for (int x = 0; x < w; ++x) column[x] = static_cast<int>(static_cast<int64_t>(x) * kScreenW / w);
    }
    auto widen = [&](int sy, uint32_t* dst) {
        const uint32_t* src = picture + sy * kScreenW;
        for (int x = 0; x < w; ++x) dst[x] = src[column[x]];
    };
    int widened = -1;
    for (int y = 0; y < h; ++y) {
        uint32_t* dst = out + static_cast<size_t>(y) * pitch;
        // The output row covers game rows from y0 to y1 (in 1/h units).
        const int64_t y0 = static_cast<int64_t>(y) * kScreenH, y1 = y0 + kScreenH;
        const int top = static_cast<int>(y0 / h), bottom = static_cast<int>((y1 - 1) / h);
        if (top == bottom || bottom >= kScreenH) {
            if (widened != top) {
                widen(top, rowA.data());
                widened = top;
            }
            std::memcpy(dst, rowA.data(), static_cast<size_t>(w) * 4);
            continue;
        }
        // Two game rows meet inside this output row: blend them by coverage.
        const uint32_t weight = static_cast<uint32_t>((static_cast<int64_t>(bottom) * h - y0) * 256 / kScreenH);
        const uint32_t* a = picture + top * kScreenW;
        const uint32_t* b = picture + bottom * kScreenW;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = a[column[x]], q = b[column[x]];
            const uint32_t rb = ((p & 0xFF00FF) * weight + (q & 0xFF00FF) * (256 - weight)) >> 8 & 0xFF00FF;
            const uint32_t g = ((p & 0x00FF00) * weight + (q & 0x00FF00) * (256 - weight)) >> 8 & 0x00FF00;
            dst[x] = rb | g;
        }
    }
}

void GameToWindow(const ViewRect& view, int gx, int gy, int& wx, int& wy) {
    wx = view.x + static_cast<int>((static_cast<int64_t>(gx) * 2 + 1) * view.w / (2 * kScreenW));
    wy = view.y + static_cast<int>((static_cast<int64_t>(gy) * 2 + 1) * view.h / (2 * kScreenH));
}

int FitScale(int asked, int areaW, int areaH, bool aspect, bool& cut) {
    const int largest = LargestScale(areaW, areaH, aspect);
    cut = asked > largest;
    return asked <= 0 || cut ? largest : asked;
}

}  // namespace sky
