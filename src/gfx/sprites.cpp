// Run-length images drawn into the back buffer: the VGA row-buffer path, the
// run-by-run path (EGA and text) and the three orientations of the flight.
//
// Every image is checked before it is drawn: a reference that does not name an
// image inside its bank, or whose runs would read past the bank's end, draws
// nothing. Picture files in the WorkBuffer are outside data.
#include <algorithm>
#include <cstring>

#include "gfx/gfx.h"

namespace sky {

namespace {

struct Image {
    const uint8_t* rows = nullptr;  // the first run of the top row
    int width = 0, height = 0;
};

// One run: a repeat code 0xC0 + count followed by the colour, or one pixel.
inline const uint8_t* ReadRun(const uint8_t* p, int& count, uint8_t& colour) {
    if (p[0] >= 0xC0) {
        count = p[0] & 0x3F;
        colour = p[1];
        return p + 2;
    }
    count = 1;
    colour = p[0];
    return p + 1;
}

bool OpenImage(const Game& g, ImageRef ref, Image& img) {
    int w = 0, h = 0;
    if (!ImageSize(g, ref, w, h)) return false;
    BankView bank = GetBank(g, ref.bank);
    const uint8_t* const rows = bank.data + ref.offset + 4;
    const uint8_t* const end = bank.data + bank.size;
    const uint8_t* p = rows;
    for (int row = 0; row < h; ++row) {
        for (int x = 0; x < w;) {
            if (p >= end) return false;
            if (*p >= 0xC0) {
                if (end - p < 2) return false;
                x += *p & 0x3F;
                p += 2;
            } else {
                ++x;
                ++p;
            }
        }
    }
    img = {rows, w, h};
    return true;
}

bool EgaMode(const Game& g) { return g.gfx.VideoMode == kModeEga; }

// The runs of one row laid left to right from `left`. Every run leaves its
// colour in DrawColour and its span in BoxRect; visible non-transparent runs
// are drawn with DrawHLine on the row at Pen.y.
const uint8_t* RunsForward(Game& g, const uint8_t* p, int left, int width, bool visible, uint8_t solid) {
    GfxState& s = g.gfx;
    for (int x = left; x < left + width;) {
        int n;
        uint8_t colour;
        p = ReadRun(p, n, colour);
        if (solid && colour) colour = solid;
        s.DrawColour = colour;
        s.BoxRect.x1 = int16_t(x);
        s.BoxRect.x2 = int16_t(x + n - 1);
        if (visible && colour) DrawHLine(g);
        x += n;
    }
    return p;
}

// The same runs laid right to left: the first run ends at left + width.
const uint8_t* RunsBackward(Game& g, const uint8_t* p, int left, int width, bool visible) {
    GfxState& s = g.gfx;
    for (int end = left + width; end > left;) {
        int n;
        uint8_t colour;
        p = ReadRun(p, n, colour);
        s.DrawColour = colour;
        s.BoxRect.x1 = int16_t(end - n + 1);
        s.BoxRect.x2 = int16_t(end);
        if (visible && colour) DrawHLine(g);
        end -= n;
    }
    return p;
}

int Left(const Game& g, const Image& img) { return g.gfx.Pen.x - img.width / 2; }
int Top(const Game& g, const Image& img) { return g.gfx.Pen.y - img.height / 2; }

// Rows from the top down, at most to row 198: the first row is always
// processed, Pen.y ends one below the last.
void DrawRowsDown(Game& g, const Image& img, bool mirrored, uint8_t solid) {
    GfxState& s = g.gfx;
    const int left = Left(g, img), top = Top(g, img);
    const int last = std::min(top + img.height, kScreenH - 1);
    s.Pen.x = int16_t(left);
    const uint8_t* p = img.rows;
    int y = top;
    do {
        s.Pen.y = int16_t(y);
        p = mirrored ? RunsBackward(g, p, left, img.width, y >= 0)
                     : RunsForward(g, p, left, img.width, y >= 0, solid);
        ++y;
    } while (y < last);
    s.Pen.y = int16_t(y);
}

// Rows from the bottom up: image row 0 at top + height, the last at top + 1.
void DrawRowsUp(Game& g, const Image& img, bool mirrored) {
    GfxState& s = g.gfx;
    const int left = Left(g, img), top = Top(g, img);
    s.Pen.x = int16_t(left);
    const uint8_t* p = img.rows;
    for (int y = top + img.height; y > top; --y) {
        s.Pen.y = int16_t(y);
        const bool visible = y >= 0 && y < kScreenH;
        p = mirrored ? RunsBackward(g, p, left, img.width, visible)
                     : RunsForward(g, p, left, img.width, visible, 0);
    }
    s.Pen.y = int16_t(top);
}

// The VGA path: each visible row is copied into the RowBuffer, the whole row
// decoded over it, and the visible columns copied back. Row ymax is never
// drawn, and rows below it are not decoded. Pen and DrawColour are unchanged.
void DrawSpriteVga(Game& g, const Image& img) {
    GfxState& s = g.gfx;
    const Clip& c = s.ClipRect;
    const int w = img.width;
    const int left = Left(g, img), top = Top(g, img);
    s.BoxRect = {int16_t(left), int16_t(top), int16_t(left + w - 1), int16_t(top + img.height - 1)};
    if (left > c.xmax || left + w < c.xmin) return;
    if (top >= c.ymax) return;
    const int bottom = std::min(top + img.height, int(c.ymax));
    if (bottom <= c.ymin) return;
    // Columns and rows written, kept on the screen whatever the ClipRect says.
    const int x0 = std::max({left, int(c.xmin), 0});
    const int x1 = std::min({left + w - 1, int(c.xmax), kScreenW - 1});
    const int y0 = std::max({top, int(c.ymin), 0});
    const int y1 = std::min(bottom - 1, kScreenH - 1);
    uint8_t* const row = s.RowBuffer.data();
    const uint8_t* p = img.rows;
    for (int y = top; y < bottom; ++y) {
        const bool drawn = y >= y0 && y <= y1 && x0 <= x1;
        uint8_t* const screen = drawn ? s.BackBuffer.data() + y * kScreenW : nullptr;
        if (drawn) std::memcpy(row + (x0 - left), screen + x0, size_t(x1 - x0 + 1));
        for (int x = 0; x < w;) {
            int n;
            uint8_t colour;
            p = ReadRun(p, n, colour);
            if (colour) std::memset(row + x, colour, size_t(n));
            x += n;
        }
        if (drawn) std::memcpy(screen + x0, row + (x0 - left), size_t(x1 - x0 + 1));
    }
}

}  // namespace

void DrawSprite(Game& g, ImageRef ref) {
    Image img;
    if (!OpenImage(g, ref, img)) return;
    if (EgaMode(g))
        DrawRowsDown(g, img, false, 0);
    else
        DrawSpriteVga(g, img);
}

void DrawSpriteRuns(Game& g, ImageRef ref) {
    Image img;
    if (OpenImage(g, ref, img)) DrawRowsDown(g, img, false, g.gfx.SolidColour);
}

void DrawSpriteFlipped(Game& g, ImageRef ref) {
    Image img;
    if (OpenImage(g, ref, img)) DrawRowsUp(g, img, false);
}

void DrawSpriteMirrored(Game& g, ImageRef ref) {
    Image img;
    if (OpenImage(g, ref, img)) DrawRowsDown(g, img, true, 0);
}

void DrawSpriteTurned(Game& g, ImageRef ref) {
    Image img;
    if (OpenImage(g, ref, img)) DrawRowsUp(g, img, true);
}

}  // namespace sky
