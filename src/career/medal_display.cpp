// The six medals and the display of those a pilot holds on the records page.
#include "career/career.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "screen/screen_helpers.h"

namespace sky {

const std::array<Medal, 6> kMedalTable = {{
    {"Inverted", "Chicken", "For unorthodox", "flying..."},
    {"Purple", "Coronary", "For acts of", "courage..."},
    {"Blue", "Maxwell", "For acts of", "valor..."},
    {"Distinguished", "Double Cross", "For shooting yourself", "in the foot..."},
    {"Order of", "the Bathtub", "For heroic action", "in combat..."},
    {"Victoria's", "Secret Cross", "For bravery", "and fortitude..."},
}};

namespace {

void Prompt(Game& g) {
    g.gfx.Pen.y = 180;
    PressAnyKey(g);
}

}  // namespace

// Three medals fill the panel; the next one waits for a key and a cleared panel.
void ShowMedals(Game& g, uint8_t medals) {
    LoadPicture(g, "medals.dta");
    medals &= 0x3F;  // there are six medals; a damaged record's other bits mean nothing
    int16_t x = 60;
    for (int m = 0; (medals >> m) != 0; ++m) {
        if (!(medals & (1u << m))) continue;
        ImageAt(g, x, 85, kBankWork, m);
        TextCentredAt(g, int16_t(x + 8), 125, kMedalTable[m].name1, 0xFF);
        TextCentredAt(g, int16_t(x + 8), 141, kMedalTable[m].name2, 0xFF);
        x = int16_t(x + 100);
        if (x >= 300) {  // three medals on the panel
            Prompt(g);
            BoxAt(g, 10, 50, 310, 180, 0x68);
            x = 60;
        }
    }
    Prompt(g);
}

}  // namespace sky
