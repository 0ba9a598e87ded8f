// The main loop between start-up and the exit, the main menu with its six hot
// areas, the hand-over to a flight, and the small dialogs that several screens
// share.
#include "career/career.h"
#include "flight/flight.h"
#include "gfx/gfx.h"
#include "input/input.h"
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

void Box(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    g.gfx.DrawColour = colour;
    g.gfx.BoxRect = {x1, y1, x2, y2};
    FillBox(g);
}

void HLine(Game& g, int16_t x1, int16_t x2, int16_t y) {
    g.gfx.BoxRect.x1 = x1;
    g.gfx.BoxRect.x2 = x2;
    g.gfx.Pen.y = y;
    DrawHLine(g);
}

void TextCentred(Game& g, int16_t x, int16_t y, const char* text) {
    g.gfx.Pen = {x, y};
    DrawTextCentred(g, text);
}

// The refusal of a flight: a two-line message over the menu as it was last
// built, and a wait for any key.
void Refuse(Game& g, const char* first) {
    MessagePanel(g);
    g.gfx.DrawColour = 255;
    TextCentred(g, 160, 80, first);
    g.gfx.DrawColour = 255;
    TextCentred(g, 160, 96, "before flying mission.");
    g.gfx.Pen.y = 112;
    PressAnyKey(g);
}

bool AnyPress(const ControlState& c) { return c.Button1 || c.Button2 || c.LeftPresses || c.RightPresses; }

}  // namespace

void MainLoop(Game& g) {
    for (;;) {
        if (g.shell.QuitRequested) Leave(g);
        FlushKeyboard(g);
        g.input.ctl.Button1 = 0;
        g.input.ctl.Button2 = 0;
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
    ControlState& c = g.input.ctl;
    LoadPicture(g, "main.dta");
    for (;;) {
        // The screen is built afresh, also after a declined exit.
        do {
            g.gfx.CurrentAnimation = 0;
            g.gfx.DrawColour = 1;
            ClearScreen(g);
            PresentFrame(g);
            if (DrawScreenFile(g, "main.scn")) break;
            DiskPrompt(g);
        } while (true);
        PresentFrame(g);
        c.Pointer = {160, 140};
        PlaceMouse(g);
        FlushKeyboard(g);
        PresentFrame(g);
        TakeClockSnapshot(g);

        for (;;) {
            WaitFrame(g);
            MenuPass(g);
            Box(g, 60, 10, 260, 28, 255);
            g.shell.MenuChoice = HitTest(g, kMainMenuHotspots, 6);
            g.gfx.DrawColour = 16;
            TextCentred(g, 160, 18, kMainMenuLabels[g.shell.MenuChoice]);
            StepMenuAnimation(g);
            ShowPointer(g);
            DrawPointer(g);
            if (g.shell.QuitRequested) {
                g.shell.MenuChoice = 6;
                ConfirmExit(g);
                if (g.shell.QuitRequested) {
                    c.Button1 = 0;
                    c.Button2 = 0;
                    return g.shell.MenuChoice;
                }
                break;
            }
            PresentFrame(g);
            HidePointer(g);
            if (g.shell.MenuChoice != 0 && AnyPress(c)) {
                c.Button1 = 0;
                c.Button2 = 0;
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
    // Here the flight (RunMission) and then its debriefing (RunDebriefing),
    // which runs also when the player confirmed leaving during the flight.
    orders.OrdersReceived = 0;  // every flight needs new orders
}

void ConfirmExit(Game& g) {
    Box(g, 70, 40, 240, 80, 16);
    g.gfx.DrawColour = 224;
    TextCentred(g, 160, 50, "Exit to DOS");
    g.gfx.DrawColour = 224;
    TextCentred(g, 160, 64, "Are you sure? [y/n]");
    PresentFrame(g);
    for (;;) {
        KeyRead k = ReadKey(g);
        if (!k.taken) {
            g.machine.Idle();
            continue;
        }
        uint8_t folded = k.code & 0xDF;
        if (folded == 'Y') return;
        if (folded == 'N') {
            g.shell.QuitRequested = 0;
            return;
        }
    }
}

void MessagePanel(Game& g) { Box(g, 20, 70, 300, 124, 16); }

void DiskPrompt(Game& g) {
    MessagePanel(g);
    g.gfx.DrawColour = 1;
    g.gfx.Pen = {96, 88};
    DrawText(g, "Put disk in drive");
    g.gfx.Pen.y = 96;
    PressAnyKey(g);
    g.gfx.DrawColour = 1;
    ClearScreen(g);
    PresentFrame(g);
}

void FramedBackground(Game& g) {
    g.gfx.DrawColour = 16;
    ClearScreen(g);
    Box(g, 7, 7, 312, 192, 104);
    Box(g, 4, 4, 6, 195, 232);
    Box(g, 4, 4, 315, 6, 232);
    g.gfx.DrawColour = 128;
    HLine(g, 5, 315, 195);
    HLine(g, 6, 315, 194);
    HLine(g, 7, 315, 193);
    Box(g, 315, 4, 315, 193, 128);
    Box(g, 314, 5, 314, 193, 128);
    Box(g, 313, 6, 313, 193, 128);
}

void BannerBackground(Game& g) {
    FramedBackground(g);
    g.gfx.Pen = {160, 137};
    DrawSprite(g, BankImage(g, kBankMenuArt, 6));
    g.gfx.Pen = {160, 157};
    DrawSprite(g, BankImage(g, kBankMenuArt, 6));
    g.gfx.Pen = {160, 68};
    DrawSprite(g, BankImage(g, kBankMenuArt, 5));
}

}  // namespace sky
