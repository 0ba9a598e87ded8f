// The two video modes, the palette, clearing and presenting the back buffer.
#include <algorithm>
#include <vector>

#include "gfx/gfx.h"
#include "platform/files.h"

namespace sky {

bool SetEgaMode(Game& g) {
    if (!g.machine.SetVideoMode(kModeEga)) return false;
    g.gfx.VideoMode = kModeEga;
    // Page 0 is the visible page: the machine always shows what Present gave it.
    for (int reg = 0; reg < 16; ++reg) g.machine.SetEgaPaletteRegister(reg, EgaPaletteTable[reg]);
    return true;
}

bool SetVgaMode(Game& g) {
    if (!g.machine.SetVideoMode(kModeVga)) return false;
    g.gfx.VideoMode = kModeVga;
    return true;
}

bool LoadPalette(Game& g) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(g.machine.DataPath("dwm.pal"), bytes, g.gfx.Palette.size())) return false;
    // A short file replaces only the start of the palette; the rest keeps its bytes.
    std::copy(bytes.begin(), bytes.end(), g.gfx.Palette.begin());
    if (g.gfx.VideoMode == kModeVga) g.machine.SetVgaPalette(g.gfx.Palette.data(), 0, 256);
    return true;
}

void ClearScreen(Game& g) {
    g.gfx.ClipRect = Clip{};
    g.gfx.BoxRect = {0, 0, kScreenW - 1, kScreenH - 1};
    FillBox(g);
}

// In the EGA mode the back buffer already holds one EGA colour per pixel,
// which is what the machine shows through the palette registers.
void PresentFrame(Game& g) { g.machine.Present(g.gfx.BackBuffer.data()); }

}  // namespace sky
