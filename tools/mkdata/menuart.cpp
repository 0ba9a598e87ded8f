// MenuArtBank: the menu pointer, the flight status bar, the bomb icon, the
// orders sheet, the ornate frame and the banner plate.
#include "paint.h"

namespace mk {

namespace {

Canvas Pointer() { return ReadSprites("pointer.txt").at("pointer"); }

}  // namespace

MK_GENERATOR(GenMenuArt, "MenuArtBank") {
    BankBuilder bank(7);
    bank.Add(Pointer());
    for (int i = 1; i < 7; ++i) bank.Add(Blank());
    out.WriteBank("MenuArtBank", bank.Build());
}

}  // namespace mk
