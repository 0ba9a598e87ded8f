// The strip across the top of the flight: bombs on board, the damage bar and
// the mission score, or the alert while a raider crosses the front.
#include <algorithm>
#include <cstdlib>

#include "flight/flight.h"
#include "gfx/gfx.h"

namespace sky {

namespace {

// MenuArtBank pictures of the status bar (MenuArtTable entries 0..2).
constexpr int kBarLeft = 1, kBarRight = 2, kBombIcon = 3;

void Sprite(Game& g, int image, int16_t x, int16_t y) {
    g.gfx.Pen = {x, y};
    DrawSprite(g, BankImage(g, kBankMenuArt, image));
}

bool RaiderOverFront(const FlightState& f, int object, int16_t lastX) {
    return f.World[size_t(object)].HitPoints > 0 && lastX >= -100 && lastX <= 100;
}

}  // namespace

void FormatScore(int16_t value, char out[6]) {
    out[0] = value < 0 ? '-' : ' ';
    int magnitude = std::min(9999, std::abs(int(value)));
    for (int i = 4; i >= 1; --i) {
        out[i] = char('0' + magnitude % 10);
        magnitude /= 10;
    }
    out[5] = 0;
}

void DrawStatusBar(Game& g) {
    FlightState& f = g.flight;
    GfxState& d = g.gfx;
    if (RaiderOverFront(f, kObjZeppelin, f.ZeppelinLastX) || RaiderOverFront(f, kObjBomber, f.BomberLastX)) {
        d.BoxRect = {0, 0, 319, 20};
        d.DrawColour = 16;
        FillBox(g);
        d.DrawColour = 224;
        d.Pen = {160, 10};
        DrawTextCentred(g, "Enemy aircraft spotted!");
        return;
    }
    if (!g.input.StatusBarSwitch) return;
    Sprite(g, kBarLeft, 80, 10);
    Sprite(g, kBarRight, 240, 10);
    for (int k = 0; k < f.Bombs && k < 32; ++k) Sprite(g, kBombIcon, int16_t(19 + 10 * k), 9);
    // The damage bar grows to the right as the aircraft is damaged.
    d.BoxRect = {135, 8, int16_t(186 - std::clamp<int>(f.Health, 0, 51)), 14};
    d.DrawColour = 64;
    FillBox(g);
    f.outcome.MissionScore = std::clamp<int16_t>(f.outcome.MissionScore, -9999, 9999);
    char text[6];
    FormatScore(f.outcome.MissionScore, text);
    d.DrawColour = 1;
    d.Pen = {250, 10};
    DrawText(g, text);
}

}  // namespace sky
