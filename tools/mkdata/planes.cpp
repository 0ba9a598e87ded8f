// The aircraft pictures: the player's biplane, the ordinary enemy biplane and
// the six aces' machines, each a 3D model posed for every picture the flight
// shows and rendered with flat shading and a bold outline.
//
// Picture layout (nose left unless said): 0..7 profiles at the pitch of
// headings 0, 2, 4, 6, 8 (straight up), 30, 28, 26; 8..12 reversal A and
// 13..17 reversal B, one picture per step of the turn; 18..21 rolled views in
// level flight (roll frames 1, 2, 5, 6), 22..27 rolled views climbing at 45
// degrees (frames 1, 2, 3, 5, 6, 7), 28..31 rolled views straight up (frames
// 1, 2, 5, 6); 32 the falling wreck, nose down; 33 the wreck on the ground.
// Roll frame 2 shows the back, frame 6 the belly. The flight mirrors and
// flips these for the other headings and roll frames.
#include "planes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace mk {

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---- paints and markings ----

const Paint kBlack = Shades(0, 1, 4, 2);
const Paint kWhite = Shades(15, 9, 15, 3);
const Paint kRed = Shades(4, 5, 11, 3);
const Paint kBlue = Shades(1, 3, 9, 3);
const Paint kMetal = Shades(7, 4, 14, 4);
const Paint kTyre = Shades(8, 2, 6, 2);
const Paint kHub = Shades(7, 8, 14, 2);
const Paint kStrut = Shades(6, 3, 5, 2);
const Paint kGun = Shades(8, 2, 5, 2);
const Paint kPropRim = Shades(7, 11, 15, 2);
const Paint kPropBlade = Shades(6, 6, 10, 2);
const Paint kSkin = Shades(12, 7, 13, 3);
const Paint kHelmet = Shades(6, 3, 8, 2);
const Paint kGoggles = Shades(11, 6, 12, 2);
const Paint kScarf = Shades(15, 10, 15, 2);
const Paint kSoot = Shades(8, 1, 3, 2);

enum class Mark { None, Roundel, Cross };

// The marking's paint at (du, dv) from its centre, for a marking of radius r.
bool MarkAt(Mark m, double du, double dv, double r, Paint& out) {
    if (m == Mark::Roundel) {
        double d = std::hypot(du, dv);
        if (d > r) return false;
        out = d < 0.36 * r ? kRed : d < 0.7 * r ? kWhite : kBlue;
        return true;
    }
    if (m == Mark::Cross) {
        double a = std::fabs(du), b = std::fabs(dv);
        if (a > r || b > r) return false;
        double w = 0.25 * r;
        if ((a < w && b < 0.8 * r) || (b < w && a < 0.8 * r)) {
            out = kBlack;
            return true;
        }
        if (a < w + 0.22 * r || b < w + 0.22 * r) {
            out = kWhite;
            return true;
        }
    }
    return false;
}

struct Scheme {
    Paint body, belly, wingTop, wingUnder, cowl;
    Mark mark = Mark::Roundel;
    // Extra decoration of the fuselage sides (stripes, checks): paint at a
    // point, or false to leave the body colour.
    std::function<bool(const Vec3&, Paint&)> decor;
    // Rudder decoration, same form.
    std::function<bool(const Vec3&, Paint&)> rudder;
};

// ---- the general aircraft ----

struct WingDef {
    double lead, chord, y, span, thick = 1.5, tip = 2.4;
    double markX = 0, markZ = 0, markR = 0;  // markings on both surfaces at (markX, +-markZ)
    std::string name;
    bool parasol = false;  // carried on struts above the fuselage, no interplane struts
};

struct Design {
    Scheme s;
    std::vector<Section> cowl, body;
    int sides = 8;
    std::vector<WingDef> wings;  // top to bottom
    std::vector<double> strutZ;  // interplane strut stations (each side)
    double tailLead = -14.5, tailChord = 6.5, tailY = 2, tailSpan = 8.5;
    std::vector<std::pair<double, double>> fin;  // (x, y), convex
    double rudderHinge = -19.5;
    double gearX = 9, gearY = -11.8, wheelR = 3.3, wheelZ = 4.2, gearTop = -4.2;
    double propX = 21.8, propR = 8.6;
    Vec3 pilot = {-1.5, 7.2, 0};
    bool gunner = false;
    Vec3 gunnerAt;
    double gunFrom = 4, gunTo = 15.5, gunY = 5.8, gunZ = 0.9;
    Vec3 bodyMark = {-9, 1.3, 2.6};  // x, y and radius of the fuselage marking
    double cockpitX = -1.5;
};

// Interpolated section of a loft at x (for skins that need the shape).
Section SectionAt(const std::vector<Section>& s, double x) {
    if (x >= s.front().x) return s.front();
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (x >= s[i + 1].x) {
            double t = (x - s[i].x) / (s[i + 1].x - s[i].x);
            auto lerp = [t](double a, double b) { return a + (b - a) * t; };
            return {x, lerp(s[i].yc, s[i + 1].yc), lerp(s[i].hh, s[i + 1].hh), lerp(s[i].hw, s[i + 1].hw)};
        }
    return s.back();
}

std::vector<std::pair<double, double>> Planform(double lead, double chord, double span, double tip) {
    double t = std::min(tip, chord / 2), tr = lead - chord;
    return {{lead, -span + t}, {lead - 0.45 * t, -span}, {tr + 0.3 * t, -span}, {tr, -span + 0.7 * t},
            {tr, span - 0.7 * t},  {tr + 0.3 * t, span},   {lead - 0.45 * t, span}, {lead, span - t}};
}

void AddWing(Model& m, const Design& d, const WingDef& w) {
    Part& p = m.Add(w.name);
    Scheme s = d.s;
    Skin skin = [s, w](const Vec3& q) {
        bool top = q.y > w.y + 0.05;
        bool under = q.y < w.y - 0.05;
        Paint out;
        if ((top || under) && w.markR > 0 &&
            (MarkAt(s.mark, q.x - w.markX, q.z - w.markZ, w.markR, out) ||
             MarkAt(s.mark, q.x - w.markX, q.z + w.markZ, w.markR, out)))
            return out;
        return under ? s.wingUnder : s.wingTop;
    };
    Plate(p, Planform(w.lead, w.chord, w.span, w.tip), {0, w.y, 0}, {1, 0, 0}, {0, 0, 1}, w.thick, skin);
}

Skin BodySkin(const Design& d, Paint base, bool marks) {
    Design dd = d;
    return [dd, base, marks](const Vec3& q) {
        Section sec = SectionAt(dd.body, q.x);
        double rel = (q.y - sec.yc) / std::max(0.1, sec.hh);
        // The cockpit opening, dark, on top behind the pilot's head.
        if (rel > 0.75 && q.x < dd.cockpitX + 2.6 && q.x > dd.cockpitX - 3.2 && std::fabs(q.z) < sec.hw * 0.8)
            return Shades(6, 1, 3, 2);
        if (dd.gunner && rel > 0.75 && std::fabs(q.x - dd.gunnerAt.x) < 2.6 && std::fabs(q.z) < sec.hw * 0.8)
            return Shades(6, 1, 3, 2);
        Paint out;
        if (marks && std::fabs(q.z) > sec.hw * 0.45 &&
            MarkAt(dd.s.mark, q.x - dd.bodyMark.x, q.y - dd.bodyMark.y, dd.bodyMark.z, out))
            return out;
        if (dd.s.decor && dd.s.decor(q, out)) return out;
        if (rel < -0.55) return dd.s.belly;
        return base;
    };
}

void AddPilot(Model& m, Vec3 at, bool scarf, const std::string& name) {
    Part& p = m.Add(name);
    Vec3 c = at;
    Skin head = [c](const Vec3& q) {
        if (q.x > c.x + 0.6 && q.y > c.y - 0.2 && q.y < c.y + 0.9) return kGoggles;
        if (q.x > c.x + 0.9 && q.y < c.y - 0.2) return kSkin;
        return kHelmet;
    };
    Ball(p, c, 2.1, 2.2, 2.0, head);
    if (scarf)
        Plate(p, {{-1.2, -1.0}, {-6.8, 0.2}, {-7.4, -1.3}, {-1.4, -2.2}}, {c.x, c.y, 0}, {1, 0, 0}, {0, 1, 0},
              0.8, Solid(kScarf));
}

Model BuildDesign(const Design& d) {
    Model m;
    {
        Part& p = m.Add("cowl");
        Loft(p, d.cowl, d.sides, Solid(d.s.cowl));
    }
    {
        Part& p = m.Add("body");
        Loft(p, d.body, d.sides, BodySkin(d, d.s.body, true));
    }
    for (const WingDef& w : d.wings) AddWing(m, d, w);
    // Struts: cabane from the fuselage to the top wing, interplane between wings.
    {
        Part& p = m.Add("struts", false);
        const WingDef& top = d.wings.front();
        Section front = SectionAt(d.body, top.lead - 0.25 * top.chord);
        Section rear = SectionAt(d.body, top.lead - 0.75 * top.chord);
        double topY = top.y - top.thick / 2;
        if (front.yc + front.hh < topY - 0.5)
            for (double z : {-1.6, 1.6}) {
                AddRod(p, {top.lead - 0.25 * top.chord, front.yc + front.hh - 0.5, z},
                       {top.lead - 0.2 * top.chord, topY, z * 1.6}, kStrut);
                AddRod(p, {top.lead - 0.75 * top.chord, rear.yc + rear.hh - 0.5, z},
                       {top.lead - 0.7 * top.chord, topY, z * 1.6}, kStrut);
            }
        for (size_t i = 0; i + 1 < d.wings.size(); ++i) {
            const WingDef& a = d.wings[i];
            const WingDef& b = d.wings[i + 1];
            for (double z : d.strutZ)
                for (double f : {0.22, 0.72})
                    for (double side : {-1.0, 1.0})
                        AddRod(p, {a.lead - f * a.chord, a.y - a.thick / 2, side * z},
                               {b.lead - f * b.chord, b.y + b.thick / 2, side * z}, kStrut);
        }
    }
    // Tail plane and fin.
    {
        Part& p = m.Add("tailplane");
        Scheme s = d.s;
        double y = d.tailY;
        Plate(p, Planform(d.tailLead, d.tailChord, d.tailSpan, 2.6), {0, d.tailY, 0}, {1, 0, 0}, {0, 0, 1}, 1.0,
              [s, y](const Vec3& q) { return q.y < y - 0.05 ? s.wingUnder : s.wingTop; });
    }
    {
        Part& p = m.Add("fin");
        Scheme s = d.s;
        double hinge = d.rudderHinge;
        Plate(p, d.fin, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1.0, [s, hinge](const Vec3& q) {
            Paint out;
            if (q.x < hinge && s.rudder && s.rudder(q, out)) return out;
            return s.body;
        });
    }
    // Landing gear.
    {
        Part& p = m.Add("gear", false);
        for (double side : {-1.0, 1.0}) {
            AddRod(p, {d.gearX + 3.4, d.gearTop, side * 2.4}, {d.gearX, d.gearY, side * (d.wheelZ - 0.9)}, kStrut);
            AddRod(p, {d.gearX - 3.2, d.gearTop, side * 2.4}, {d.gearX, d.gearY, side * (d.wheelZ - 0.9)}, kStrut);
        }
        AddRod(p, {d.gearX, d.gearY, -d.wheelZ}, {d.gearX, d.gearY, d.wheelZ}, kGun);
        // Tail skid.
        Section tail = SectionAt(d.body, -19);
        AddRod(p, {-18.5, tail.yc - tail.hh, 0}, {-21, tail.yc - tail.hh - 2, 0}, kStrut);
    }
    for (double side : {-1.0, 1.0}) {
        Part& p = m.Add(side < 0 ? "wheelL" : "wheelR");
        double r = d.wheelR;
        Vec3 axle = {d.gearX, d.gearY, 0};
        Cylinder(p, {d.gearX, d.gearY, side * d.wheelZ - 0.75}, {d.gearX, d.gearY, side * d.wheelZ + 0.75}, r, 12,
                 [axle, r](const Vec3& q) { return std::hypot(q.x - axle.x, q.y - axle.y) > 0.6 * r ? kTyre : kHub; });
    }
    // Guns on top of the cowling.
    {
        Part& p = m.Add("guns", false);
        for (double z : {-d.gunZ, d.gunZ}) AddRod(p, {d.gunFrom, d.gunY, z}, {d.gunTo, d.gunY - 0.4, z}, kGun);
    }
    AddPilot(m, d.pilot, true, "pilot");
    if (d.gunner) AddPilot(m, d.gunnerAt, false, "gunner");
    // The spinning propeller: a pale rim with two blurred blades, the rest seen through.
    {
        Part& p = m.Add("prop", false);
        double r = d.propR;
        Vec3 c = {d.propX, 0.3, 0};
        Cylinder(p, {d.propX - 0.5, 0.3, 0}, {d.propX + 0.5, 0.3, 0}, r, 16, [c, r](const Vec3& q) {
            double dy = q.y - c.y, dz = q.z - c.z, rr = std::hypot(dy, dz);
            if (rr > r - 1.0) return kPropRim;
            if (rr < 1.3) return kMetal;
            // two blades across the disc
            double along = dy * 0.34 + dz * 0.94, across = -dy * 0.94 + dz * 0.34;
            (void)along;
            if (std::fabs(across) < 0.8) return kPropBlade;
            return Paint::Hole();
        });
    }
    return m;
}

// ---- the aircraft types ----

Design PlayerDesign() {
    Design d;
    d.s.body = Shades(6, 7, 14, 4);
    d.s.belly = Shades(14, 9, 15, 3);
    d.s.wingTop = Shades(6, 8, 14, 3);
    d.s.wingUnder = Shades(14, 9, 15, 3);
    d.s.cowl = kMetal;
    d.s.mark = Mark::Roundel;
    d.s.rudder = [](const Vec3& q, Paint& out) {
        out = q.x > -20.6 ? kBlue : q.x > -21.7 ? kWhite : kRed;
        return true;
    };
    d.cowl = {{21.0, 0.3, 3.2, 3.2}, {20.0, 0.3, 4.6, 4.6}, {16.0, 0.3, 4.9, 4.9}};
    d.body = {{16.0, 0.3, 4.9, 4.3}, {9.0, 0.6, 5.0, 4.2}, {1.0, 0.9, 4.7, 3.9},
              {-8.0, 1.3, 3.6, 3.0}, {-16.0, 1.7, 2.4, 2.0}, {-21.5, 2.0, 1.0, 0.8}};
    d.wings = {{11.0, 8.0, 9.8, 21.0, 1.6, 2.5, 7.0, 15.0, 3.3, "upper"},
               {8.5, 7.5, -4.4, 19.0, 1.5, 2.5, 4.8, 14.0, 3.1, "lower"}};
    d.strutZ = {15.0};
    d.fin = {{-14.5, 3.4}, {-18.3, 8.8}, {-20.8, 9.6}, {-22.6, 7.8}, {-22.6, 1.2}, {-19.5, 1.6}};
    return d;
}

Design DesignOf(Aircraft t) {
    switch (t) {
        default: return PlayerDesign();
    }
}

double ScaleOf(Aircraft t) {
    switch (t) {
        default: return 0.93;
    }
}

// ---- poses ----

struct Pose {
    double pitch, roll, turn;
};

Pose PoseOf(int n) {
    static const double kProfilePitch[8] = {0, 22.5, 45, 67.5, 90, -22.5, -45, -67.5};
    if (n < 8) return {kProfilePitch[n], 0, 0};
    if (n < 18) {
        // A flat turn round in five steps: reversal A swings the nose away
        // from the viewer banking its belly towards us, reversal B swings it
        // towards the viewer showing its back.
        int step = (n - 8) % 5 + 1;
        double dir = n < 13 ? -1 : 1;
        double turn = 30.0 * step;
        return {0, dir * 55 * std::sin(turn * kPi / 180), dir * turn};
    }
    static const Pose kRolled[14] = {{0, 45, 0},    {0, 90, 0},    {0, 225, 0},   {0, 270, 0},  {45, 45, 0},
                                     {45, 90, 0},   {45, 135, 0},  {45, 225, 0},  {45, 270, 0}, {45, 315, 0},
                                     {90, 45, 0},   {90, 90, 0},   {90, 225, 0},  {90, 270, 0}};
    return kRolled[n - 18];
}

}  // namespace

Model BuildAircraft(Aircraft type, int shed) {
    (void)shed;
    return BuildDesign(DesignOf(type));
}

Canvas AircraftPicture(Aircraft type, const Model& model, int n) {
    Pose p = PoseOf(std::min(n, 31));
    return Render(model, AircraftView(p.pitch, p.roll, p.turn, ScaleOf(type)));
}

std::vector<Canvas> AircraftPictures(Aircraft type) {
    Model m = BuildAircraft(type);
    std::vector<Canvas> out;
    for (int n = 0; n < kPlanePictures; ++n) out.push_back(AircraftPicture(type, m, n));
    return out;
}

Canvas ShedPiece(int, int) { return Blank(); }

}  // namespace mk
