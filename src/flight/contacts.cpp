// What happens when the player's aircraft touches a world object.
#include <algorithm>

#include "flight/flight.h"
#include "gfx/gfx.h"

namespace sky {

// The player counts as a single point against the object's box, edges included. Any hit sets
// ContactSeen, which WreckPicture reads later. Kind 100 is only noted in ContactCode; other kinds
// are applied at once, and ApplyContact then clears the code.
void ContactTest(Game& g, int object) {
    FlightState& f = g.flight;
    const WorldObject& o = f.World[size_t(object)];
    const int px = f.ScrollX + 160, py = f.PlayerY;
    const int hw = o.Width / 2, hh = o.Height / 2;
    if (px < o.X - hw || px > o.X + hw || py < o.Y - hh || py > o.Y + hh) return;
    f.ContactCode = o.ContactKind;
    f.ContactSeen = 1;
    if (o.ContactKind != 100) ApplyContact(g, object);
}

void ApplyContact(Game& g, int object) {
    FlightState& f = g.flight;
    const uint8_t kind = f.World[size_t(object)].ContactKind;
    if (kind == kContactPigPen) {
        f.outcome.PigTally = uint16_t(f.outcome.PigTally + 500);
        f.PigPenCounter = uint8_t(f.PigPenCounter + 1);
        // The first 23 contacts move a zone to the aircraft, so the box stays around the player.
        // The 24th parks both zones and clears the code; by then the tally has grown by 12000.
        if (f.PigPenCounter >= 24) {
            f.ContactCode = 0;
            f.PigPenCounter = 0;
            RunObjectScript(g, ObjectScript::PigPenReset);
            for (int zone : {kObjPigZoneA, kObjPigZoneB}) {
                f.World[size_t(zone)].X = -3200;
                f.World[size_t(zone)].Y = 175;
            }
        } else {
            // The zone travels with the aircraft.
            WorldObject& zone = f.World[size_t(f.Heading >= 8 && f.Heading <= 24 ? kObjPigZoneB : kObjPigZoneA)];
            zone.X = int16_t(f.ScrollX + 160);
            zone.Y = f.PlayerY;
            RunObjectScript(g, ObjectScript::PigPen);
        }
    } else if (kind == kContactAnvil) {
        RunObjectScript(g, ObjectScript::Anvil);
        // The star and the CRASH! sign come up at the balloon that was hit,
        // placed as the world table places them for the first balloon.
        const WorldObject& balloon = f.World[size_t(object)];
        WorldObject& star = f.World[kObjStar];
        WorldObject& sign = f.World[kObjCrashSign];
        star.HitPoints = 1;
        star.X = balloon.X;
        star.Y = balloon.Y;
        sign.HitPoints = 1;
        sign.X = balloon.X;
        sign.Y = int16_t(balloon.Y + 60);
        f.AnvilSoundRequest = 1;
        // Replaces the object's own kind, so the damage below is always 255 - 170 = 85.
        f.ContactCode = 255;
    }
    if (f.ContactCode >= 200) {
        if (f.ContactCode == kContactDeadly) f.CrashState = 200;
        // The loss grows with the code: 200 costs 30, 255 costs 85. The result is held at 0 before
        // it is narrowed to int8_t.
        f.Health = int8_t(std::max(0, f.Health - (f.ContactCode - 170)));
        if (f.ContactCode <= kContactDebris) {
            WorldObject& debris = f.World[kObjDebris];
            debris.HitPoints = 1;
            debris.Picture = BankImage(g, kBankSky, 68);
            debris.X = int16_t(f.ScrollX + 160);
            debris.Y = f.PlayerY;
        }
    }
    f.ContactCode = 0;
}

}  // namespace sky
