// The opening title: three pictures brought in from the sides by moving
// pictures, then a last one rising from the bottom, over a sky with clouds.
#include <algorithm>

#include "gfx/gfx.h"
#include "input/input.h"
#include "screen/screen_helpers.h"
#include "shell/shell.h"
#include "sound/sound.h"

namespace sky {

namespace {

// Picture Ti of "title.dta" centred on (x, y).
void Title(Game& g, int image, int x, int y) { ImageAt(g, int16_t(x), int16_t(y), kBankWork, image); }

void TitleBackground(Game& g) {
    BoxAt(g, 0, 0, 319, 199, 0x90);
    ImageAt(g, -20, 180, kBankSky, 6);
    ImageAt(g, 110, 198, kBankSky, 7);
    ImageAt(g, 190, 180, kBankSky, 8);
    ImageAt(g, 280, 190, kBankSky, 7);
}

// The original shows its frames as fast as it can draw them; we show one per
// clock tick, which makes the title watchable on any machine.
void PresentTitleFrame(Game& g) {
    PresentFrame(g);
    WaitNextTick(g);
}

}  // namespace

void PlayTitle(Game& g) {
    g.machine.Landmark("the title");
    FlushKeyboard(g);
    ClearButtons(g);

    // Phases 1 and 2: T0 comes in from the right on row 18.
    int x = 380, trail = 107;
    do {
        TitleBackground(g);
        Title(g, 3, x, 18);
        Title(g, 0, x + trail, 18);
        PresentTitleFrame(g);
        if (ScenePressed(g)) return;
        x -= 10;
    } while (x > 120);
    do {
        TitleBackground(g);
        Title(g, 4, x, 22);
        Title(g, 0, std::max(x + trail, 160), 18);
        PresentTitleFrame(g);
        if (ScenePressed(g)) return;
        ++trail;
        x -= 10;
    } while (x > -40);

    // Phases 3 and 4: T1 comes in from the left on row 56.
    x = -40, trail = 155;
    do {
        TitleBackground(g);
        Title(g, 0, 160, 18);
        Title(g, 5, x, 57);
        Title(g, 1, x - trail, 56);
        PresentTitleFrame(g);
        if (ScenePressed(g)) return;
        x += 10;
    } while (x < 300);
    do {
        TitleBackground(g);
        Title(g, 0, 160, 18);
        Title(g, 6, x, 56);
        Title(g, 1, std::min(x - trail, 160), 56);
        PresentTitleFrame(g);
        if (ScenePressed(g)) return;
        ++trail;
        x += 10;
    } while (x < 380);

    // Phases 5 and 6: T2 comes in from the right on row 104.
    x = 380, trail = 135;
    do {
        TitleBackground(g);
        Title(g, 0, 160, 18);
        Title(g, 1, 160, 56);
        Title(g, 7, x, 104);
        Title(g, 2, std::max(x + trail, 160), 104);
        PresentTitleFrame(g);
        if (ScenePressed(g)) return;
        x -= 10;
    } while (x > 35);
    do {
        TitleBackground(g);
        Title(g, 0, 160, 18);
        Title(g, 1, 160, 56);
        Title(g, 8, x, 104);
        Title(g, 2, std::max(x + trail, 160), 104);
        PresentTitleFrame(g);
        if (ScenePressed(g)) return;
        ++trail;
        x -= 10;
    } while (x > -40);

    // Phase 7: T9 rises from the bottom; its end, or a press, stops the engine.
    int y = 240;
    for (;;) {
        TitleBackground(g);
        Title(g, 0, 160, 18);
        Title(g, 1, 160, 56);
        Title(g, 2, 160, 104);
        Title(g, 9, 160, y);
        PresentTitleFrame(g);
        y -= 8;
        if (y <= 145 || ScenePressed(g)) break;
    }
    PlayEffect(g, 3);
}

}  // namespace sky
