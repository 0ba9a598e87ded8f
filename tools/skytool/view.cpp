// skytool view: a 320 x 200 screenshot as the window shows it in a window or
// on a screen of a given size, with a CRT look or without, by the window's
// own scaling; a part of it at 1:1 when asked, to see the look's detail.
#include <cstdlib>
#include <string>

#include "host/display.h"
#include "host/png.h"
#include "platform/machine.h"
#include "skytool.h"

namespace skytool {

namespace {

bool WholeNumbers(const std::string& text, char sep, int& a, int& b) {
    const size_t at = text.find(sep);
    if (at == std::string::npos) return false;
    char* end = nullptr;
    a = static_cast<int>(std::strtol(text.c_str(), &end, 10));
    if (end != text.c_str() + at) return false;
    b = static_cast<int>(std::strtol(text.c_str() + at + 1, &end, 10));
    return *end == 0 && a > 0 && b > 0 && a <= sky::kMaxPngSide && b <= sky::kMaxPngSide;
}

int CmdView(const std::vector<std::string>& a) {
    const char* usage =
        "usage: skytool view [--crt off|vga] [--no-aspect] [--crop WxH+X+Y] WINDOWxHEIGHT SHOT.png OUT.png";
    std::vector<std::string> args = a;
    sky::CrtLook look = sky::CrtLook::Off;
    bool aspect = true;
    std::string crop;
    while (!args.empty() && args[0].rfind("--", 0) == 0) {
        if (args[0] == "--no-aspect") {
            aspect = false;
            args.erase(args.begin());
            continue;
        }
        if (args.size() < 2) return Fail(usage);
        if (args[0] == "--crt") {
            auto l = sky::CrtLookByName(args[1]);
            if (!l) return Fail("unknown look '" + args[1] + "'");
            look = *l;
        } else if (args[0] == "--crop") {
            crop = args[1];
        } else {
            return Fail(usage);
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    int windowW, windowH;
    if (args.size() != 3 || !WholeNumbers(args[0], 'x', windowW, windowH)) return Fail(usage);
    sky::PngPicture shot;
    std::string err;
    if (!sky::ReadPng(args[1], shot, err)) return Fail(err);
    if (shot.width != sky::kScreenW || shot.height != sky::kScreenH)
        return Fail(args[1] + ": not a 320 x 200 screenshot");
    std::vector<uint32_t> picture(sky::kScreenW * sky::kScreenH);
    for (size_t i = 0; i < picture.size(); ++i) {
        const uint8_t* c;
        if (!shot.indexed) {
            c = &shot.pixels[i * 4];
        } else if (size_t(shot.pixels[i]) * 3 + 2 < shot.palette.size()) {
            c = &shot.palette[size_t(shot.pixels[i]) * 3];
        } else {
            return Fail(args[1] + ": a pixel outside the palette");
        }
        picture[i] = uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
    }

    const sky::ViewRect view = sky::FitView(windowW, windowH, aspect, look);
    std::vector<uint32_t> window(size_t(windowW) * windowH, 0);
    sky::ScaleFrame(picture.data(), view.w, view.h, window.data() + size_t(view.y) * windowW + view.x, windowW, look);

    // The part to write: the whole window, or WxH from X, Y.
    int x0 = 0, y0 = 0, w = windowW, h = windowH;
    if (!crop.empty()) {
        const size_t plus = crop.find('+'), plus2 = crop.find('+', plus + 1);
        if (plus == std::string::npos || plus2 == std::string::npos || !WholeNumbers(crop.substr(0, plus), 'x', w, h))
            return Fail("bad crop '" + crop + "': expected WxH+X+Y");
        x0 = std::atoi(crop.c_str() + plus + 1);
        y0 = std::atoi(crop.c_str() + plus2 + 1);
        if (x0 < 0 || y0 < 0 || x0 + w > windowW || y0 + h > windowH) return Fail("the crop leaves the window");
    }
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = window[size_t(y0 + y) * windowW + x0 + x];
            uint8_t* o = &rgb[(size_t(y) * w + x) * 3];
            o[0] = uint8_t(p >> 16), o[1] = uint8_t(p >> 8), o[2] = uint8_t(p);
        }
    if (!sky::WritePngRgb(args[2], w, h, rgb.data(), &err)) return Fail(err);
    return 0;
}

}  // namespace

Command view("view", "view [--crt off|vga] [--no-aspect] [--crop WxH+X+Y] WxH SHOT.png OUT.png   a shot as the window shows it",
             CmdView);

}  // namespace skytool
