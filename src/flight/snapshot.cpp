// The world snapshot: the flight world's state block as the program starts
// with it, written to items.dta at start-up and read back before every flight.
// Field by field, little-endian.
#include <vector>

#include "flight/flight.h"
#include "platform/files.h"

namespace sky {

namespace {

constexpr const char* kSnapshotFile = "items.dta";

struct Writer {
    uint8_t* p;
    void U8(unsigned v) { *p++ = uint8_t(v); }
    void U16(unsigned v) {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void Zeros(int n) {
        for (int i = 0; i < n; ++i) U8(0);
    }
};

struct Reader {
    const uint8_t* p;
    uint8_t U8() { return *p++; }
    int8_t S8() { return int8_t(U8()); }
    uint16_t U16() {
        uint16_t v = uint16_t(p[0] | (p[1] << 8));
        p += 2;
        return v;
    }
    int16_t S16() { return int16_t(U16()); }
    void Skip(int n) { p += n; }
};

// Offsets of the trailer's list counts.
constexpr int kListCountsAt = 4468;

}  // namespace

void EncodeWorldSnapshot(const FlightState& f, uint8_t* out) {
    Writer w{out};
    for (const WorldObject& o : f.World) {
        w.U16(uint16_t(o.HitPoints));
        w.U16(o.Picture.bank);
        w.U16(o.Picture.offset);
        w.U16(uint16_t(o.X));
        w.U16(uint16_t(o.Y));
        w.U16(o.Width);
        w.U16(o.Height);
        w.U8(o.ContactKind);
        w.U8(uint8_t(o.ScoreValue));
    }
    for (int i = 0; i < 3; ++i) w.U16(0xFFFF);
    for (const AircraftRecord& a : f.Aircraft) {
        w.U8(a.State);
        w.U8(uint8_t(a.Health));
        w.U16(a.Bank);
        w.U16(uint16_t(a.X));
        w.U16(uint16_t(a.Y));
        w.U16(uint16_t(a.Momentum));
        w.U16(uint16_t(a.FallSpeed));
        w.U16(uint16_t(a.Speed));
        w.U16(uint16_t(a.Skill));
        w.U8(a.Heading);
        w.U8(a.FlipMode);
        w.U8(a.RollFrame);
        w.U8(a.RollCounter);
        w.U8(a.ReversalA);
        w.U8(a.ReversalB);
        w.U8(uint8_t(a.Attitude));
        w.U8(a.Fire);
    }
    w.U16(0xFFFF);
    w.U16(uint16_t(f.Bombs));
    w.U8(f.BalloonPopped);
    w.U8(f.ZeppelinPopped);
    w.U8(uint8_t(f.Attitude));
    w.U16(uint16_t(f.Throttle));
    w.U8(f.Heading);
    w.U8(f.RollFrame);
    w.U16(uint16_t(f.Momentum));
    w.U16(uint16_t(f.FallSpeed));
    w.U8(f.FlipMode);
    w.Zeros(2);
    w.U16(f.SmokeColumnRotation);
    w.U16(f.BurstRotation);
    w.U8(f.PigPenCounter);
    w.Zeros(14);  // working values of the drift step and the vehicle scripts
    w.U16(uint16_t(f.TankDirection));
    w.U16(uint16_t(f.TrainSpeed));
    w.Zeros(1);
    for (int16_t v : {f.BomberLastX, f.BomberLastY, f.BomberDx, f.BomberDy, f.BomberTarget, f.ZeppelinTarget,
                      f.ZeppelinLastX, f.ZeppelinLastY, f.ZeppelinDx, f.ZeppelinDy})
        w.U16(uint16_t(v));
    w.U16(f.SmokeCount);
    w.U16(f.FallingBombCount);
    w.U16(f.PlayerBulletCount);
    w.U16(f.EnemyBulletCount);
}

void DecodeWorldSnapshot(FlightState& f, const uint8_t* in) {
    Reader r{in};
    for (WorldObject& o : f.World) {
        o.HitPoints = r.S16();
        o.Picture.bank = r.U16();
        o.Picture.offset = r.U16();
        o.X = r.S16();
        o.Y = r.S16();
        o.Width = r.U16();
        o.Height = r.U16();
        o.ContactKind = r.U8();
        o.ScoreValue = r.S8();
    }
    r.Skip(6);
    for (AircraftRecord& a : f.Aircraft) {
        a.State = r.U8();
        a.Health = r.S8();
        a.Bank = r.U16();
        a.X = r.S16();
        a.Y = r.S16();
        a.Momentum = r.S16();
        a.FallSpeed = r.S16();
        a.Speed = r.S16();
        a.Skill = r.S16();
        a.Heading = r.U8() & 31;
        a.FlipMode = r.U8() & 3;
        a.RollFrame = r.U8() & 7;
        a.RollCounter = r.U8();
        a.ReversalA = r.U8();
        a.ReversalB = r.U8();
        a.Attitude = r.S8();
        a.Fire = r.U8();
    }
    r.Skip(2);
    f.Bombs = r.S16();
    f.BalloonPopped = r.U8();
    f.ZeppelinPopped = r.U8();
    f.Attitude = r.S8();
    f.Throttle = r.S16();
    f.Heading = r.U8() & 31;
    f.RollFrame = r.U8() & 7;
    f.Momentum = r.S16();
    f.FallSpeed = r.S16();
    f.FlipMode = r.U8() & 3;
    r.Skip(2);
    f.SmokeColumnRotation = r.U16() % 8;
    f.BurstRotation = r.U16() % 16;
    f.PigPenCounter = r.U8();
    r.Skip(14);
    f.TankDirection = r.S16();
    f.TrainSpeed = r.S16();
    r.Skip(1);
    for (int16_t* v : {&f.BomberLastX, &f.BomberLastY, &f.BomberDx, &f.BomberDy, &f.BomberTarget, &f.ZeppelinTarget,
                       &f.ZeppelinLastX, &f.ZeppelinLastY, &f.ZeppelinDx, &f.ZeppelinDy})
        *v = r.S16();
    f.SmokeCount = r.U16();
    f.FallingBombCount = r.U16();
    f.PlayerBulletCount = r.U16();
    f.EnemyBulletCount = r.U16();
}

bool SaveWorldSnapshot(Game& g, std::string* problem) {
    InitWorldState(g);
    uint8_t block[kWorldSnapshotSize];
    EncodeWorldSnapshot(g.flight, block);
    return WriteFileAtomic(g.machine.SavePath(kSnapshotFile), block, sizeof block, problem);
}

bool RestoreWorldSnapshot(Game& g) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(g.machine.SavePath(kSnapshotFile), bytes, kWorldSnapshotSize)) return false;
    if (bytes.size() != size_t(kWorldSnapshotSize)) return false;
    // The list counts must fit their lists, or the file is not ours.
    Reader counts{bytes.data() + kListCountsAt};
    const int limits[] = {kMaxSmokePuffs, kMaxFallingBombs, kMaxPlayerBullets, kMaxEnemyBullets};
    for (int limit : limits)
        if (counts.U16() > limit) return false;
    DecodeWorldSnapshot(g.flight, bytes.data());
    return true;
}

}  // namespace sky
