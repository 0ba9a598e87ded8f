// The main loop between start-up and the exit, the main menu with its six hot
// areas and the hand-over to a flight.
#include "career/career.h"
#include "career/debriefing.h"
#include "flight/flight.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "screen/screen.h"
#include "screen/screen_helpers.h"
#include "shell/shell.h"

namespace sky {

namespace {

// In table order; HitTest numbers them 6 down to 1.
constexpr MenuHotspot kMainMenuHotspots[] = {
    {0, 0, 62, 104},      // 6: Go AWOL to DOS
    {116, 78, 214, 111},  // 5: Fly mission
    {56, 138, 106, 160},  // 4: Fly mission
    {148, 128, 200, 170}, // 3: Select pilot
    {238, 84, 283, 106},  // 2: Select pilot
    {242, 134, 319, 199}, // 1: Receive mission orders
};
constexpr const char* kMainMenuLabels[] = {
    " ", "Receive mission orders", "Select pilot", "Select pilot", "Fly mission", "Fly mission", "Go AWOL to DOS",
};

[[noreturn]] void Leave(Game& g) {
    Shutdown(g);
    throw ProgramEnd{};
}

// The refusal of a flight: a two-line message over the menu as it was last
// built, and a wait for any key.
void Refuse(Game& g, const char* first) {
    MessagePanel(g);
    TextCentredAt(g, 160, 80, first, 255);
    TextCentredAt(g, 160, 96, "before flying mission.", 255);
    g.gfx.Pen.y = 112;
    PressAnyKey(g);
}

}  // namespace

void MainLoop(Game& g) {
    for (;;) {
        if (g.shell.QuitRequested) Leave(g);
        FlushKeyboard(g);
        ClearButtons(g);
        g.flight.RollCounter = 0;
        switch (MainMenu(g)) {
            case 1:
                ReceiveMissionOrders(g);
                g.career.orders.OrdersReceived = 1;
                break;
            case 2:
            case 3: PilotMenu(g); break;
            case 4:
            case 5: StartFlight(g); break;
            case 6: Leave(g);
            default: break;
        }
    }
}

uint16_t MainMenu(Game& g) {
    g.machine.Landmark("the main menu");
    LoadPicture(g, "main.dta");
    for (;;) {
        // The screen is built afresh, also after a declined exit.
        for (;;) {
            g.gfx.CurrentAnimation = 0;
            g.gfx.DrawColour = 1;
            ClearScreen(g);
            PresentFrame(g);
            if (DrawScreenFile(g, "main.scn")) break;
            DiskPrompt(g);
        }
        PresentFrame(g);
        g.input.ctl.Pointer = {160, 140};
        PlaceMouse(g);
        FlushKeyboard(g);
        PresentFrame(g);
        TakeClockSnapshot(g);

        for (;;) {
            WaitFrame(g);
            MenuPass(g);
            BoxAt(g, 60, 10, 260, 28, 255);
            g.shell.MenuChoice = HitTest(g, kMainMenuHotspots, 6);
            TextCentredAt(g, 160, 18, kMainMenuLabels[g.shell.MenuChoice], 16);
            StepMenuAnimation(g);
            const PassEnd end = FinishPointerPass(g);
            if (end != PassEnd::Shown) g.shell.MenuChoice = 6;
            if (end == PassEnd::Quit) {
                ClearButtons(g);
                return g.shell.MenuChoice;
            }
            if (end == PassEnd::Declined) break;
            if (g.shell.MenuChoice != 0 && AnyPress(g)) {
                ClearButtons(g);
                return g.shell.MenuChoice;
            }
        }
    }
}

void StartFlight(Game& g) {
    MissionOrders& orders = g.career.orders;
    if (!orders.OrdersReceived) {
        Refuse(g, "You must recieve mission orders");
        return;
    }
    if (!g.career.roster.PilotSelected) {
        Refuse(g, "You must select a pilot");
        return;
    }
    int opponent = orders.Opponent >= 1 && orders.Opponent <= 6 ? orders.Opponent : 1;
    // The ace's aircraft pictures stay in the WorkBuffer for the whole flight.
    LoadPicture(g, kOpponents[opponent - 1].pictureFile);
    RestoreWorldSnapshot(g);
    SetUpMission(g);
    g.flight.Aircraft[1].Skill = int16_t(90 - 4 * opponent);  // aircraft record 2, the ace
    g.career.AllTargetsDestroyed = 0;
    g.flight.EndCountdown = 0;
    RunMission(g);
    // The debriefing runs also when the player confirmed leaving during the flight.
    RunDebriefing(g);
    orders.OrdersReceived = 0;  // every flight needs new orders
}

}  // namespace sky
