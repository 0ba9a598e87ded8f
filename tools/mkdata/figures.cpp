// The little people of the front, all drawn by one jointed figure: soldiers
// of both sides in their poses, drivers, loaders, gunners, the balloon
// observer, the falling man and the parachutist.
#include <cmath>

#include "world_paint.h"
#include "world_art.h"

namespace mk {

namespace {

struct P2 {
    double x, y;
};

// Angles are measured from the downward axis, so the sine gives x and the cosine gives y. Step({0,
// 0}, 180, 4.2) lands at (0, -4.2), straight up, because y grows downwards.
P2 Step(P2 from, double angleDeg, double len) {
    double a = angleDeg * kPi / 180;
    // 0 points straight down, positive turns towards the way the figure faces.
    return {from.x + std::sin(a) * len, from.y + std::cos(a) * len};
}

}  // namespace

Figure EnemyDress() {
    Figure f;
    f.tunic = Col(kCyan, 6);
    f.trousers = Col(kCyan, 5);
    f.skin = Col(kPink, 10);
    f.boots = Col(kBrown, 2);
    f.hatColour = Col(kDark, 10);
    f.hat = Hat::kStahlhelm;
    return f;
}

Figure OwnDress() {
    Figure f;
    f.tunic = Col(kBrown, 10);
    f.trousers = Col(kBrown, 9);
    f.skin = Col(kPink, 10);
    f.boots = Col(kBrown, 2);
    f.hatColour = Col(kGreen, 7);
    f.hat = Hat::kBrodie;
    return f;
}

Figure AirmanDress() {
    Figure f;
    f.tunic = Col(kBrown, 7);
    f.trousers = Col(kBrown, 5);
    f.skin = Col(kPink, 10);
    f.boots = Col(kDark, 3);
    f.hatColour = Col(kBrown, 4);
    f.hat = Hat::kFlying;
    return f;
}

// Works out the joints around the hip, then paints from the far side to the near one: far leg and
// arm, torso, near leg, head and hat, near arm, item. Later parts cover earlier ones, so the order
// decides the overlaps.
Canvas DrawFigure(const Figure& f) {
    Canvas c(f.w, f.h);
    double s = f.scale;
    // Joints in figure space: x forward, y down, hip at the origin.
    P2 hip = {0, 0};
    // Cartoon proportions: a big head, a stout body, short legs.
    P2 neck = Step(hip, 180 + f.lean, 4.2 * s);
    // The head follows only 0.8 of the lean: with lean 10 the torso points to 190 degrees and the
    // head to 188.
    P2 head = Step(neck, 180 + f.lean * 0.8, 2.3 * s);
    P2 sh = Step(hip, 180 + f.lean, 3.6 * s);
    // Only the arms and legs use r; the torso, head, feet and line widths keep to s, so reach
    // changes the limbs without changing the build.
    double r = s * f.reach;
    // Each angle is absolute, not relative to the limb before it. Changing farThigh moves the knee
    // and carries the foot along, but the shin keeps its own direction; a straight leg needs equal
    // thigh and shin angles.
    P2 fk = Step(hip, f.farThigh, 2.5 * r), ff = Step(fk, f.farShin, 2.4 * r);
    P2 nk = Step(hip, f.nearThigh, 2.5 * r), nf = Step(nk, f.nearShin, 2.4 * r);
    P2 fe = Step(sh, f.farUpper, 2.1 * r), fh = Step(fe, f.farFore, 2.1 * r);
    P2 ne = Step(sh, f.nearUpper, 2.1 * r), nh = Step(ne, f.nearFore, 2.1 * r);
    double ca = std::cos(f.turn * kPi / 180), sa = std::sin(f.turn * kPi / 180);
    // Turns about the hip first and mirrors afterwards, so one set of angles serves both facings.
    // With turn 90 a point at (0, -4) goes to (4, 0), forwards; facing left it becomes (-4, 0),
    // which is forwards again.
    auto at = [&](P2 p) -> std::pair<double, double> {
        double x = p.x * ca - p.y * sa, y = p.x * sa + p.y * ca;
        if (!f.facingRight) x = -x;
        return {f.hipX + x, f.hipY + y};
    };
    // The disc rounds only the end at b; the end at a is left to the part it joins. Passing the
    // same point twice, as for the far hand, leaves a disc there.
    auto limb = [&](Canvas& l, P2 a, P2 b, double w, uint8_t col) {
        auto [x1, y1] = at(a);
        auto [x2, y2] = at(b);
        l.ThickLine(x1, y1, x2, y2, w, col);
        l.Circle(x2, y2, w / 2, col);
    };
    double lw = 2.2 * s;
    Canvas body(f.w, f.h);
    // Far limbs in shadow.
    limb(body, hip, fk, lw, Shade(f.trousers, -3));
    limb(body, fk, ff, lw, Shade(f.trousers, -3));
    // Adding 90 to the shin's angle sets the foot square to it with the toes forward: a shin at 0
    // gives a level foot.
    limb(body, ff, Step(ff, f.farShin + 90, 1.2 * s), lw * 0.9, f.boots);
    limb(body, sh, fe, lw, Shade(f.tunic, -3));
    limb(body, fe, fh, lw, Shade(f.tunic, -3));
    limb(body, fh, fh, lw * 0.9, Shade(f.skin, -3));
    // Torso and near leg.
    limb(body, hip, sh, 4.6 * s, f.tunic);
    limb(body, hip, nk, lw, f.trousers);
    limb(body, nk, nf, lw, f.trousers);
    limb(body, nf, Step(nf, f.nearShin + 90, 1.3 * s), lw * 0.9, f.boots);
    // Head.
    auto [hx, hy] = at(head);
    body.Circle(hx, hy, 2.5 * s, f.skin);
    // Headgear.
    double dir = f.facingRight ? 1 : -1;
    switch (f.hat) {
        case Hat::kStahlhelm:
            body.Ellipse(hx, hy - 0.9 * s, 2.4 * s, 1.7 * s, f.hatColour);
            body.Rect(int(hx - 2.6 * s), int(hy - 0.2 * s), int(hx + 2.6 * s), int(hy + 0.3 * s), f.hatColour);
            break;
        case Hat::kBrodie:
            body.Ellipse(hx, hy - 1.1 * s, 1.8 * s, 1.3 * s, f.hatColour);
            body.Rect(int(hx - 3.0 * s), int(hy - 0.9 * s), int(hx + 3.0 * s), int(hy - 0.5 * s), f.hatColour);
            break;
        case Hat::kCap:
            body.Ellipse(hx, hy - 1.2 * s, 2.1 * s, 1.2 * s, f.hatColour);
            body.Rect(int(hx + dir * 0.5 * s), int(hy - 0.6 * s), int(hx + dir * 3 * s), int(hy - 0.4 * s),
                      Shade(f.hatColour, -3));
            break;
        case Hat::kFlying:
            body.Ellipse(hx - dir * 0.2, hy - 0.4 * s, 2.3 * s, 2.1 * s, f.hatColour);
            break;
        case Hat::kNone:
            break;
    }
    // Near arm last, over the torso.
    limb(body, sh, ne, lw, Shade(f.tunic, 2));
    limb(body, ne, nh, lw, Shade(f.tunic, 2));
    auto [nhx, nhy] = at(nh);
    body.Circle(nhx, nhy, lw * 0.5, f.skin);
    // What the hand holds.
    auto [nex, ney] = at(ne);
    // The direction from elbow to hand, along which the rifle, grenade and shovels are laid. The
    // floor of 0.1 prevents a division by zero when both joints coincide, as with a reach of 0.
    double ux = nhx - nex, uy = nhy - ney, ul = std::max(0.1, std::hypot(ux, uy));
    ux /= ul, uy /= ul;
    switch (f.item) {
        case Item::kRifle:
            body.ThickLine(nhx - ux * 3 * s, nhy - uy * 3 * s, nhx + ux * 5 * s, nhy + uy * 5 * s, 1.3,
                           Col(kBrown, 6));
            body.ThickLine(nhx + ux * 2 * s, nhy + uy * 2 * s, nhx + ux * 6.5 * s, nhy + uy * 6.5 * s, 1.0,
                           Col(kDark, 6));
            break;
        case Item::kGrenade:
            body.ThickLine(nhx, nhy, nhx + ux * 2.5 * s, nhy + uy * 2.5 * s, 1.1, Col(kBrown, 9));
            body.Circle(nhx + ux * 3 * s, nhy + uy * 3 * s, 1.2 * s, Col(kDark, 7));
            break;
        case Item::kShell:
            body.ThickLine(nhx - 2 * s, nhy + 0.5, nhx + 3 * s * dir, nhy - 1.5 * s, 2.4 * s, Col(kOrange, 7));
            break;
        case Item::kMug:
            body.Rect(int(nhx - 1), int(nhy - 2), int(nhx + 1), int(nhy), 255);
            break;
        case Item::kBinoculars:
            body.Rect(int(hx + dir * 1.5 * s), int(hy - 0.6 * s), int(hx + dir * 3.2 * s), int(hy + 0.6 * s),
                      Col(kDark, 5));
            break;
        case Item::kShovel:
        case Item::kCoalShovel: {
            // The shaft runs back past the hand, the blade at the far end.
            double bx = nhx + ux * 5 * s, by = nhy + uy * 5 * s;
            body.ThickLine(nhx - ux * 3 * s, nhy - uy * 3 * s, bx, by, 1.0, Col(kBrown, 8));
            // (-uy, ux) is the shaft's direction turned a quarter, so these offsets give the blade
            // its width: 3.2 pixels at the shaft, 2.6 at the tip. Its length grows with s, its
            // width does not.
            body.Polygon({{bx - uy * 1.6, by + ux * 1.6},
                          {bx + ux * 3 * s - uy * 1.3, by + uy * 3 * s + ux * 1.3},
                          {bx + ux * 3 * s + uy * 1.3, by + uy * 3 * s - ux * 1.3},
                          {bx + uy * 1.6, by - ux * 1.6}},
                         Col(kDark, 9));
            if (f.item == Item::kCoalShovel)
                body.Ellipse(bx + ux * 1.5 * s, by + uy * 1.5 * s - 1.2, 2.0, 1.4, Col(kDark, 3));
            break;
        }
        case Item::kNone:
            break;
    }
    Lay(c, body);
    // Face: an eye, and a nose that gives the profile.
    int ex = int(std::floor(hx + dir * 0.9 * s + 0.5)), ey = int(std::floor(hy + 0.1 * s));
    c.Set(ex, ey, kInk);
    if (f.eyesShut) c.Set(ex - int(dir), ey, kInk);
    if (f.moustache) c.Set(int(std::floor(hx + dir * 1.4 * s + 0.5)), int(std::floor(hy + 1.2 * s)), Col(kBrown, 3));
    return c;
}

}  // namespace mk
