// Drawing helpers shared by the front pictures: big cartoon lettering and the
// side view of a cartoon biplane.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "paint.h"

namespace mk {

// How a line of big lettering looks. Sizes are in pixels.
struct LetterStyle {
    double height = 30;        // cap height of the letters' centre lines
    double stroke = 7;         // stroke width
    double gap = 2;            // space between letters
    double arch = 0;           // the baseline bows upwards by this much in the middle
    double tilt = 0;           // letters lean alternately by this angle (radians)
    double bob = 0;            // and bob up and down alternately by this much
    std::vector<uint8_t> fills = {228};  // fill colours, one per letter in turn
    int shadeRange = 4;        // the fill runs from fill + shadeRange at the top down to fill
    uint8_t outline = 1;       // edge colour (0 for none)
    int depth = 0;             // depth of the extrusion down and to the right
    uint8_t extrude = 64;      // its colour
    bool shine = true;         // a light edge along the top left of each stroke
};

// The text (capitals, space and the apostrophe "`") in cartoon lettering,
// trimmed to its pixels.
Canvas Lettering(const std::string& text, const LetterStyle& style);

// Colours of a biplane.
struct PlaneLook {
    uint8_t body = 216, bodyDark = 212;  // fuselage
    uint8_t wing = 120, wingDark = 116;  // wings and tail
    uint8_t trim = 72;                   // the cowling and wheel discs
    bool roundels = true;                // roundels and a striped rudder
    bool pilot = true;
    bool propMoving = true;
    uint8_t scarf = 74;
};

// A side view of a cartoon biplane, nose to the left, its nose tip at (x, y)
// of the canvas; s = 1 draws it 50 pixels long. Mirror the canvas for a
// plane that faces right.
void DrawBiplane(Canvas& c, double x, double y, double s, const PlaneLook& look, double sy = 0);

// The frames of a small animation that plays over a screen at (cx, cy): each
// frame is the background (the screen without the animated object) with pose
// k drawn on it, cut to the smallest box centred on (cx, cy) (as DrawSprite
// places it) that holds every pixel where some frame differs from the screen.
// Pixels that no frame changes are left transparent, so the frames cost
// little and still wipe out one another.
std::vector<Canvas> AnimationFrames(const Canvas& background, const Canvas& screen, int cx, int cy, int count,
                                    const std::function<void(Canvas&, int)>& pose);

// The bare striped wallpaper of headquarters (pilotpic.scn), the whole
// screen, before the portraits, the map and the desk go up.
Canvas HeadquartersWall();

// The bugler of the hall of fame (main.dta images 75..80), cut from the
// fame.scn screen they play on at (55, 14).
std::vector<Canvas> FameBuglerFrames();

}  // namespace mk
