// The end of a pointer-driven pass, and the small dialogs and backgrounds
// that several screens share.
#include "gfx/gfx.h"
#include "platform/keys.h"
#include "input/input.h"
#include "screen/screen.h"
#include "screen/screen_helpers.h"

namespace sky {

PassEnd FinishPointerPass(Game& g) {
    ShowPointer(g);
    DrawPointer(g);
    if (g.shell.QuitRequested) {
        ConfirmExit(g);
        return g.shell.QuitRequested ? PassEnd::Quit : PassEnd::Declined;
    }
    PresentFrame(g);
    HidePointer(g);
    return PassEnd::Shown;
}

void ConfirmExit(Game& g) {
    BoxAt(g, 70, 40, 240, 80, 16);
    TextCentredAt(g, 160, 50, "Exit to DOS", 224);
    // The colour is not set again: the text before left it at 0, so this
    // line comes out in the glyphs' own colour.
    g.gfx.Pen = {160, 64};
    DrawTextCentred(g, "Are you sure? [y/n]");
    PresentFrame(g);
    g.machine.SetActivity(PlayerActivity::Question);
    for (;;) {
        KeyRead k = ReadKey(g);
        if (!k.taken) {
            g.machine.Idle();
            continue;
        }
        uint8_t folded = k.code & 0xDF;
        if (folded == 'Y') break;
        if (folded == 'N') {
            g.shell.QuitRequested = 0;
            break;
        }
    }
    g.machine.SetActivity(PlayerActivity::Menus);
}

void MessagePanel(Game& g) { BoxAt(g, 20, 70, 300, 124, 16); }

void DiskPrompt(Game& g, bool offerExit) {
    MessagePanel(g);
    TextAt(g, 96, 88, "Put disk in drive", 1);
    g.gfx.Pen.y = 96;
    if (PressAnyKey(g) == kExtendedKey + kScanAltQ && offerExit) {
        g.shell.QuitRequested = 1;
        ConfirmExit(g);
    }
    g.gfx.DrawColour = 1;
    ClearScreen(g);
    PresentFrame(g);
}

void FramedBackground(Game& g) {
    g.gfx.DrawColour = 16;
    ClearScreen(g);
    BoxAt(g, 7, 7, 312, 192, 104);
    BoxAt(g, 4, 4, 6, 195, 232);  // the light edges, left and top
    BoxAt(g, 4, 4, 315, 6, 232);
    HLineAt(g, 5, 315, 195, 128);  // the dark edges, bottom and right, stepped
    HLineAt(g, 6, 315, 194, 128);
    HLineAt(g, 7, 315, 193, 128);
    BoxAt(g, 315, 4, 315, 193, 128);
    BoxAt(g, 314, 5, 314, 193, 128);
    BoxAt(g, 313, 6, 313, 193, 128);
}

void BannerPlates(Game& g) {
    ImageAt(g, 160, 137, kBankMenuArt, 6);
    ImageAt(g, 160, 157, kBankMenuArt, 6);
}

void BannerBackground(Game& g) {
    FramedBackground(g);
    BannerPlates(g);
    ImageAt(g, 160, 68, kBankMenuArt, 5);
}

}  // namespace sky
