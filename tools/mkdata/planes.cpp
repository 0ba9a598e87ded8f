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
    // Extra decoration of the fuselage (stripes, checks, patches): its paint
    // at a point, or false to leave the body colour.
    std::function<bool(const Vec3&, Paint&)> decor;
    // The rudder's paint behind the hinge, same form.
    std::function<bool(const Vec3&, Paint&)> rudder;
    // Decoration of the tail plane, same form.
    std::function<bool(const Vec3&, Paint&)> tail;
};

// ---- the general aircraft ----

struct WingDef {
    double lead, chord, y, span, thick = 1.5, tip = 2.4;
    double markX = 0, markZ = 0, markR = 0;  // markings on both surfaces at (markX, +-markZ)
};

enum class Nose { Flat, Rotary, Spinner };

struct Design {
    Scheme s;
    std::vector<Section> cowl, body;
    Nose nose = Nose::Flat;
    int sides = 8;
    std::vector<WingDef> wings;  // top to bottom
    std::vector<double> strutZ;  // interplane strut stations (each side)
    double tailLead = -14.5, tailChord = 6.5, tailY = 2, tailSpan = 8.5;
    std::vector<std::pair<double, double>> fin;  // (x, y), convex
    double rudderHinge = -19.5;
    double gearX = 9, gearY = -11.8, wheelR = 3.3, wheelZ = 4.2, gearTop = -4.2;
    bool axleWing = false;
    double propX = 21.8, propR = 8.6;
    Vec3 pilot = {-1.5, 7.2, 0};
    bool gunner = false;
    Vec3 gunnerAt;
    double gunFrom = 5, gunTo = 15.5, gunY = 5.9, gunZ = 0.9;
    Vec3 bodyMark = {-9, 1.3, 2.6};  // x, y and radius of the fuselage marking
    double cockpitX = -1.5;
    bool exhaust = false;  // a big exhaust horn on the near side
    std::vector<std::pair<Vec3, Vec3>> wires;  // bracing (a monoplane's pylon)
    double scale = 0.93;
    double bank = 50;  // the bank in the middle of a reversal
    // How far the middle of a reversal tips the aircraft towards the viewer:
    // seen end-on the wings would be mere lines.
    double reversalTilt = 28;
    RenderStyle style;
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

void AddWing(Model& m, const Design& d, const WingDef& w, const std::string& name) {
    Part& p = m.Add(name);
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

Skin BodySkin(const Design& d) {
    Design dd = d;
    return [dd](const Vec3& q) {
        Section sec = SectionAt(dd.body, q.x);
        double rel = (q.y - sec.yc) / std::max(0.1, sec.hh);
        bool open = std::fabs(q.z) < sec.hw * 0.8 && rel > 0.75;
        // The cockpits, dark openings on top.
        if (open && q.x < dd.cockpitX + 2.6 && q.x > dd.cockpitX - 3.2) return Shades(6, 1, 3, 2);
        if (open && dd.gunner && std::fabs(q.x - dd.gunnerAt.x) < 2.6) return Shades(6, 1, 3, 2);
        Paint out;
        if (std::fabs(q.z) > sec.hw * 0.45 &&
            MarkAt(dd.s.mark, q.x - dd.bodyMark.x, q.y - dd.bodyMark.y, dd.bodyMark.z, out))
            return out;
        if (dd.s.decor && dd.s.decor(q, out)) return out;
        if (rel < -0.55) return dd.s.belly;
        return dd.s.body;
    };
}

void AddPilot(Model& m, Vec3 c, bool scarf, const std::string& name) {
    Part& p = m.Add(name);
    Skin head = [c](const Vec3& q) {
        if (q.x > c.x + 0.5 && q.y > c.y - 0.1 && q.y < c.y + 1.0) return kGoggles;
        if (q.x > c.x + 0.8 && q.y <= c.y - 0.1) return kSkin;
        return kHelmet;
    };
    Ball(p, c, 2.4, 2.5, 2.2, head);
    if (scarf)
        Plate(p, {{-1.6, -1.3}, {-7.8, 0.4}, {-8.6, -1.4}, {-1.8, -2.6}}, {c.x, c.y, 0}, {1, 0, 0}, {0, 1, 0},
              1.0, Solid(kScarf));
}

// Adds the rods between two wings at the given stations, on one side (-1 near,
// +1 far).
void InterplaneStruts(Part& p, const Design& d, double side) {
    for (size_t i = 0; i + 1 < d.wings.size(); ++i) {
        const WingDef& a = d.wings[i];
        const WingDef& b = d.wings[i + 1];
        for (double z : d.strutZ)
            for (double f : {0.22, 0.72})
                AddRod(p, {a.lead - f * a.chord, a.y - a.thick / 2, side * z},
                       {b.lead - f * b.chord, b.y + b.thick / 2, side * z}, kStrut);
    }
}

Model BuildDesign(const Design& d) {
    Model m;
    {
        Part& p = m.Add("engine");
        const Section& back = d.cowl.back();
        double r = std::min(back.hh, back.hw) * 0.8;
        Cylinder(p, {back.x - 0.5, back.yc, 0}, {d.cowl.front().x - 0.8, back.yc, 0}, r, 14, [](const Vec3& q) {
            double a = std::atan2(q.y, q.z);
            return std::fmod(a + 2 * kPi, 2 * kPi / 7) < 0.45 ? kMetal : kGun;
        });
    }
    {
        Part& p = m.Add("cowl");
        Nose nose = d.nose;
        Section front = d.cowl.front();
        Paint cowl = d.s.cowl;
        Loft(p, d.cowl, d.sides, [nose, front, cowl](const Vec3& q) {
            if (nose == Nose::Rotary && q.x > front.x - 0.05 && std::hypot(q.y - front.yc, q.z) < front.hh * 0.75)
                return Shades(8, 1, 3, 2);
            return cowl;
        });
    }
    {
        // The fuselage in two pieces so that a wreck can break it.
        const double cut = -7;
        Section mid = SectionAt(d.body, cut);
        std::vector<Section> front, rear = {mid};
        for (const Section& s : d.body) (s.x > cut ? front : rear).push_back(s);
        front.push_back(mid);
        std::sort(rear.begin() + 1, rear.end(), [](const Section& a, const Section& b) { return a.x > b.x; });
        Loft(m.Add("body"), front, d.sides, BodySkin(d));
        Loft(m.Add("bodyRear"), rear, d.sides, BodySkin(d));
    }
    for (size_t i = 0; i < d.wings.size(); ++i) AddWing(m, d, d.wings[i], "wing" + std::to_string(i));
    {
        // Cabane struts from the fuselage to the top wing, and the far side's
        // interplane struts.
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
        InterplaneStruts(p, d, 1);
        for (auto& [a, b] : d.wires) AddRod(p, a, b, kGun);
    }
    InterplaneStruts(m.Add("strutsNear", false), d, -1);
    {
        Part& p = m.Add("tailplane");
        Scheme s = d.s;
        double y = d.tailY;
        Plate(p, Planform(d.tailLead, d.tailChord, d.tailSpan, 2.6), {0, d.tailY, 0}, {1, 0, 0}, {0, 0, 1}, 1.0,
              [s, y](const Vec3& q) {
                  Paint out;
                  if (s.tail && s.tail(q, out)) return out;
                  return q.y < y - 0.05 ? s.wingUnder : s.wingTop;
              });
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
    {
        Part& p = m.Add("gear", false);
        for (double side : {-1.0, 1.0}) {
            AddRod(p, {d.gearX + 3.4, d.gearTop, side * 2.4}, {d.gearX, d.gearY, side * (d.wheelZ - 0.9)}, kStrut);
            AddRod(p, {d.gearX - 3.2, d.gearTop, side * 2.4}, {d.gearX, d.gearY, side * (d.wheelZ - 0.9)}, kStrut);
        }
        AddRod(p, {d.gearX, d.gearY, -d.wheelZ}, {d.gearX, d.gearY, d.wheelZ}, kGun);
        Section tail = SectionAt(d.body, -18.5);
        AddRod(p, {-18, tail.yc - tail.hh + 0.3, 0}, {-20.5, tail.yc - tail.hh - 1.8, 0}, kStrut);
        if (d.axleWing) {
            Scheme s = d.s;
            Plate(p, Planform(d.gearX + 1.8, 3.6, d.wheelZ - 0.8, 1), {0, d.gearY, 0}, {1, 0, 0}, {0, 0, 1}, 1.0,
                  Solid(s.wingTop));
        }
    }
    for (double side : {-1.0, 1.0}) {
        Part& p = m.Add(side < 0 ? "wheelL" : "wheelR");
        double r = d.wheelR;
        Vec3 axle = {d.gearX, d.gearY, 0};
        Cylinder(p, {d.gearX, d.gearY, side * d.wheelZ - 0.75}, {d.gearX, d.gearY, side * d.wheelZ + 0.75}, r, 12,
                 [axle, r](const Vec3& q) { return std::hypot(q.x - axle.x, q.y - axle.y) > 0.6 * r ? kTyre : kHub; });
    }
    {
        // Machine guns on top of the nose: breech blocks and barrels.
        Part& p = m.Add("guns", false);
        for (double z : {-d.gunZ, d.gunZ}) {
            Box(p, {d.gunFrom, d.gunY - 0.6, z - 0.5}, {d.gunFrom + 4.5, d.gunY + 0.6, z + 0.5}, Solid(kGun));
            AddRod(p, {d.gunFrom + 4.5, d.gunY, z}, {d.gunTo, d.gunY - 0.3, z}, kGun);
        }
    }
    if (d.exhaust) {
        Part& p = m.Add("exhaust");
        Section at = SectionAt(d.body, 12);
        Cylinder(p, {14, at.yc + 1, -at.hw - 0.2}, {5, at.yc + 6.5, -at.hw - 1.4}, 0.9, 8, Solid(kGun), 2.0);
    }
    AddPilot(m, d.pilot, true, "pilot");
    if (d.gunner) {
        AddPilot(m, d.gunnerAt, false, "gunner");
        Part& p = m.Add("gunnerGun", false);
        Vec3 g = d.gunnerAt + Vec3{-1, 2.6, 0};
        AddRod(p, g, g + Vec3{-6.5, 1.8, 0}, kGun, 1);
        Box(p, g + Vec3{-1.6, -0.6, -0.5}, g + Vec3{0.6, 0.7, 0.5}, Solid(kGun));
    }
    {
        // The spinning propeller: a pale rim with two blurred blades, the rest
        // seen through.
        Part& p = m.Add("prop", false);
        double r = d.propR;
        Vec3 c = {d.propX, 0.3, 0};
        Cylinder(p, {d.propX - 0.5, 0.3, 0}, {d.propX + 0.5, 0.3, 0}, r, 16, [c, r](const Vec3& q) {
            double dy = q.y - c.y, dz = q.z - c.z, rr = std::hypot(dy, dz);
            if (rr > r - 1.0) return kPropRim;
            if (rr < 1.3) return kMetal;
            if (std::fabs(-dy * 0.94 + dz * 0.34) < 0.8) return kPropBlade;
            return Paint::Hole();
        });
    }
    return m;
}

// A stopped two-bladed propeller, one blade snapped when `broken`.
void StoppedProp(Part& p, Vec3 hub, double r, bool broken) {
    Cylinder(p, hub - Vec3{0.6, 0, 0}, hub + Vec3{0.8, 0, 0}, 1.3, 8, Solid(kMetal));
    double up = broken ? r * 0.45 : r;
    Plate(p, {{-1.0, 0}, {-1.3, up * 0.6}, {-0.7, up}, {0.7, up}, {1.2, up * 0.6}, {1.0, 0}}, hub, {0, 0, 1},
          {0, 1, 0}, 0.7, Solid(kPropBlade));
    Plate(p, {{-1.0, 0}, {-1.3, -r * 0.6}, {-0.7, -r}, {0.7, -r}, {1.2, -r * 0.6}, {1.0, 0}}, hub, {0, 0, 1},
          {0, 1, 0}, 0.7, Solid(kPropBlade));
}

// ---- the aircraft types ----

bool Check(const Vec3& q, double size, double x0, double y0) {
    return (int(std::floor((q.x - x0) / size)) + int(std::floor((q.y - y0) / size)) +
            int(std::floor(q.z / size + 100))) % 2 == 0;
}

Paint CrossOrWhite(const Vec3& q, double cx, double cy, double r, Mark m) {
    Paint out;
    if (MarkAt(m, q.x - cx, q.y - cy, r, out)) return out;
    return kWhite;
}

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
    d.nose = Nose::Rotary;
    d.body = {{16.0, 0.3, 4.9, 4.3}, {9.0, 0.6, 5.0, 4.2}, {1.0, 0.9, 4.7, 3.9},
              {-8.0, 1.3, 3.6, 3.0}, {-16.0, 1.7, 2.4, 2.0}, {-21.5, 2.0, 1.0, 0.8}};
    d.wings = {{11.0, 8.0, 9.8, 21.0, 1.6, 2.5, 7.0, 15.0, 3.3}, {8.5, 7.5, -4.4, 19.0, 1.5, 2.5, 4.8, 14.0, 3.1}};
    d.strutZ = {15.0};
    d.fin = {{-14.5, 3.4}, {-18.3, 8.8}, {-20.8, 9.6}, {-22.6, 7.8}, {-22.6, 1.2}, {-19.5, 1.6}};
    d.scale = 0.89;
    return d;
}

// The ordinary enemy: a shark-bodied biplane with a spinner, dark green.
Design EnemyDesign() {
    Design d;
    d.s.body = Shades(2, 4, 12, 4);
    d.s.belly = Shades(11, 5, 12, 3);
    d.s.wingTop = Shades(2, 5, 12, 3);
    d.s.wingUnder = Shades(11, 5, 12, 3);
    d.s.cowl = kMetal;
    d.s.mark = Mark::Cross;
    d.s.rudder = [](const Vec3& q, Paint&  out) {
        out = CrossOrWhite(q, -21.4, 5.4, 2.6, Mark::Cross);
        return true;
    };
    d.nose = Nose::Spinner;
    d.cowl = {{24.0, 0.2, 0.0, 0.0}, {23.0, 0.2, 1.6, 1.6}, {21.0, 0.2, 3.0, 3.0}, {19.0, 0.2, 4.2, 4.0}};
    d.body = {{19.0, 0.2, 4.4, 4.0}, {12.0, 0.5, 5.2, 4.4}, {2.0, 0.7, 5.0, 4.1},
              {-8.0, 1.2, 3.8, 3.1}, {-16.0, 1.8, 2.4, 1.9}, {-21.5, 2.2, 1.0, 0.8}};
    d.propX = 21.6;
    d.wings = {{12.0, 8.5, 8.2, 21.5, 1.6, 2.6, 7.0, 15.0, 3.6}, {8.5, 5.2, -4.5, 18.5, 1.4, 2.2, 6.0, 13.0, 2.4}};
    d.strutZ = {14.0};
    d.gunY = 5.9;
    d.fin = {{-14.0, 3.6}, {-18.0, 8.6}, {-20.4, 9.4}, {-22.8, 7.6}, {-22.8, 1.4}, {-19.0, 2.0}};
    d.rudderHinge = -19.8;
    d.bodyMark = {-10, 1.5, 2.9};
    d.scale = 0.95;
    return d;
}

// Opponent 1: an old wire-braced monoplane with a rotary engine, canary yellow.
Design OttoDesign() {
    Design d;
    d.s.body = Shades(14, 0, 9, 3);
    d.s.belly = Shades(15, 8, 14, 3);
    d.s.wingTop = Shades(14, 1, 10, 3);
    d.s.wingUnder = Shades(15, 8, 14, 3);
    d.s.cowl = kMetal;
    d.s.mark = Mark::Cross;
    d.s.rudder = [](const Vec3& q, Paint& out) {
        out = CrossOrWhite(q, -20.9, 3.2, 2.6, Mark::Cross);
        return true;
    };
    d.nose = Nose::Rotary;
    d.sides = 6;
    d.cowl = {{21.0, 0.6, 3.2, 3.2}, {20.2, 0.6, 4.7, 4.7}, {16.5, 0.6, 4.7, 4.7}};
    d.body = {{16.5, 0.6, 4.5, 3.9}, {8.0, 0.6, 4.7, 3.9}, {0.0, 0.5, 4.3, 3.5}, {-10.0, 0.5, 2.9, 2.3},
              {-20.5, 0.5, 0.6, 0.5}};
    d.wings = {{10.0, 8.0, 2.6, 21.5, 1.2, 3.6, 6.0, 15.0, 3.4}};
    d.pilot = {-1.0, 6.8, 0};
    d.cockpitX = -1;
    // The pylon above the cockpit and its bracing wires.
    Vec3 top = {2.5, 11.0, 0}, under = {8.5, -8.5, 0};
    d.wires = {{{4.5, 4.8, -1.2}, top}, {{0.5, 4.6, -1.2}, top}, {{4.5, 4.8, 1.2}, top}, {{0.5, 4.6, 1.2}, top}};
    for (double z : {-13.0, 13.0})
        for (double x : {8.0, 3.5}) {
            d.wires.push_back({top, {x, 3.2, z}});
            d.wires.push_back({under, {x, 2.0, z}});
        }
    d.gearX = 8.5;
    d.fin = {{-17.5, 1.0}, {-18.3, 6.4}, {-20.3, 8.4}, {-22.6, 7.6}, {-23.4, 3.2}, {-22.0, -2.6}, {-19.6, -2.6}};
    d.rudderHinge = 100;
    d.tailLead = -15.5;
    d.tailChord = 6;
    d.tailY = 0.8;
    d.tailSpan = 8;
    d.bodyMark = {-9, 0.5, 2.5};
    d.gunFrom = 6;
    d.gunTo = 15.5;
    d.gunY = 5.6;
    d.gunZ = 0;
    d.scale = 0.95;
    return d;
}

// Opponent 2: a big two-seater with a gunner facing back, dark blue, silver underneath.
Design HansDesign() {
    Design d;
    d.s.body = Shades(1, 3, 11, 4);
    d.s.belly = Shades(7, 6, 13, 3);
    d.s.wingTop = Shades(1, 5, 11, 3);
    d.s.wingUnder = Shades(7, 7, 13, 3);
    d.s.cowl = Shades(7, 3, 12, 4);
    d.s.mark = Mark::Cross;
    d.s.rudder = [](const Vec3& q, Paint& out) {
        out = CrossOrWhite(q, -21.9, 5.8, 2.8, Mark::Cross);
        return true;
    };
    d.s.decor = [](const Vec3& q, Paint& out) {
        if (q.x > 14.5 && q.x < 16.2) {  // a white band behind the engine
            out = kWhite;
            return true;
        }
        return false;
    };
    d.cowl = {{22.2, 0.4, 3.6, 3.4}, {21.4, 0.4, 4.9, 4.4}, {17.0, 0.4, 5.6, 4.6}};
    d.body = {{17.0, 0.4, 5.8, 4.6}, {8.0, 0.5, 6.4, 4.8}, {-2.0, 0.8, 6.0, 4.4},
              {-10.0, 1.2, 4.2, 3.2}, {-17.0, 1.8, 2.4, 1.9}, {-22.5, 2.2, 1.0, 0.8}};
    d.propX = 23.0;
    d.propR = 9.2;
    d.pilot = {4.2, 8.2, 0};
    d.cockpitX = 4.2;
    d.gunner = true;
    d.gunnerAt = {-5.0, 7.8, 0};
    d.wings = {{14.0, 8.5, 11.2, 23.0, 1.7, 2.6, 9.5, 16.5, 3.8}, {11.0, 7.5, -5.6, 21.0, 1.6, 2.4, 7.0, 15.0, 3.4}};
    d.strutZ = {10.5, 19.5};
    d.gearX = 11;
    d.gearY = -13.4;
    d.gearTop = -5.8;
    d.wheelR = 3.6;
    d.tailLead = -15.5;
    d.tailSpan = 9.5;
    d.tailY = 2.4;
    d.gunFrom = 9;
    d.gunTo = 18;
    d.gunY = 6.9;
    d.gunZ = 0;
    d.fin = {{-15.5, 4.0}, {-19.5, 10.6}, {-22.4, 11.0}, {-23.6, 8.2}, {-23.4, 1.4}, {-19.5, 2.6}};
    d.rudderHinge = -20.0;
    d.bodyMark = {-12.5, 1.6, 3.0};
    d.scale = 0.88;
    return d;
}

// Opponent 3: a rickety two-bay biplane, magenta with lime wings and patches,
// which loses a piece with every few hits.
Design WernerDesign() {
    Design d;
    d.s.body = Shades(5, 4, 11, 3);
    d.s.belly = Shades(5, 7, 12, 2);
    d.s.wingTop = Shades(10, 2, 9, 3);
    d.s.wingUnder = Shades(10, 6, 11, 2);
    d.s.cowl = Shades(7, 3, 12, 3);
    d.s.mark = Mark::Cross;
    d.s.decor = [](const Vec3& q, Paint& out) {
        // patches sewn over old holes
        if ((std::fabs(q.x - 6) < 1.6 && std::fabs(q.y + 1.5) < 1.4) ||
            (std::fabs(q.x + 13) < 1.3 && std::fabs(q.y - 2.8) < 1.0)) {
            out = Shades(6, 6, 10, 2);
            return true;
        }
        return false;
    };
    d.s.rudder = [](const Vec3& q, Paint& out) {
        out = CrossOrWhite(q, -21.0, 5.2, 2.5, Mark::Cross);
        return true;
    };
    d.nose = Nose::Rotary;
    d.sides = 6;
    d.cowl = {{20.5, 0.4, 3.0, 3.0}, {19.6, 0.4, 4.4, 4.4}, {16.0, 0.4, 4.5, 4.5}};
    d.body = {{16.0, 0.4, 4.3, 3.8}, {8.0, 0.6, 4.5, 3.8}, {0.0, 0.8, 4.2, 3.5},
              {-9.0, 1.1, 3.2, 2.6}, {-16.0, 1.5, 2.0, 1.6}, {-21.0, 1.8, 0.9, 0.7}};
    d.propX = 21.2;
    d.propR = 8.2;
    d.wings = {{10.5, 7.5, 9.6, 21.0, 1.4, 2.0, 7.0, 14.0, 3.0}, {9.0, 7.5, -4.2, 21.0, 1.4, 2.0, 5.5, 14.0, 3.0}};
    d.strutZ = {8.5, 17.5};
    d.fin = {{-14.5, 3.2}, {-18.5, 8.4}, {-20.6, 8.8}, {-22.2, 7.0}, {-22.0, 1.0}, {-19.0, 1.6}};
    d.rudderHinge = -19.2;
    d.bodyMark = {-9.5, 1.2, 2.5};
    // Small, and skidding round flat and level in its turns: 127 pictures have to fit
    // the work buffer.
    d.scale = 0.7;
    d.bank = 0, d.reversalTilt = 0;
    return d;
}

// Opponent 4: a parasol monoplane with a thick orange wing over a teal body and
// an orange cowl.
Design OscarDesign() {
    Design d;
    d.s.body = Shades(3, 3, 11, 4);
    d.s.belly = Shades(11, 4, 11, 3);
    d.s.wingTop = Shades(13, 4, 12, 3);
    d.s.wingUnder = Shades(13, 2, 9, 3);
    d.s.cowl = Shades(13, 4, 12, 4);
    d.s.mark = Mark::Cross;
    d.s.rudder = [](const Vec3& q, Paint& out) {
        out = CrossOrWhite(q, -21.1, 4.6, 2.5, Mark::Cross);
        return true;
    };
    d.nose = Nose::Rotary;
    d.cowl = {{21.5, 0.4, 3.4, 3.4}, {20.6, 0.4, 4.8, 4.8}, {16.5, 0.4, 4.8, 4.8}};
    d.body = {{16.5, 0.4, 4.6, 4.2}, {8.0, 0.4, 4.6, 4.2}, {0.0, 0.5, 4.2, 3.8},
              {-9.0, 0.9, 3.0, 2.6}, {-21.0, 1.5, 0.9, 0.7}};
    d.propX = 22.3;
    d.wings = {{11.0, 8.5, 10.0, 21.5, 2.4, 3.6, 6.5, 15.0, 3.6}};
    d.pilot = {-1.6, 6.9, 0};
    d.fin = {{-17.0, 2.8}, {-19.4, 7.8}, {-21.8, 8.4}, {-23.2, 6.0}, {-22.8, 0.8}, {-19.6, 1.8}};
    d.rudderHinge = 100;
    d.tailLead = -15.0;
    d.tailY = 1.6;
    d.bodyMark = {-8.5, 1.0, 2.6};
    d.scale = 0.95;
    return d;
}

// Opponent 5: a sesquiplane, black with white wings and a black-and-white
// chequered tail, a huge exhaust horn and a fat round cowl: the loudest
// machine on the front.
Design GuntherDesign() {
    Design d;
    d.s.body = Shades(8, 1, 8, 3);
    d.s.belly = Shades(8, 4, 10, 2);
    d.s.wingTop = Shades(15, 8, 15, 3);
    d.s.wingUnder = Shades(7, 7, 13, 3);
    d.s.cowl = Shades(15, 6, 15, 3);
    d.s.mark = Mark::Cross;
    auto checks = [](const Vec3& q, Paint& out) {
        out = Check(q, 1.8, 0, 0) ? kBlack : kWhite;
        return true;
    };
    d.s.decor = [checks](const Vec3& q, Paint& out) { return q.x < -13 && checks(q, out); };
    d.s.rudder = checks;
    d.s.tail = checks;
    d.nose = Nose::Rotary;
    d.cowl = {{21.0, 0.5, 4.2, 4.2}, {20.0, 0.5, 5.6, 5.6}, {15.5, 0.5, 5.6, 5.6}};
    d.body = {{15.5, 0.5, 5.2, 4.6}, {8.0, 0.6, 5.3, 4.5}, {0.0, 0.9, 4.8, 4.0},
              {-9.0, 1.3, 3.2, 2.7}, {-20.5, 1.8, 0.9, 0.8}};
    d.propX = 22.0;
    d.propR = 9.0;
    d.exhaust = true;
    d.wings = {{12.5, 9.5, 9.6, 23.5, 1.8, 2.8, 7.0, 16.0, 3.8}, {8.0, 3.6, -4.6, 15.0, 1.0, 1.6}};
    d.strutZ = {13.0};
    d.fin = {{-15.0, 3.2}, {-17.0, 9.8}, {-19.6, 11.0}, {-22.0, 9.8}, {-22.8, 3.0}, {-20.0, 1.6}};
    d.rudderHinge = 0;
    d.tailLead = -15.0;
    d.tailSpan = 9.5;
    d.bodyMark = {-7.5, 1.4, 2.8};
    d.scale = 0.93;
    return d;
}

// Opponent 6: the red triplane.
Design ManfredDesign() {
    Design d;
    d.s.body = Shades(4, 3, 11, 4);
    d.s.belly = Shades(4, 5, 12, 3);
    d.s.wingTop = Shades(4, 4, 11, 3);
    d.s.wingUnder = Shades(4, 6, 12, 3);
    d.s.cowl = Shades(4, 3, 10, 3);
    d.s.mark = Mark::Cross;
    d.s.rudder = [](const Vec3& q, Paint& out) {
        out = CrossOrWhite(q, -20.5, 4.6, 2.8, Mark::Cross);
        return true;
    };
    d.nose = Nose::Rotary;
    d.cowl = {{21.0, 0.4, 3.2, 3.2}, {20.2, 0.4, 4.8, 4.8}, {16.5, 0.4, 4.8, 4.8}};
    d.body = {{16.5, 0.4, 4.6, 4.0}, {8.0, 0.6, 4.8, 4.0}, {0.0, 0.8, 4.4, 3.6},
              {-9.0, 1.2, 3.0, 2.5}, {-20.0, 1.6, 0.9, 0.7}};
    d.wings = {{9.5, 6.2, 11.6, 20.5, 1.4, 2.4, 6.4, 15.5, 2.9},
               {9.0, 6.0, 3.8, 19.0, 1.4, 2.4, 6.0, 14.5, 2.8},
               {8.5, 6.0, -4.4, 17.0, 1.4, 2.4, 5.5, 13.0, 2.7}};
    d.strutZ = {14.5};
    d.axleWing = true;
    d.pilot = {-2.0, 7.2, 0};
    d.cockpitX = -2;
    d.fin = {{-16.5, 3.0}, {-18.5, 8.6}, {-21.0, 9.2}, {-22.6, 6.8}, {-22.2, 0.6}, {-18.5, 1.8}};
    d.rudderHinge = 100;
    d.tailLead = -14.0;
    d.tailChord = 6;
    d.bodyMark = {-8.0, 1.2, 2.6};
    d.scale = 0.95;
    return d;
}

Design DesignOf(Aircraft t) {
    switch (t) {
        case Aircraft::Player: return PlayerDesign();
        case Aircraft::Enemy: return EnemyDesign();
        case Aircraft::Otto: return OttoDesign();
        case Aircraft::Hans: return HansDesign();
        case Aircraft::Werner: return WernerDesign();
        case Aircraft::Oscar: return OscarDesign();
        case Aircraft::Gunther: return GuntherDesign();
        case Aircraft::Manfred: return ManfredDesign();
    }
    return PlayerDesign();
}

// ---- wrecks and damage ----

// Scorched: every surface darker, with soot in blotches.
void Scorch(Model& m, double amount) {
    for (Part& p : m.parts)
        for (Face& f : p.faces) {
            Skin old = f.skin;
            f.skin = [old, amount](const Vec3& q) {
                Paint c = old(q);
                if (c.hole) return c;
                double blot = std::sin(0.9 * q.x + 1.3 * q.z) + std::sin(1.1 * q.y - 0.7 * q.x + 0.5 * q.z);
                if (blot > 1.9 - amount) return kSoot;
                int lo = std::max(1, int(c.lo) - 2), hi = std::max(lo, int(c.hi) - 3);
                c.lo = uint8_t(lo), c.hi = uint8_t(hi);
                return c;
            };
        }
}

// Cartoon flames licking upwards from (x, y), `size` pixels tall, with a puff
// of smoke above.
void Flames(Canvas& c, double x, double y, double size) {
    c.Circle(x + size * 0.25, y - size * 1.15, size * 0.42, 8 * 16 + 5);
    c.Circle(x - size * 0.2, y - size * 0.95, size * 0.32, 8 * 16 + 7);
    c.Polygon({{x - size * 0.55, y}, {x - size * 0.5, y - size * 0.55}, {x - size * 0.2, y - size * 0.3},
               {x, y - size}, {x + size * 0.2, y - size * 0.35}, {x + size * 0.5, y - size * 0.6},
               {x + size * 0.55, y}},
              13 * 16 + 8);
    c.Polygon({{x - size * 0.3, y}, {x - size * 0.1, y - size * 0.5}, {x + size * 0.1, y - size * 0.25},
               {x + size * 0.3, y}},
              14 * 16 + 4);
}

void AddBrokenProp(Model& m, const Design& d) {
    m.Remove("prop");
    StoppedProp(m.Add("propBroken", true), {d.propX - 0.2, 0.3, 0}, d.propR * 0.9, true);
}

Canvas FallingWreck(const Design& d) {
    Model m = BuildDesign(d);
    AddBrokenProp(m, d);
    m.Remove("strutsNear");
    // The near half of the top wing has folded back.
    if (Part* w = m.Find("wing0")) w->Bend({d.wings[0].lead - d.wings[0].chord, d.wings[0].y, 0}, -25, -20, 0);
    if (Part* w = m.Find("fin")) w->Bend({-19, 2, 0}, 0, 0, 18);
    Scorch(m, 0.6);
    RenderStyle style;
    Vec3 engine = {d.cowl.back().x, 0, -3};
    style.overlay = [engine](Canvas& c, const Projector& at) {
        auto [x, y] = at(engine);
        Flames(c, x + 1, y - 1, 11);
    };
    return Render(m, AircraftView(-66, 25, 0, d.scale * 0.86), style);
}

Canvas GroundWreck(const Design& d) {
    Model m = BuildDesign(d);
    AddBrokenProp(m, d);
    m.Remove("strutsNear");
    m.Remove("wheelR");
    m.Remove("gear");
    m.Remove("gunnerGun");
    double bottom = d.body[1].yc - d.body[1].hh;
    // The tail broke off and points up; the wings sag; a wheel has rolled forward.
    for (const char* n : {"bodyRear", "fin", "tailplane"})
        if (Part* p = m.Find(n)) p->Bend({-7, bottom, 0}, 0, 0, -24, {0, 1.0, 0});
    if (Part* w = m.Find("wing0")) w->Bend({d.wings[0].lead, d.wings[0].y, 0}, 14, 0, -6, {0, -2.5, 0});
    for (size_t i = 1; i < d.wings.size(); ++i)
        if (Part* w = m.Find("wing" + std::to_string(i))) w->Bend({d.wings[i].lead, d.wings[i].y, 0}, -10, 0, 5, {0, -1, 0});
    if (Part* w = m.Find("wheelL")) w->Bend({d.gearX, d.gearY, -d.wheelZ}, 0, 0, 0, {5, 4, -2});
    Scorch(m, 0.9);
    // Lying on its belly: lower it so the heap rests where the wheels stood.
    double drop = (d.gearY - d.wheelR - bottom) / 2;
    for (Part& p : m.parts) p.Bend({0, 0, 0}, 0, 0, -6, {0, drop, 0});
    RenderStyle style;
    Vec3 engine = {d.cowl.back().x - 2, d.body[0].yc + d.body[0].hh + drop, 0};
    style.overlay = [engine](Canvas& c, const Projector& at) {
        auto [x, y] = at(engine);
        Flames(c, x, y, 10);
        Flames(c, x + 14, y + 3, 6);
    };
    return Render(m, AircraftView(0, 12, 0, d.scale * 0.9), style);
}

// The pieces the third opponent's machine sheds, in order, and what is left at
// the end: its fabric gone, the bare frame.
const char* const kShedParts[6] = {"wheelL", "fin", "strutsNear", "guns", "cowl", "prop"};

void BareFrame(Model& m, const Design& d) {
    auto frame = Shades(6, 6, 11, 2);
    auto strip = [&](const char* name, Skin skin) {
        if (Part* p = m.Find(name))
            for (Face& f : p->faces) f.skin = skin;
    };
    // The fuselage keeps its longerons and formers.
    Design dd = d;
    Skin body = [dd, frame](const Vec3& q) {
        Section sec = SectionAt(dd.body, q.x);
        double rel = (q.y - sec.yc) / std::max(0.1, sec.hh);
        bool former = std::fabs(std::remainder(q.x, 4.5)) < 0.7;
        if (former || std::fabs(rel) > 0.72) return frame;
        return Paint::Hole();
    };
    strip("body", body);
    strip("bodyRear", body);
    // The wings and tail plane keep their edges and ribs.
    for (size_t i = 0; i < d.wings.size(); ++i) {
        WingDef w = d.wings[i];
        strip(("wing" + std::to_string(i)).c_str(), [w, frame](const Vec3& q) {
            bool surface = std::fabs(q.y - w.y) > w.thick / 2 - 0.05;
            bool inside = q.x < w.lead - 0.8 && q.x > w.lead - w.chord + 0.8 && std::fabs(q.z) < w.span - 0.8;
            bool rib = std::fabs(std::remainder(q.z, 4.0)) < 0.5;
            if (surface && inside && !rib) return Paint::Hole();
            return frame;
        });
    }
}

// ---- poses ----

struct Pose {
    double pitch, roll, turn, tilt = 0;
};

Pose PoseOf(int n, double bank, double tilt) {
    static const double kProfilePitch[8] = {0, 22.5, 45, 67.5, 90, -22.5, -45, -67.5};
    if (n < 8) return {kProfilePitch[n], 0, 0};
    if (n < 18) {
        // A flat turn round in five steps: reversal A swings the nose away
        // from the viewer banking its belly towards us, reversal B swings it
        // towards the viewer showing its back.
        // The middle steps also tip it towards the viewer: reversal A shows
        // its underside, reversal B its back.
        int step = (n - 8) % 5 + 1;
        double dir = n < 13 ? -1 : 1;
        double turn = 30.0 * step, side = std::sin(turn * kPi / 180);
        return {0, dir * bank * side, dir * turn, dir * tilt * side};
    }
    static const Pose kRolled[14] = {{0, 45, 0},  {0, 90, 0},   {0, 225, 0},  {0, 270, 0},  {45, 45, 0},
                                     {45, 90, 0}, {45, 135, 0}, {45, 225, 0}, {45, 270, 0}, {45, 315, 0},
                                     {90, 45, 0}, {90, 90, 0},  {90, 225, 0}, {90, 270, 0}};
    return kRolled[n - 18];
}

Canvas Picture(const Design& d, const Model& m, int n) {
    Pose p = PoseOf(n, d.bank, d.reversalTilt);
    return Render(m, AircraftView(p.pitch, p.roll, p.turn, d.scale, p.tilt), d.style);
}

}  // namespace

Model BuildAircraft(Aircraft type, int shed) {
    Model m = BuildDesign(DesignOf(type));
    for (int i = 0; i < std::min(shed, 6); ++i) m.Remove(kShedParts[i]);
    if (shed > 6) BareFrame(m, DesignOf(type));
    return m;
}

Canvas AircraftPicture(Aircraft type, const Model& model, int n) {
    Design d = DesignOf(type);
    if (n == 32) return FallingWreck(d);
    if (n == 33) return GroundWreck(d);
    return Picture(d, model, n);
}

std::vector<Canvas> AircraftPictures(Aircraft type) {
    std::vector<Canvas> out;
    if (type == Aircraft::Werner) {
        // Seven damage stages of pictures 0..17, and the level profile of
        // what is left at the end (the rolled views of the last stage show it).
        for (int stage = 0; stage <= kFallStages; ++stage) {
            Model m = BuildAircraft(type, stage);
            for (int n = 0; n < (stage < kFallStages ? kFallStagePictures : 1); ++n)
                out.push_back(AircraftPicture(type, m, n));
        }
        return out;
    }
    Model m = BuildAircraft(type);
    for (int n = 0; n < kPlanePictures; ++n) out.push_back(AircraftPicture(type, m, n));
    return out;
}

Canvas ShedPiece(int piece, int quarterTurns) {
    Design d = WernerDesign();
    Model whole = BuildDesign(d);
    Model m;
    if (piece == 5) {
        StoppedProp(m.Add("prop"), {0, 0, 0}, d.propR, false);
    } else {
        Part* p = whole.Find(kShedParts[std::clamp(piece, 0, 4)]);
        if (!p) return Blank();
        m.parts.push_back(*p);
        // Centre the piece on the picture.
        Vec3 lo = {1e9, 1e9, 1e9}, hi = {-1e9, -1e9, -1e9};
        auto grow = [&](Vec3 v) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        };
        for (const Face& f : p->faces)
            for (const Vec3& v : f.v) grow(v);
        for (const Rod& r : p->rods) grow(r.a), grow(r.b);
        m.parts[0].shift = (lo + hi) * -0.5;
    }
    // Tumbling: each quarter turn a quarter further round, seen a little from the side.
    for (double scale = 1.6;; scale *= 0.92) {
        Canvas c = Render(m, AircraftView(90.0 * quarterTurns, 25, 35, scale));
        if ((c.w <= 16 && c.h <= 16) || scale < 0.2) return c;
    }
}

// ---- the banks and files ----

namespace {

void CheckSize(const std::vector<Canvas>& pics, int maxW, int maxH, const std::string& what) {
    for (size_t i = 0; i < pics.size(); ++i)
        if (pics[i].w > maxW || pics[i].h > maxH)
            throw std::runtime_error(what + " picture " + std::to_string(i) + " is " + std::to_string(pics[i].w) + "x" +
                                     std::to_string(pics[i].h) + ", more than " + std::to_string(maxW) + "x" +
                                     std::to_string(maxH));
}

std::vector<uint8_t> PlaneBank(Aircraft type, int maxW, int maxH, const std::string& what) {
    std::vector<Canvas> pics = AircraftPictures(type);
    CheckSize(pics, maxW, maxH, what);
    BankBuilder b(int(pics.size()));
    for (const Canvas& c : pics) b.Add(c);
    return b.Build();
}

constexpr size_t kWorkBufferBytes = 45312;

void WritePlaneFile(const Out& out, const std::string& name, Aircraft type) {
    std::vector<uint8_t> bytes = PlaneBank(type, 56, 49, name);
    if (bytes.size() > kWorkBufferBytes)
        throw std::runtime_error(name + " is " + std::to_string(bytes.size()) + " bytes, more than the work buffer");
    out.WriteData(name, bytes);
}

}  // namespace

MK_GENERATOR(GenPlayerPlaneBank, "PlayerPlaneBank") {
    out.WriteBank("PlayerPlaneBank", PlaneBank(Aircraft::Player, 56, 45, "PlayerPlaneBank"));
}
MK_GENERATOR(GenEnemyPlaneBank, "EnemyPlaneBank") {
    out.WriteBank("EnemyPlaneBank", PlaneBank(Aircraft::Enemy, 56, 49, "EnemyPlaneBank"));
}
MK_GENERATOR(GenPlane2, "plane2.dta") { WritePlaneFile(out, "plane2.dta", Aircraft::Otto); }
MK_GENERATOR(GenPlane3, "plane3.dta") { WritePlaneFile(out, "plane3.dta", Aircraft::Hans); }
MK_GENERATOR(GenFall, "fall.dta") { WritePlaneFile(out, "fall.dta", Aircraft::Werner); }
MK_GENERATOR(GenPlane5, "plane5.dta") { WritePlaneFile(out, "plane5.dta", Aircraft::Oscar); }
MK_GENERATOR(GenPlane6, "plane6.dta") { WritePlaneFile(out, "plane6.dta", Aircraft::Gunther); }
MK_GENERATOR(GenPlanedw, "planedw.dta") { WritePlaneFile(out, "planedw.dta", Aircraft::Manfred); }

}  // namespace mk
