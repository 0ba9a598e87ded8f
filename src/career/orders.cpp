// Headquarters: the wall of six aces, the choice of opponent and the orders.
#include "career/career.h"
#include "flight/random.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "screen/screen.h"
#include "screen/screen_helpers.h"

namespace sky {

const std::array<Opponent, 6> kOpponents = {{
    {"Otto Kannonfodder", {15, 18, 84, 82}, "plane2.dta"},
    {"Hans Hugengrossen", {95, 18, 160, 82}, "plane3.dta"},
    {"Werner Loudenboomen", {172, 18, 240, 82}, "fall.dta"},
    {"Oscar Holengraund", {15, 90, 84, 152}, "plane5.dta"},
    {"Gunther Eargeshplitten", {95, 90, 160, 152}, "plane6.dta"},
    {"Manfred Von Donnerwolke", {172, 90, 240, 152}, "planedw.dta"},
}};

const std::array<const char*, 8> kMissionTypeNames = {
    "Patrol front",           "Destroy observation balloon", "Attack enemy convoy",       "Attack enemy artillery",
    "Attack enemy train",     "Attack enemy airfield",       "Destroy attacking zepplin", "Destroy attacking bomber",
};

namespace {

constexpr int kOrdersSheetImage = 4;  // of the menu art bank

void Caption(Game& g, const char* text) {
    BoxAt(g, 22, 172, 240, 192, 0xFF);
    TextCentredAt(g, 131, 182, text, 0x10);
}

// HitTest numbers the first zone (opponent 1) 6 and the last 1.
uint16_t OpponentUnderPointer(const Game& g) {
    MenuHotspot zones[6];
    for (int i = 0; i < 6; ++i) zones[i] = kOpponents[i].zone;
    uint16_t hit = HitTest(g, zones, 6);
    return hit ? uint16_t(7 - hit) : 0;
}

}  // namespace

void IssueOrders(Game& g) {
    MissionOrders& orders = g.career.orders;
    orders.MissionTypes = 0;
    for (int i = 0; i < orders.Opponent; ++i) orders.MissionTypes |= uint8_t(1u << (NextRandom(g) & 7));
    ImageAt(g, 131, 87, kBankMenuArt, kOrdersSheetImage);
    int16_t y = 44;
    for (int bit = 0; bit < 8; ++bit) {
        if (!(orders.MissionTypes & (1u << bit))) continue;
        TextAt(g, 30, y, kMissionTypeNames[bit], 5);
        y = int16_t(y + 16);
    }
}

void ReceiveMissionOrders(Game& g) {
    g.machine.Landmark("the mission orders");
    MissionOrders& orders = g.career.orders;
    g.gfx.CurrentAnimation = 0;
    g.gfx.HqVisitStarted = 0;
    LoadPicture(g, "hq.dta");

    // The choice of opponent; a declined exit shows the room afresh.
    for (bool chosen = false; !chosen;) {
        g.gfx.DrawColour = 1;
        ClearScreen(g);
        PresentFrame(g);
        while (!DrawScreenFile(g, "pilotpic.scn")) DiskPrompt(g);
        PresentFrame(g);
        TakeClockSnapshot(g);
        for (;;) {
            WaitFrame(g);
            MenuPass(g);
            orders.Opponent = OpponentUnderPointer(g);
            Caption(g, orders.Opponent ? kOpponents[orders.Opponent - 1].name : "Select opponent.");
            StepHqAnimation(g);
            const PassEnd end = FinishPointerPass(g);
            if (end == PassEnd::Quit) return;
            if (end == PassEnd::Declined) break;
            if (AnyPress(g) && orders.Opponent != 0) {
                chosen = true;
                break;
            }
        }
    }
    ClearButtons(g);

    // The orders; a declined exit draws a new set for the same opponent.
    for (bool confirmed = false; !confirmed;) {
        IssueOrders(g);
        Caption(g, " Press ENTER to continue.");
        TakeClockSnapshot(g);
        for (;;) {
            WaitFrame(g);
            MenuPass(g);
            StepHqAnimation(g);
            const PassEnd end = FinishPointerPass(g);
            if (end == PassEnd::Quit) return;
            if (end == PassEnd::Declined) {
                // The new sheet covers the question's box but not always the
                // pointer, which would stay behind as a ghost.
                HidePointer(g);
                break;
            }
            if (AnyPress(g)) {
                confirmed = true;
                break;
            }
        }
    }
    ClearButtons(g);
    g.gfx.DrawColour = 1;
    ClearScreen(g);
}

}  // namespace sky
