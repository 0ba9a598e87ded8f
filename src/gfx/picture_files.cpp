// Picture files (image banks read whole into the WorkBuffer), screen files
// (full-screen run-length pictures decoded into the BackBuffer) and the frame
// animations of the main menu, the headquarters and the hall of fame.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "gfx/gfx.h"
#include "platform/files.h"

namespace sky {

namespace {

// A screen file codes 64,000 pixels in at most two bytes each; anything past
// this is never decoded.
constexpr size_t kScreenFileLimit = 2 * 320 * 200 + 2;

struct Script {
    int16_t x, y;
    const uint8_t* frames;  // image numbers of the WorkBuffer's picture file
    uint8_t count;
};

constexpr uint8_t kHqFrames1[] = {0, 1};
constexpr uint8_t kHqFrames2[] = {6, 7, 8, 9, 10, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
constexpr uint8_t kHqFrames3[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
// Script 0 stands empty: the number 0 means no headquarters script playing.
constexpr Script kHqScripts[4] = {
    {0, 0, nullptr, 0},
    {302, 77, kHqFrames1, sizeof kHqFrames1},
    {302, 77, kHqFrames2, sizeof kHqFrames2},
    {302, 77, kHqFrames3, sizeof kHqFrames3},
};
constexpr uint8_t kHqAnimationSequence[9] = {3, 1, 3, 1, 2, 3, 1, 3, 1};

constexpr uint8_t kMenuFrames0[] = {25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
                                    43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25};
constexpr uint8_t kMenuFrames1[] = {45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58};
constexpr uint8_t kMenuFrames2[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
constexpr uint8_t kMenuFrames3[] = {64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74};
constexpr Script kMenuScripts[4] = {
    {270, 161, kMenuFrames0, sizeof kMenuFrames0},
    {245, 146, kMenuFrames1, sizeof kMenuFrames1},
    {49, 94, kMenuFrames2, sizeof kMenuFrames2},
    {171, 157, kMenuFrames3, sizeof kMenuFrames3},
};

constexpr uint8_t kFameFrames[] = {75, 76, 77, 76, 75, 75, 76, 77, 76, 77, 78, 79, 80};
constexpr Script kFameScript = {55, 14, kFameFrames, sizeof kFameFrames};

// One step of a script: draws the frame at the index and advances it, or, at
// the end of the list, puts the index back to 0, draws nothing and says so.
bool StepScript(Game& g, const Script& s, uint16_t& index) {
    if (index >= s.count) {
        index = 0;
        return false;
    }
    g.gfx.Pen = {s.x, s.y};
    DrawSprite(g, BankImage(g, kBankWork, s.frames[index]));
    ++index;
    return true;
}

}  // namespace

// A file larger than the WorkBuffer is refused and the buffer keeps the last
// picture; a shorter one replaces it, and the rest of the buffer is cleared so
// that a table entry past the file's end names no image.
bool LoadPicture(Game& g, const char* name) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(g.machine.DataPath(name), bytes, kWorkBufferSize + 1)) return false;
    if (bytes.size() > size_t(kWorkBufferSize)) return false;
    auto& work = g.gfx.WorkBuffer;
    std::copy(bytes.begin(), bytes.end(), work.begin());
    std::fill(work.begin() + bytes.size(), work.end(), uint8_t(0));
    g.gfx.WorkBufferUsed = uint32_t(bytes.size());
    return true;
}

// A file that ends before its 200 rows are complete stops there: what was
// drawn stays, and the screen counts as drawn.
bool DrawScreenFile(Game& g, const char* name) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(g.machine.DataPath(name), bytes, kScreenFileLimit)) return false;
    GfxState& gs = g.gfx;
    size_t at = 0;
    int16_t x = 0, y = 0;
    gs.Pen = {0, 0};
    gs.BoxRect.x1 = 0;
    while (y < 200 && at < bytes.size()) {
        uint8_t code = bytes[at++];
        int count = 1;
        uint8_t colour = code;
        if (code >= 0xC0) {
            if (at >= bytes.size()) break;
            count = code & 0x3F;
            colour = bytes[at++];
        }
        gs.DrawColour = colour;
        gs.BoxRect.x1 = x;
        gs.BoxRect.x2 = int16_t(x + count - 1);
        if (colour != 0) {
            gs.Pen.y = y;
            DrawHLine(g);
        }
        x = int16_t(x + count);
        if (x >= 320) {
            x = 0;
            ++y;
        }
    }
    gs.Pen.x = x;
    gs.Pen.y = y;
    return true;
}

void StepHqAnimation(Game& g) {
    GfxState& gs = g.gfx;
    if (gs.CurrentAnimation == 0 || gs.CurrentAnimation > 3) {
        gs.CurrentAnimation = 1;
        if (gs.HqVisitStarted == 0) {
            gs.HqVisitStarted = 1;
            gs.CurrentAnimation = kHqAnimationSequence[gs.HqSequencePos % 9];
            gs.HqSequencePos = uint8_t((gs.HqSequencePos + 1) % 9);
        }
    }
    uint16_t n = gs.CurrentAnimation;
    if (!StepScript(g, kHqScripts[n], gs.HqScriptIndex[n])) gs.CurrentAnimation = 0;
}

void StepMenuAnimation(Game& g) {
    GfxState& gs = g.gfx;
    if (gs.CurrentAnimation >= 4) gs.CurrentAnimation = 0;
    uint16_t n = gs.CurrentAnimation;
    if (!StepScript(g, kMenuScripts[n], gs.MenuScriptIndex[n])) ++gs.CurrentAnimation;
}

void StepFameAnimation(Game& g) { StepScript(g, kFameScript, g.gfx.FameScriptIndex); }

}  // namespace sky
