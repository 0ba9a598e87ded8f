/*
 * Builds shapes out of convex polygons, places them and rasterises them into a cropped palette
 * picture. The shape builders hand their polygons to AddFace, which settles the winding and drops
 * degenerate ones, so that Render can tell front from back by the normal. Render takes each corner
 * through the part's placement, the view rotation and an orthographic projection into one depth
 * buffer shared by the parts. Ink lines are derived from the finished buffer; overlay, outline and
 * crop follow in that order, each working on the result so far.
 */
#include "model3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mk {

namespace {
double Rad(double deg) { return deg * kPi / 180.0; }
}  // namespace

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A vector shorter than 1e-12 comes back as zero instead of being divided by its length. AddFace
// relies on this to spot polygons without area.
Vec3 Normalized(Vec3 a) {
    double l = std::sqrt(Dot(a, a));
    return l < 1e-12 ? Vec3{} : a * (1 / l);
}

Vec3 Mat3::operator*(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Mat3 Mat3::operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

Mat3 RotX(double deg) {
    double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    Mat3 r;
    r.m[1][1] = c, r.m[1][2] = -s, r.m[2][1] = s, r.m[2][2] = c;
    return r;
}

Mat3 RotY(double deg) {
    double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    Mat3 r;
    r.m[0][0] = c, r.m[0][2] = s, r.m[2][0] = -s, r.m[2][2] = c;
    return r;
}

Mat3 RotZ(double deg) {
    double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    Mat3 r;
    r.m[0][0] = c, r.m[0][1] = -s, r.m[1][0] = s, r.m[1][1] = c;
    return r;
}

// Place() computes rot * (p - pivot) + pivot + shift, so a further turn folds into rot and shift
// while pivot stays. Repeated calls add up, each acting on the part as already placed.
void Part::Bend(Vec3 about, double rx, double ry, double rz, Vec3 move) {
    // Compose with what is there: new placement = turn about `about`, after the old one.
    Mat3 turn = RotZ(rz) * RotY(ry) * RotX(rx);
    Vec3 t = pivot + shift;  // old: rot*(p - pivot) + t
    // new(p) = turn*(old(p) - about) + about + move
    rot = turn * rot;
    Vec3 nt = turn * (t - about) + about + move;
    shift = nt - pivot;
}

// The reference points into the parts vector, so a later Add or Remove can leave it dangling; the
// same goes for the pointer from Find.
Part& Model::Add(const std::string& name, bool ink) {
    parts.push_back({});
    parts.back().name = name;
    parts.back().ink = ink;
    return parts.back();
}

Part* Model::Find(const std::string& name) {
    for (Part& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

void Model::Remove(const std::string& name) {
    parts.erase(std::remove_if(parts.begin(), parts.end(), [&](const Part& p) { return p.name == name; }),
                parts.end());
}

// ---- building blocks ----

namespace {

Vec3 Centroid(const std::vector<Vec3>& v) {
    Vec3 c;
    for (const Vec3& p : v) c = c + p;
    return c * (1.0 / double(v.size()));
}

// Newell's normal of a polygon.
Vec3 PolygonNormal(const std::vector<Vec3>& v) {
    Vec3 n;
    for (size_t i = 0; i < v.size(); ++i) {
        const Vec3& a = v[i];
        const Vec3& b = v[(i + 1) % v.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return Normalized(n);
}

// Adds a face whose front looks away from `inside`; degenerate faces are dropped.
void AddFace(Part& p, std::vector<Vec3> v, Vec3 inside, const Skin& skin) {
    // Neighbouring corners closer than 1e-6 are merged (the test compares squared lengths). This
    // turns a quad into a triangle where a Loft section or a Cylinder end shrinks to a point.
    std::vector<Vec3> clean;
    for (const Vec3& q : v) {
        if (!clean.empty()) {
            Vec3 d = q - clean.back();
            if (Dot(d, d) < 1e-12) continue;
        }
        clean.push_back(q);
    }
    while (clean.size() > 1) {
        Vec3 d = clean.front() - clean.back();
        if (Dot(d, d) >= 1e-12) break;
        clean.pop_back();
    }
    if (clean.size() < 3) return;
    Vec3 n = PolygonNormal(clean);
    if (Dot(n, n) < 0.5) return;
    // Callers may list corners in either direction, because a normal pointing towards `inside` is
    // flipped here. `inside` must therefore lie behind the plane of the face.
    if (Dot(n, Centroid(clean) - inside) < 0) std::reverse(clean.begin(), clean.end());
    p.faces.push_back({std::move(clean), skin});
}

}  // namespace

void Loft(Part& p, const std::vector<Section>& s, int sides, const Skin& skin) {
    auto ring = [&](const Section& q) {
        std::vector<Vec3> r;
        for (int j = 0; j < sides; ++j) {
            // With 8 sides the half step puts a flat face, not a corner, at the top: the nearest
            // corners lie at 67.5 and 112.5 degrees, where the height is 0.92 * hh.
            double t = 2 * kPi * (j + 0.5) / sides;
            r.push_back({q.x, q.yc + q.hh * std::sin(t), q.hw * std::cos(t)});
        }
        return r;
    };
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        auto a = ring(s[i]), b = ring(s[i + 1]);
        Vec3 axis = {(s[i].x + s[i + 1].x) / 2, (s[i].yc + s[i + 1].yc) / 2, 0};
        for (int j = 0; j < sides; ++j) {
            int k = (j + 1) % sides;
            AddFace(p, {a[j], a[k], b[k], b[j]}, axis, skin);
        }
    }
    Vec3 mid = {(s.front().x + s.back().x) / 2, (s.front().yc + s.back().yc) / 2, 0};
    // A section without area is a pointed end and needs no cap. Front and back are read untested,
    // so the list must not be empty.
    if (s.front().hh > 0 && s.front().hw > 0) AddFace(p, ring(s.front()), mid, skin);
    if (s.back().hh > 0 && s.back().hw > 0) AddFace(p, ring(s.back()), mid, skin);
}

// The outline should be convex: Render cuts each face into a fan, and the sides are oriented by
// one inner point. The lengths of u and v scale the outline but not the thickness.
void Plate(Part& p, const std::vector<std::pair<double, double>>& pts, Vec3 origin, Vec3 u, Vec3 v,
           double thickness, const Skin& skin) {
    Vec3 n = Normalized(Cross(u, v)) * (thickness / 2);
    std::vector<Vec3> top, bottom;
    for (auto [a, b] : pts) {
        Vec3 q = origin + u * a + v * b;
        top.push_back(q + n);
        bottom.push_back(q - n);
    }
    Vec3 inside = Centroid(top) - n;
    AddFace(p, top, inside, skin);
    AddFace(p, bottom, inside, skin);
    for (size_t i = 0; i < pts.size(); ++i) {
        size_t k = (i + 1) % pts.size();
        AddFace(p, {top[i], top[k], bottom[k], bottom[i]}, inside, skin);
    }
}

void Box(Part& p, Vec3 lo, Vec3 hi, const Skin& skin) {
    Vec3 c = (lo + hi) * 0.5;
    // Corner numbers are bit masks: 1 picks hi.x, 2 hi.y and 4 hi.z, so corner 5 is (hi.x, lo.y,
    // hi.z).
    auto at = [&](int i) { return Vec3{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}; };
    const int quads[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (auto& q : quads) AddFace(p, {at(q[0]), at(q[1]), at(q[2]), at(q[3])}, c, skin);
}

namespace {
// Two unit vectors perpendicular to d and to each other.
void Basis(Vec3 d, Vec3& e1, Vec3& e2) {
    // The helper axis must not be nearly parallel to d, or the cross product would shrink towards
    // zero. For d = (0, 1, 0) the x axis is taken.
    Vec3 t = std::fabs(d.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    e1 = Normalized(Cross(d, t));
    e2 = Normalized(Cross(d, e1));
}
}  // namespace

void Cylinder(Part& p, Vec3 a, Vec3 b, double radius, int sides, const Skin& skin, double radiusB) {
    // Only a negative radiusB means "same as radius". Zero gives a full cone, whose quads become
    // triangles and whose cap at b is dropped by AddFace.
    if (radiusB < 0) radiusB = radius;
    Vec3 d = Normalized(b - a), e1, e2;
    Basis(d, e1, e2);
    std::vector<Vec3> ra, rb;
    for (int j = 0; j < sides; ++j) {
        double t = 2 * kPi * (j + 0.5) / sides;
        Vec3 off = e1 * std::cos(t) + e2 * std::sin(t);
        ra.push_back(a + off * radius);
        rb.push_back(b + off * radiusB);
    }
    Vec3 c = (a + b) * 0.5;
    for (int j = 0; j < sides; ++j) {
        int k = (j + 1) % sides;
        AddFace(p, {ra[j], ra[k], rb[k], rb[j]}, c, skin);
    }
    AddFace(p, ra, c, skin);
    AddFace(p, rb, c, skin);
}

void Ball(Part& p, Vec3 c, double rx, double ry, double rz, const Skin& skin) {
    std::vector<Section> s;
    const int rings = 6;
    for (int i = 0; i <= rings; ++i) {
        double t = kPi * i / rings;
        s.push_back({c.x - rx * std::cos(t), c.y, ry * std::sin(t), rz * std::sin(t)});
    }
    // Loft builds around z = 0, so the ball is made in a scratch part and then moved by c.z,
    // leaving the faces already in p alone.
    Part tmp;
    Loft(tmp, s, 8, skin);
    for (Face& f : tmp.faces) {
        for (Vec3& v : f.v) v.z += c.z;
        p.faces.push_back(std::move(f));
    }
}

void AddRod(Part& p, Vec3 a, Vec3 b, Paint paint, int width) { p.rods.push_back({a, b, paint, width}); }

// ---- rendering ----

View AircraftView(double pitch, double roll, double turn, double scale, double tilt) {
    Mat3 side;  // nose left, upright, left side towards the viewer
    side.m[0][0] = -1;
    side.m[2][2] = -1;
    // The rightmost factor acts first, so pitch comes last, about the view's z axis. Its sign is
    // negated because the nose points left: at pitch 90 it goes from (-1, 0, 0) to (0, 1, 0).
    return {RotZ(-pitch) * RotX(tilt) * RotY(turn) * RotX(roll) * side, scale};
}

namespace {

constexpr int kWork = 128;  // working canvas; the model's origin lies on its centre
constexpr double kCentre = kWork / 2;

struct Pixel {
    // Larger z is nearer to the viewer, so minus infinity lets anything be drawn over an empty
    // pixel.
    double depth = -std::numeric_limits<double>::infinity();
    uint8_t colour = 0;
    int part = -1;
    bool rod = false;
};

uint8_t ShadeOf(const Paint& p, double lit, int maxSteps = 16) {
    int steps = std::clamp<int>(p.steps, 1, maxSteps);
    if (p.lo == p.hi || steps == 1) return uint8_t(p.row * 16 + p.lo);
    int band = std::clamp(int(std::floor(lit * steps)), 0, steps - 1);
    // The bands are spread evenly and reach both lo and hi. For lo 2, hi 8, 4 steps and lit 0.5,
    // band is 2 and k is 6.
    int k = int(std::lround(p.lo + (double(p.hi) - p.lo) * band / (steps - 1)));
    return uint8_t(p.row * 16 + std::clamp(k, 0, 15));
}

// How brightly a face with this view-space normal is lit, 0..1.
double Lit(Vec3 n, Vec3 light) {
    double t = Dot(n, light);
    // A dot product of -0.6 or less is darkest, 0 gives about 0.39 and 0.95 is full light, so
    // faces turned somewhat away still show shading.
    return std::clamp((t + 0.6) / 1.55, 0.0, 0.999);
}

}  // namespace

Canvas Render(const Model& m, const View& view, const RenderStyle& style) {
    std::vector<Pixel> buf(size_t(kWork) * kWork);
    const Vec3 light = Normalized(style.light);
    auto project = [&](Vec3 w) { return Vec3{kCentre + w.x * view.scale, kCentre - w.y * view.scale, w.z}; };

    for (size_t pi = 0; pi < m.parts.size(); ++pi) {
        const Part& part = m.parts[pi];
        Mat3 toView = view.rot * part.rot;
        for (const Face& f : part.faces) {
            Vec3 n = Normalized(toView * PolygonNormal(f.v));
            if (n.z < -1e-6) continue;  // facing away
            double lit = Lit(n, light);
            std::vector<Vec3> s;
            for (const Vec3& v : f.v) s.push_back(project(view.rot * part.Place(v)));
            for (size_t t = 1; t + 1 < s.size(); ++t) {
                const Vec3 &a = s[0], &b = s[t], &c = s[t + 1];
                // Twice the signed area. Dividing by it makes the weights of an inside point
                // positive whichever way the triangle winds on the canvas.
                double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                if (std::fabs(area) < 1e-9) continue;
                int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
                int x1 = std::min(kWork - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
                int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
                int y1 = std::min(kWork - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        double px = x + 0.5, py = y + 0.5;
                        double w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                        double w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                        double w2 = 1 - w0 - w1;
                        if (w0 < -1e-9 || w1 < -1e-9 || w2 < -1e-9) continue;
                        double z = w0 * a.z + w1 * b.z + w2 * c.z;
                        Pixel& P = buf[size_t(y) * kWork + x];
                        if (z <= P.depth) continue;
                        // The same weights on the unplaced corners give the point in the part's
                        // own coordinates, so markings stay put when the part is bent.
                        Vec3 local = f.v[0] * w0 + f.v[t] * w1 + f.v[t + 1] * w2;
                        Paint paint = f.skin(local);
                        // Skipping before the write leaves the depth untouched too, so parts
                        // behind the hole show even if drawn later.
                        if (paint.hole) continue;
                        P = {z, ShadeOf(paint, lit, style.maxSteps), int(pi), false};
                    }
            }
        }
        for (const Rod& r : part.rods) {
            Vec3 a = project(view.rot * part.Place(r.a)), b = project(view.rot * part.Place(r.b));
            int xa = int(std::floor(a.x)), ya = int(std::floor(a.y));
            int xb = int(std::floor(b.x)), yb = int(std::floor(b.y));
            int steps = std::max({std::abs(xb - xa), std::abs(yb - ya), 1});
            bool steep = std::abs(yb - ya) > std::abs(xb - xa);
            uint8_t colour = ShadeOf(r.paint, 0.7);
            for (int i = 0; i <= steps; ++i) {
                double t = double(i) / steps;
                int x = int(std::lround(xa + (xb - xa) * t)), y = int(std::lround(ya + (yb - ya) * t));
                // The rod is lifted 0.75 model units towards the viewer, so one lying on a surface
                // is not hidden by it.
                double z = a.z + (b.z - a.z) * t + 0.75;
                for (int k = 0; k < r.width; ++k) {
                    int qx = steep ? x + k : x, qy = steep ? y : y + k;
                    if (qx < 0 || qy < 0 || qx >= kWork || qy >= kWork) continue;
                    Pixel& P = buf[size_t(qy) * kWork + qx];
                    if (z <= P.depth) continue;
                    P = {z, colour, int(pi), true};
                }
            }
        }
    }

    // Ink: a farther pixel next to a nearer inked part becomes a dark line.
    Canvas c(kWork, kWork);
    // Parts and depths are read from buf while only c is written, so an ink line cannot give rise
    // to further lines.
    for (int y = 0; y < kWork; ++y)
        for (int x = 0; x < kWork; ++x) {
            const Pixel& P = buf[size_t(y) * kWork + x];
            if (P.part < 0) continue;
            uint8_t colour = P.colour;
            const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
            for (int d = 0; d < 4; ++d) {
                int qx = x + dx[d], qy = y + dy[d];
                if (qx < 0 || qy < 0 || qx >= kWork || qy >= kWork) continue;
                const Pixel& Q = buf[size_t(qy) * kWork + qx];
                if (!style.inkParts || Q.part < 0 || Q.part == P.part || Q.rod || !m.parts[Q.part].ink) continue;
                // Depth is in model units, so 1.5 pixels become 1.5 / scale: at scale 0.5 the gap
                // must exceed 3 units.
                if (Q.depth > P.depth + 1.5 / view.scale) colour = style.ink;
            }
            c.px[size_t(y) * kWork + x] = colour;
        }
    if (style.overlay) {
        Mat3 rot = view.rot;
        double scale = view.scale;
        style.overlay(c, [rot, scale](Vec3 p) {
            Vec3 w = rot * p;
            return std::pair<double, double>{kCentre + w.x * scale, kCentre - w.y * scale};
        });
    }
    if (style.outline) c.Outline(style.ink);

    int minx = kWork, maxx = -1, miny = kWork, maxy = -1;
    for (int y = 0; y < kWork; ++y)
        for (int x = 0; x < kWork; ++x)
            if (c.Get(x, y)) {
                minx = std::min(minx, x), maxx = std::max(maxx, x);
                miny = std::min(miny, y), maxy = std::max(maxy, y);
            }
    if (maxx < 0) return Canvas(2, 2);
    int half = int(kCentre);
    // Half-sizes that reach the farther side. With columns 50 to 70 drawn, a = max(14, 7) = 14 and
    // the crop runs from 50 to 77, so the origin, between columns 63 and 64, stays in the middle.
    int a = std::max(half - minx, maxx - half + 1), b = std::max(half - miny, maxy - half + 1);
    return c.Crop(half - a, half - b, half + a - 1, half + b - 1);
}

}  // namespace mk
