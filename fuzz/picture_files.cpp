// Picture and screen files, and the drawing of what they hold: the input is
// loaded as a picture file and every image of its table drawn in each of the
// sprite forms, near the screen's edges too; then it is drawn as a screen file.
#include "fuzz_game.h"
#include "gfx/gfx.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzGame f;
    Game& g = f.g;
    fuzz::PutFile("fuzz.dta", data, size);
    if (LoadPicture(g, "fuzz.dta")) {
        for (int i = 0; i < 64; ++i) {
            const ImageRef ref = BankImage(g, kBankWork, i);
            int w = 0, h = 0;
            if (!ImageSize(g, ref, w, h)) continue;
            ImageEnd(g, ref);
            const int16_t xs[] = {160, 0, 319, -10};
            for (int16_t x : xs) {
                g.gfx.Pen = {x, int16_t(x / 2)};
                DrawSprite(g, ref);
                g.gfx.Pen = {x, 100};
                DrawSpriteFlipped(g, ref);
                g.gfx.Pen = {int16_t(319 - x), 199};
                DrawSpriteMirrored(g, ref);
                g.gfx.Pen = {x, 0};
                DrawSpriteTurned(g, ref);
            }
        }
    }
    fuzz::PutFile("fuzz.scn", data, size);
    DrawScreenFile(g, "fuzz.scn");
    return 0;
}
