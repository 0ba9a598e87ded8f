// Spans, boxes, the block saved under the pointer, and text in the font bank.
//
// Whatever the drawing state holds, nothing is written outside the back
// buffer: the screen bounds are applied after the clipping the callers see.
#include <algorithm>
#include <cstring>

#include "gfx/gfx.h"

namespace sky {

namespace {

bool EgaMode(const Game& g) { return g.gfx.VideoMode == kModeEga; }

bool OnScreen(int x, int y) { return x >= 0 && x < kScreenW && y >= 0 && y < kScreenH; }

// Writes one pixel value (a palette index, or an EGA colour 0..15) over
// columns x1..x2 of row y, within the screen.
void WriteSpan(Game& g, int y, int x1, int x2, uint8_t value) {
    if (y < 0 || y >= kScreenH) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, kScreenW - 1);
    if (x1 > x2) return;
    std::memset(g.gfx.BackBuffer.data() + y * kScreenW + x1, value, size_t(x2 - x1 + 1));
}

// The SavedBlock's header: width and height words.
int BlockWord(const Game& g, int at) { return g.gfx.SavedBlock[at] | (g.gfx.SavedBlock[at + 1] << 8); }

}  // namespace

bool ClipSpan(Game& g) {
    Rect& b = g.gfx.BoxRect;
    const Clip& c = g.gfx.ClipRect;
    if (b.x1 > b.x2) std::swap(b.x1, b.x2);
    if (b.x1 < c.xmin) {
        b.x1 = c.xmin;
        if (b.x2 < c.xmin) return false;
    }
    if (b.x2 > c.xmax) {
        b.x2 = c.xmax;
        if (b.x1 > c.xmax) return false;
    }
    return true;
}

void DrawHLine(Game& g) {
    if (!ClipSpan(g)) return;
    const GfxState& s = g.gfx;
    const int y = s.Pen.y;
    if (y < 0 || y > s.ClipRect.ymax || y < s.ClipRect.ymin) return;
    // The EGA mode writes the colour's upper four bits.
    const uint8_t value = EgaMode(g) ? uint8_t(s.DrawColour >> 4) : s.DrawColour;
    WriteSpan(g, y, s.BoxRect.x1, s.BoxRect.x2, value);
}

void FillBox(Game& g) {
    GfxState& s = g.gfx;
    const Rect box = s.BoxRect;
    const int yFrom = std::max(int(box.y1), 0), yTo = std::min(int(box.y2), kScreenH - 1);
    if (EgaMode(g)) {
        // Row by row as lines, so every row is clipped to the ClipRect.
        const int16_t penY = s.Pen.y;
        for (int y = yFrom; y <= yTo; ++y) {
            s.Pen.y = int16_t(y);
            s.BoxRect.x1 = box.x1;
            s.BoxRect.x2 = box.x2;
            DrawHLine(g);
        }
        s.Pen.y = penY;
        s.BoxRect = box;
    } else {
        // Straight into the buffer: the ClipRect is not looked at.
        for (int y = yFrom; y <= yTo; ++y) WriteSpan(g, y, box.x1, box.x2, s.DrawColour);
    }
}

uint8_t ReadPixel(Game& g) {
    const GfxState& s = g.gfx;
    if (!OnScreen(s.Pen.x, s.Pen.y)) return 0;
    const uint8_t v = s.BackBuffer[s.Pen.y * kScreenW + s.Pen.x];
    return EgaMode(g) ? uint8_t(v & 0x0F) : v;
}

void SaveBlock(Game& g) {
    GfxState& s = g.gfx;
    const Rect b = s.BoxRect;
    int w = b.x2 - b.x1, h = b.y2 - b.y1;
    if (w < 0 || h < 0 || long(w) * h > kSavedBlockSize - 4) w = h = 0;
    s.SavedBlock[0] = uint8_t(w);
    s.SavedBlock[1] = uint8_t(w >> 8);
    s.SavedBlock[2] = uint8_t(h);
    s.SavedBlock[3] = uint8_t(h >> 8);
    uint8_t* out = s.SavedBlock.data() + 4;
    if (EgaMode(g)) {
        // Pixel by pixel through ReadPixel, walking the Pen over the block; the
        // colours are kept in the upper four bits, as DrawColour holds them.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                s.Pen = {int16_t(b.x1 + x), int16_t(b.y1 + y)};
                *out++ = uint8_t(ReadPixel(g) << 4);
            }
        }
        s.Pen = {b.x2, b.y2};
    } else {
        for (int y = b.y1; y < b.y1 + h; ++y)
            for (int x = b.x1; x < b.x1 + w; ++x) *out++ = OnScreen(x, y) ? s.BackBuffer[y * kScreenW + x] : 0;
    }
}

void RestoreBlock(Game& g) {
    GfxState& s = g.gfx;
    int w = BlockWord(g, 0), h = BlockWord(g, 2);
    if (long(w) * h > kSavedBlockSize - 4) w = h = 0;
    const uint8_t* in = s.SavedBlock.data() + 4;
    const int x0 = s.Pen.x, y0 = s.Pen.y;
    if (EgaMode(g)) {
        // One-pixel lines, clipped like any line; DrawColour ends at the last pixel.
        for (int y = 0; y < h; ++y) {
            s.Pen.y = int16_t(y0 + y);
            for (int x = 0; x < w; ++x) {
                s.DrawColour = *in++;
                s.BoxRect.x1 = s.BoxRect.x2 = int16_t(x0 + x);
                DrawHLine(g);
            }
        }
        s.Pen = {int16_t(x0), int16_t(y0 + h)};
    } else {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x, ++in)
                if (OnScreen(x0 + x, y0 + y)) s.BackBuffer[(y0 + y) * kScreenW + x0 + x] = *in;
    }
}

void DrawText(Game& g, const char* text) {
    GfxState& s = g.gfx;
    s.SolidColour = s.DrawColour;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p) {
        const int glyph = (*p & 0x7F) - 0x20;
        if (s.Pen.x >= 6 && s.Pen.x <= 312 && glyph >= 0 && glyph < 95) {
            const PenPos pen = s.Pen;
            DrawSpriteRuns(g, BankImage(g, kBankFont, glyph));
            s.Pen = pen;
        }
        // "W" and "m" are wider than the other letters.
        s.Pen.x = int16_t(s.Pen.x + 8 + (*p == 'W' ? 3 : *p == 'm' ? 2 : 0));
    }
    s.SolidColour = 0;
}

void DrawTextCentred(Game& g, const char* text) {
    int count = 0;
    while (text && count < 40 && text[count]) ++count;
    count = std::min(count, 39);
    g.gfx.Pen.x = int16_t(g.gfx.Pen.x - 4 * count);
    DrawText(g, text);
}

}  // namespace sky
