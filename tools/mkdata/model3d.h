// A small 3D model renderer for the aircraft pictures: models are built from
// polygons (boxes, lofts, plates, cylinders, balls) and rods, posed by pitch,
// roll and turn, drawn with flat shading along the palette's ramps into a
// z-buffer, inked where a nearer part crosses a farther one, and outlined.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "paint.h"

namespace mk {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b);
Vec3 Normalized(Vec3 a);

// A rotation (or any linear map) as a 3 x 3 matrix acting on column vectors.
struct Mat3 {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 operator*(Vec3 v) const;
    Mat3 operator*(const Mat3& o) const;
};
// Rotations by an angle in degrees about the x, y and z axes (right-handed).
Mat3 RotX(double deg);
Mat3 RotY(double deg);
Mat3 RotZ(double deg);

// The colour of a surface: a ramp row of the palette and the range of shades
// along it that the lighting chooses from, in `steps` flat bands. A paint with
// lo == hi is unlit (markings that must keep their colour). A hole paint lets
// the pixels behind show (the spinning propeller's disc).
struct Paint {
    uint8_t row = 0;
    uint8_t lo = 0, hi = 0;
    uint8_t steps = 4;
    bool hole = false;
    static Paint Hole() {
        Paint p;
        p.hole = true;
        return p;
    }
};
inline Paint Shades(uint8_t row, uint8_t lo, uint8_t hi, uint8_t steps = 4) { return {row, lo, hi, steps, false}; }

// A surface's paint as a function of the point on it (in the part's own
// coordinates), so markings can be laid on wings and fuselage.
using Skin = std::function<Paint(const Vec3&)>;
inline Skin Solid(Paint p) {
    return [p](const Vec3&) { return p; };
}

// A convex planar polygon whose front faces outwards; back faces are not drawn.
struct Face {
    std::vector<Vec3> v;
    Skin skin;
};

// A thin straight piece (a strut, a gun barrel) drawn as a line of `width`
// pixels so that it never vanishes at small sizes.
struct Rod {
    Vec3 a, b;
    Paint paint;
    int width = 1;
};

// One piece of a model: its polygons and rods, and where it is placed
// (rotated about `pivot`, then moved by `shift`; used for bent and broken
// pieces). Pixels where a nearer inked part lies over a farther part get a
// dark line.
struct Part {
    std::string name;
    std::vector<Face> faces;
    std::vector<Rod> rods;
    bool ink = true;
    Mat3 rot;
    Vec3 pivot, shift;

    Vec3 Place(Vec3 p) const { return rot * (p - pivot) + pivot + shift; }
    // Turn the piece about a point of the model (in degrees about x, y, z
    // applied in that order) and move it.
    void Bend(Vec3 about, double rx, double ry, double rz, Vec3 move = {});
};

// Model axes: x forward (the nose), y up, z along the right wing.
struct Model {
    std::vector<Part> parts;
    Part& Add(const std::string& name, bool ink = true);
    Part* Find(const std::string& name);
    void Remove(const std::string& name);
};

// ---- building blocks (all add faces to a part) ----

// A body of revolution-like shape along x: each section is an ellipse at x
// with centre height yc, half-height hh and half-width hw, drawn with `sides`
// flat faces; the ends are closed.
struct Section {
    double x, yc, hh, hw;
};
void Loft(Part& p, const std::vector<Section>& sections, int sides, const Skin& skin);

// A flat plate: the outline polygon `pts` given in coordinates (a, b) along
// the unit vectors u and v from `origin`, extruded by `thickness` along u x v
// (centred on the plane).
void Plate(Part& p, const std::vector<std::pair<double, double>>& pts, Vec3 origin, Vec3 u, Vec3 v,
           double thickness, const Skin& skin);

// A box between two corners, axis-aligned in the part's coordinates.
void Box(Part& p, Vec3 lo, Vec3 hi, const Skin& skin);

// A cylinder of `sides` faces from centre `a` to centre `b`; caps closed. A
// second radius makes it a cone cut short (the radius at `b`).
void Cylinder(Part& p, Vec3 a, Vec3 b, double radius, int sides, const Skin& skin, double radiusB = -1);

// A faceted ball.
void Ball(Part& p, Vec3 centre, double rx, double ry, double rz, const Skin& skin);

void AddRod(Part& p, Vec3 a, Vec3 b, Paint paint, int width = 1);

// ---- posing and rendering ----

// How the model is seen: the rotation from model to view space (x right on the
// picture, y up, z towards the viewer) and the scale in pixels per unit.
struct View {
    Mat3 rot;
    double scale = 1;
};

// The aircraft flying nose left, upright, seen from its left side, then rolled
// about its length (positive rolls turn its back towards the viewer), turned
// about the vertical (positive turns swing the nose towards the viewer) and
// pitched (positive raises the nose), all in degrees. A tilt after the turn
// shows it from a little above (positive) or below (negative).
View AircraftView(double pitch, double roll, double turn = 0, double scale = 1, double tilt = 0);

// Where a point of the model lands on the working canvas (pixel units).
using Projector = std::function<std::pair<double, double>(Vec3)>;

struct RenderStyle {
    Vec3 light = {-0.55, 0.68, 0.48};  // towards the light: upper left, a little in front
    uint8_t ink = 1;                    // the outline colour
    bool outline = true;
    bool inkParts = true;   // dark lines where a nearer part crosses a farther one
    uint8_t maxSteps = 16;  // at most this many shading bands per paint (fewer bytes)
    // Flat drawing over the rendered model before it is outlined (flames,
    // smoke), placed through the projection of model points.
    std::function<void(Canvas&, const Projector&)> overlay;
};

// Draws the model with its origin on the picture's centre and crops the
// picture symmetrically about that centre, so that every pose of a model keeps
// its origin at the point where the game centres the sprite.
Canvas Render(const Model& m, const View& view, const RenderStyle& style = {});

}  // namespace mk
