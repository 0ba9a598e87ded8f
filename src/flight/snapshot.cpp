// The world snapshot: the flight world's state block as the program starts
// with it, written to items.dta at start-up and read back before every flight.
// Field by field, little-endian.
#include <vector>

#include "flight/flight.h"
#include "platform/files.h"

namespace sky {

namespace {

constexpr const char* kSnapshotFile = "items.dta";

// The writer and the reader walk the same table of fields (SnapshotFields).
// A field is one or two bytes; the reader folds some values into the range the
// game keeps them in; padding is written as zeros and skipped when read, end
// markers as FFFFh.
struct Writer {
    uint8_t* p;
    void Byte(unsigned v) { *p++ = uint8_t(v); }
    template <class T>
    void U8(const T& v, unsigned = 0xFF) {
        Byte(unsigned(v));
    }
    template <class T>
    void U16(const T& v, unsigned = 0x10000) {
        Byte(unsigned(v) & 0xFF);
        Byte((unsigned(v) >> 8) & 0xFF);
    }
    void Pad(int n) {
        for (int i = 0; i < n; ++i) Byte(0);
    }
    void EndMarks(int n) {
        for (int i = 0; i < n; ++i) U16(0xFFFFu);
    }
};

struct Reader {
    const uint8_t* p;
    uint16_t Word() {
        uint16_t v = uint16_t(p[0] | (p[1] << 8));
        p += 2;
        return v;
    }
    // mask: the bits kept.
    template <class T>
    void U8(T& v, unsigned mask = 0xFF) {
        v = T(*p++ & mask);
    }
    // modulus: the value's range.
    template <class T>
    void U16(T& v, unsigned modulus = 0x10000) {
        v = T(Word() % modulus);
    }
    void Pad(int n) { p += n; }
    void EndMarks(int n) { p += 2 * n; }
};

template <class Flight, class IO>
void SnapshotFields(Flight& f, IO& io) {
    for (auto& o : f.World) {
        io.U16(o.HitPoints);
        io.U16(o.Picture.bank);
        io.U16(o.Picture.offset);
        io.U16(o.X);
        io.U16(o.Y);
        io.U16(o.Width);
        io.U16(o.Height);
        io.U8(o.ContactKind);
        io.U8(o.ScoreValue);
    }
    io.EndMarks(3);
    for (auto& a : f.Aircraft) {
        io.U8(a.State);
        io.U8(a.Health);
        io.U16(a.Bank);
        io.U16(a.X);
        io.U16(a.Y);
        io.U16(a.Momentum);
        io.U16(a.FallSpeed);
        io.U16(a.Speed);
        io.U16(a.Skill);
        io.U8(a.Heading, 31);
        io.U8(a.FlipMode, 3);
        io.U8(a.RollFrame, 7);
        io.U8(a.RollCounter);
        io.U8(a.ReversalA);
        io.U8(a.ReversalB);
        io.U8(a.Attitude);
        io.U8(a.Fire);
    }
    io.EndMarks(1);
    io.U16(f.Bombs);
    io.U8(f.BalloonPopped);
    io.U8(f.ZeppelinPopped);
    io.U8(f.Attitude);
    io.U16(f.Throttle);
    io.U8(f.Heading, 31);
    io.U8(f.RollFrame, 7);
    io.U16(f.Momentum);
    io.U16(f.FallSpeed);
    io.U8(f.FlipMode, 3);
    io.Pad(2);
    io.U16(f.SmokeColumnRotation, 8);
    io.U16(f.BurstRotation, 16);
    io.U8(f.PigPenCounter);
    io.Pad(14);  // working values of the drift step and the vehicle scripts
    io.U16(f.TankDirection);
    io.U16(f.TrainSpeed);
    io.Pad(1);
    io.U16(f.BomberLastX);
    io.U16(f.BomberLastY);
    io.U16(f.BomberDx);
    io.U16(f.BomberDy);
    io.U16(f.BomberTarget);
    io.U16(f.ZeppelinTarget);
    io.U16(f.ZeppelinLastX);
    io.U16(f.ZeppelinLastY);
    io.U16(f.ZeppelinDx);
    io.U16(f.ZeppelinDy);
    io.U16(f.SmokeCount);
    io.U16(f.FallingBombCount);
    io.U16(f.PlayerBulletCount);
    io.U16(f.EnemyBulletCount);
}

// Offsets of the trailer's list counts.
constexpr int kListCountsAt = 4468;

}  // namespace

void EncodeWorldSnapshot(const FlightState& f, uint8_t* out) {
    Writer w{out};
    SnapshotFields(f, w);
}

void DecodeWorldSnapshot(FlightState& f, const uint8_t* in) {
    Reader r{in};
    SnapshotFields(f, r);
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
        if (counts.Word() > limit) return false;
    DecodeWorldSnapshot(g.flight, bytes.data());
    return true;
}

}  // namespace sky
