// skytool view: a 320 x 200 screenshot as the window shows it in a window or
// on a screen of a given size, with a CRT look or without (or several side
// by side), by the window's own scaling; a part of it at 1:1 when asked, to
// see the look's detail.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "host/display.h"
#include "host/png.h"
#include "platform/machine.h"
#include "skytool.h"

namespace skytool {

namespace {

// Reads two positive numbers around `sep`, as in "640x480", each at most kMaxPngSide. On false, a
// and b may already have been overwritten.
bool WholeNumbers(const std::string& text, char sep, int& a, int& b) {
    const size_t at = text.find(sep);
    if (at == std::string::npos) return false;
    char* end = nullptr;
    a = static_cast<int>(std::strtol(text.c_str(), &end, 10));
    // The first number must end right at the separator, which refuses "64a0x480". An empty side
    // reads as 0 and fails the test for positive numbers below.
    if (end != text.c_str() + at) return false;
    b = static_cast<int>(std::strtol(text.c_str() + at + 1, &end, 10));
    return *end == 0 && a > 0 && b > 0 && a <= sky::kMaxPngSide && b <= sky::kMaxPngSide;
}

int CmdView(const std::vector<std::string>& a) {
    const char* usage =
        "usage: skytool view [--crt LOOK[,LOOK...]] [--no-aspect] [--crop WxH+X+Y] WINDOWxHEIGHT SHOT.png OUT.png";
    std::vector<std::string> args = a;
    std::vector<sky::CrtLook> looks;
    bool aspect = true;
    std::string crop;
    // Options are taken from the front until an argument does not start with "--", so they must
    // come before the window size and the file names.
    while (!args.empty() && args[0].rfind("--", 0) == 0) {
        if (args[0] == "--no-aspect") {
            aspect = false;
            args.erase(args.begin());
            continue;
        }
        if (args.size() < 2) return Fail(usage);
        if (args[0] == "--crt") {
            // For "off,vga" the steps are 0..3, then 4..7, and from = 8 ends the loop. The min
            // turns "no more commas" into the end of the text. Because of the <=, a trailing comma
            // gives one more, empty name, which is looked up like the others. A second --crt adds
            // to the list.
            for (size_t from = 0; from <= args[1].size();) {
                const size_t comma = std::min(args[1].find(',', from), args[1].size());
                const std::string name = args[1].substr(from, comma - from);
                auto l = sky::CrtLookByName(name);
                if (!l) return Fail("unknown look '" + name + "'");
                looks.push_back(*l);
                from = comma + 1;
            }
        } else if (args[0] == "--crop") {
            crop = args[1];
        } else {
            return Fail(usage);
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    if (looks.empty()) looks.push_back(sky::CrtLook::Off);
    int windowW, windowH;
    if (args.size() != 3 || !WholeNumbers(args[0], 'x', windowW, windowH)) return Fail(usage);
    // The game pixels to show: all of them, or W x H from X, Y.
    int gx = 0, gy = 0, gw = sky::kScreenW, gh = sky::kScreenH;
    if (!crop.empty()) {
        // If there is no plus at all, plus + 1 wraps to 0 and the second search finds nothing
        // either; the test below covers both cases.
        const size_t plus = crop.find('+'), plus2 = crop.find('+', plus + 1);
        if (plus == std::string::npos || plus2 == std::string::npos || !WholeNumbers(crop.substr(0, plus), 'x', gw, gh))
            return Fail("bad crop '" + crop + "': expected WxH+X+Y in game pixels");
        // atoi stops at the first character that is no digit, here the second plus:
        // "160x100+80+50" gives gx = 80 and gy = 50.
        gx = std::atoi(crop.c_str() + plus + 1);
        gy = std::atoi(crop.c_str() + plus2 + 1);
        if (gx < 0 || gy < 0 || gx + gw > sky::kScreenW || gy + gh > sky::kScreenH)
            return Fail("the crop leaves the 320 x 200 picture");
    }
    sky::PngPicture shot;
    std::string err;
    if (!sky::ReadPng(Path(args[1]), shot, err)) return Fail(err);
    if (shot.width != sky::kScreenW || shot.height != sky::kScreenH)
        return Fail(args[1] + ": not a 320 x 200 screenshot");
    std::vector<uint32_t> picture(sky::kScreenW * sky::kScreenH);
    for (size_t i = 0; i < picture.size(); ++i) {
        const uint8_t* c;
        if (!shot.indexed) {
            // A picture without a palette has four bytes a pixel, of which the first three are
            // used; palette entries have three bytes each.
            c = &shot.pixels[i * 4];
        } else if (size_t(shot.pixels[i]) * 3 + 2 < shot.palette.size()) {
            c = &shot.palette[size_t(shot.pixels[i]) * 3];
        } else {
            return Fail(args[1] + ": a pixel outside the palette");
        }
        // Packed as 0x00RRGGBB, the layout that the unpacking at the end of this function relies
        // on.
        picture[i] = uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
    }

    // Each look as the window shows it, cut to the crop, side by side with a
    // gap between them.
    constexpr int kGap = 8;
    struct Part {
        int w, h;
        std::vector<uint32_t> px;
    };
    std::vector<Part> parts;
    for (sky::CrtLook look : looks) {
        // The fit takes the look as well as the window size, so the rectangle, and with it the
        // size of a cropped part, may differ from look to look.
        const sky::ViewRect view = sky::FitView(windowW, windowH, aspect, look);
        std::vector<uint32_t> window(size_t(windowW) * windowH, 0);
        // The frame is written at the view's top left corner with the window's width as row
        // length. Pixels around the view keep their 0 and come out black.
        sky::ScaleFrame(picture.data(), view.w, view.h, window.data() + size_t(view.y) * windowW + view.x, windowW,
                        look);
        int x0 = 0, y0 = 0, x1 = windowW, y1 = windowH;
        if (!crop.empty()) {
            // Both edges go through the same formula, multiplied before dividing, so neighbouring
            // crops meet without a gap. With a view 960 wide at x = 0, gx = 80 and gw = 160 give
            // 240 to 720.
            x0 = view.x + gx * view.w / sky::kScreenW, x1 = view.x + (gx + gw) * view.w / sky::kScreenW;
            y0 = view.y + gy * view.h / sky::kScreenH, y1 = view.y + (gy + gh) * view.h / sky::kScreenH;
        }
        Part p{x1 - x0, y1 - y0, {}};
        for (int y = y0; y < y1; ++y)
            p.px.insert(p.px.end(), &window[size_t(y) * windowW + x0], &window[size_t(y) * windowW + x1]);
        parts.push_back(std::move(p));
    }
    // Starting at -kGap cancels the gap counted after the last part: two parts of 640 give -8 +
    // 648 + 648 = 1288.
    int w = -kGap, h = 0;
    for (const Part& p : parts) w += p.w + kGap, h = std::max(h, p.h);
    const uint8_t gap[3] = {0x30, 0x30, 0x30};
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    // The whole picture is filled with the gap colour first, so it shows between the parts and
    // below those shorter than the tallest.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = gap[i % 3];
    int left = 0;
    for (const Part& p : parts) {
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const uint32_t c = p.px[size_t(y) * p.w + x];
                uint8_t* o = &rgb[(size_t(y) * w + left + x) * 3];
                o[0] = uint8_t(c >> 16), o[1] = uint8_t(c >> 8), o[2] = uint8_t(c);
            }
        left += p.w + kGap;
    }
    if (!sky::WritePngRgb(Path(args[2]), w, h, rgb.data(), &err)) return Fail(err);
    return 0;
}

}  // namespace

// This object has to be constructed for the command to exist: its constructor enters CmdView in
// the table under "view".
Command view("view",
             "view [--crt LOOK,...] [--no-aspect] [--crop WxH+X+Y] WxH SHOT.png OUT.png\n"
             "                                  a shot as a window of W x H shows it with each look (off, vga),\n"
             "                                  side by side; only game pixels X, Y to X+W, Y+H when cropped",
             CmdView);

}  // namespace skytool
