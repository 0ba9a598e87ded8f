// The side view: the shaded sky, the far scenery at half speed, the ground
// bands and the world objects.
#include <algorithm>

#include "flight/flight.h"
#include "gfx/gfx.h"

namespace sky {

namespace {

// x and y are the piece's centre, as the culling in DrawBackdrop shows; x is on the half-speed
// scale, not in world units.
struct BackdropPiece {
    uint16_t bank;
    uint8_t image;
    int16_t x, y;
    uint16_t width, height;
};

// The far scenery: scenes of two strips each along the horizon (the ruins in
// the middle, behind the front), then small distant clouds.
constexpr uint8_t kTreeLine = 0, kTown = 2, kRuins = 4, kVillage = 6;
// Each entry is the image number of a scene's left strip, and the next image is its right strip.
// MakeBackdrop needs 21 entries for 42 strips.
constexpr uint8_t kScenes[21] = {kVillage, kTreeLine, kTown,     kTreeLine, kVillage, kTreeLine, kTown,
                                 kTreeLine, kRuins,   kTreeLine, kRuins,    kRuins,   kTreeLine, kRuins,
                                 kVillage,  kTreeLine, kTown,    kTreeLine, kVillage, kTown,     kTreeLine};

constexpr std::array<BackdropPiece, 64> MakeBackdrop() {
    std::array<BackdropPiece, 64> t{};
    for (int k = 0; k < 42; ++k) {
        const uint8_t scene = kScenes[k / 2];
        const int16_t y = scene == kTown ? 159 : scene == kRuins ? 166 : scene == kVillage ? 168 : 169;
        const uint16_t h = scene == kTown ? 42 : scene == kRuins ? 33 : scene == kVillage ? 25 : 22;
        // Two strips of one scene stand 160 apart: k = 4 gives kTown's image 2 at x -2720, and k =
        // 5 gives image 3 at x -2560.
        t[size_t(k)] = {kBankBackdrop, uint8_t(scene + k % 2), int16_t(-3360 + 160 * k), y, 320, h};
    }
    constexpr uint16_t cw[4] = {48, 48, 64, 80}, ch[4] = {20, 14, 14, 18};
    constexpr int16_t cy[22] = {-300, -560, -180, -440, -680, -250, -520, -110, -390, -620, -210,
                                -480, -330, -660, -150, -410, -580, -270, -500, -130, -360, -640};
    for (int k = 0; k < 22; ++k)
        t[size_t(42 + k)] = {kBankSky, uint8_t(9 + k % 4), int16_t(-1910 + (3430 * k) / 21), cy[k], cw[k % 4], ch[k % 4]};
    return t;
}

constexpr std::array<BackdropPiece, 64> kBackdropTable = MakeBackdrop();

void Line(Game& g, int row) {
    g.gfx.BoxRect.x1 = 0;
    g.gfx.BoxRect.x2 = 319;
    g.gfx.Pen.y = int16_t(row);
    DrawHLine(g);
}

}  // namespace

// World y grows downward. Once the player climbs above 70, the view follows and keeps him on row
// 70: with PlayerY 20, world y 100 lands on row 150. At exactly 70 both branches agree.
int16_t ViewY(const Game& g, int16_t worldY) {
    const int16_t playerY = g.flight.PlayerY;
    return playerY < 70 ? int16_t(worldY - playerY + 70) : worldY;
}

int16_t CameraX(const Game& g) { return std::clamp<int16_t>(g.flight.ScrollX, -6036, 5716); }

void DrawSky(Game& g) {
    GfxState& d = g.gfx;
    d.BoxRect = {0, 0, 319, 199};
    d.DrawColour = 144;
    if (d.VideoMode == kModeEga) {
        FillBox(g);
        return;
    }
    if (!g.input.SkyShadingSwitch) {
        d.BackBuffer.fill(144);
        return;
    }
    // These values suit a player at height 70 or lower down. As he climbs, both move down by the
    // same amount as the ground in DrawGround: at PlayerY 60 the sky fills rows 0 to 188 and the
    // ground starts at 189.
    int rows = 179, band = 119;
    const int16_t playerY = g.flight.PlayerY;
    if (playerY <= 70) {
        rows += 70 - playerY;
        band += 70 - playerY;
        rows = std::min(rows, 200);
    }
    // Colour 144 down to the band, then one palette step every four rows.
    for (int row = 0; row < rows; ++row) {
        Line(g, row);
        // The steps are counted back from the last sky row. At PlayerY 70 the first follows row
        // 120 and the last follows row 176, ending on colour 159.
        if (row + 1 >= band && (rows - row) % 4 == 3) d.DrawColour = uint8_t(d.DrawColour + 1);
    }
}

void DrawGround(Game& g) {
    GfxState& d = g.gfx;
    const int16_t playerY = g.flight.PlayerY;
    int first = 179;
    if (playerY <= 70) {
        if (playerY <= 50) return;
        first = 179 + 70 - playerY;
    }
    d.DrawColour = 111;
    for (int row = first; row <= 199; ++row) {
        Line(g, row);
        // The colour falls from 111 and then holds at 96; with the first ground row at 179, that
        // happens on row 194.
        if (d.DrawColour >= 97) d.DrawColour = uint8_t(d.DrawColour - 1);
    }
}

void DrawBackdrop(Game& g) {
    if (!g.input.BackdropSwitch) return;
    const FlightState& f = g.flight;
    for (const BackdropPiece& piece : kBackdropTable) {
        int penY = piece.y;
        if (f.PlayerY < 70) {
            penY = piece.y - f.PlayerY + 70;
            if (penY - piece.height / 2 > 199) continue;
        }
        if (penY + piece.height / 2 < 0) continue;
        int penX = piece.x - (f.ScrollX >> 1);
        // Beyond either end of the map the scenery offset stays fixed. 3018 and 2858 are half of
        // the camera limits 6036 and 5716, so all four must change together.
        if (f.ScrollX < -6036) penX = piece.x + 3018;
        if (penX + piece.width / 2 < 0) continue;
        if (f.ScrollX > 5716) penX = piece.x - 2858;
        if (penX - piece.width / 2 > 319) continue;
        g.gfx.Pen = {int16_t(penX), int16_t(penY)};
        DrawSprite(g, BankImage(g, piece.bank, piece.image));
    }
}

void DrawWorldObjects(Game& g) {
    FlightState& f = g.flight;
    for (int i = 0; i < kWorldObjectCount; ++i) {
        const WorldObject& o = f.World[size_t(i)];
        if (o.HitPoints == 0) continue;
        // This comes before the culling, so live objects with a contact kind are tested even when
        // they are off the screen.
        if (o.ContactKind != 0) ContactTest(g, i);
        int penY = o.Y;
        if (f.PlayerY < 70) {
            penY = o.Y - f.PlayerY + 70;
            if (penY - o.Height / 2 > 199) continue;
        }
        if (penY + o.Height / 2 < 0) continue;
        int penX = o.X - f.ScrollX;
        if (f.ScrollX < -6036) penX = o.X + 6036;
        if (penX + o.Width / 2 < -80) continue;
        if (f.ScrollX > 5716) penX = o.X - 5716;
        if (penX - o.Width / 2 > 319) continue;
        g.gfx.Pen = {int16_t(penX), int16_t(penY)};
        DrawSprite(g, o.Picture);
    }
}

}  // namespace sky
