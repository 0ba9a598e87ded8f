// The flight model shared by every aircraft, the manoeuvres and the player's
// pitch and manoeuvre keys.
#include "flight/flight.h"
#include "state/input_state.h"

namespace sky {

namespace {

// Flies one aircraft a frame at a time: FlyAircraft works on the shared slot in g.flight, trades
// height for momentum, turns heading and speed into x and y steps, and hands over to OnGround from
// y 180 down. Headings are 32nds of a circle, 0 left, 8 up, 16 right, 24 down, while y grows
// downwards. For the player, SteerPlayer first changes the flight fields, LoadPlayerAircraft
// copies them into the slot, and StorePlayerAircraft brings the results back once the weapons have
// run.
constexpr std::array<uint8_t, 32> MakeHorizontal() {
    constexpr uint8_t quarter[9] = {255, 251, 237, 213, 181, 142, 98, 50, 0};
    std::array<uint8_t, 32> h{};
    for (int k = 0; k <= 8; ++k) h[size_t(k)] = quarter[k];
    for (int k = 1; k < 8; ++k) h[size_t(8 + k)] = h[size_t(8 - k)];
    for (int k = 0; k < 16; ++k) h[size_t(16 + k)] = h[size_t(k)];
    return h;
}

// The horizontal table a quarter circle on: entry 0 is h[8] = 0, entry 8 is h[16] = 255. Both
// tables hold magnitudes; the step functions add the sign.
constexpr std::array<uint8_t, 32> MakeVertical() {
    constexpr std::array<uint8_t, 32> h = MakeHorizontal();
    std::array<uint8_t, 32> v{};
    for (int k = 0; k < 32; ++k) v[size_t(k)] = h[size_t((k + 8) % 32)];
    return v;
}

int16_t Sum16(int a, int b) { return int16_t(a + b); }

// The high byte of (Momentum + speed), as 0..255.
int SpeedByte(const AircraftSlot& s) { return (uint16_t(s.Momentum + s.Speed) >> 8) & 0xFF; }

// Nose one step towards straight down.
void DropNose(AircraftSlot& s) {
    if (s.Heading == 24) return;
    // Headings 8 to 23 count up to 24 and the rest count down through 0 and 31, so neither side
    // passes it.
    if (s.Heading >= 8 && s.Heading <= 23)
        s.Heading = uint8_t(s.Heading + 1);
    else
        s.Heading = uint8_t((s.Heading + 31) % 32);
}

void OnGround(Game& g, AircraftSlot& s) {
    s.Y = 180;
    if (s.Heading >= 18 && s.Heading <= 29) {
        // Nose first into the ground.
        s.State = 100;
        if (s.IsPlayerSlot) {
            // Written to the flight record because StorePlayerAircraft does not copy the slot's
            // Health back.
            g.flight.Health = 0;
            g.flight.CrashState = 200;
        }
        return;
    }
    // Momentum 1600 becomes 1088, whose high byte 4 bounces the aircraft to y 178.
    s.Momentum = int16_t(s.Momentum > 512 ? s.Momentum - 512 : 0);
    const int high = (uint16_t(s.Momentum) >> 8) & 0xFF;
    if (high >= 2) s.Y = int16_t(s.Y - high / 2);  // a bounce
    const int total = s.Momentum + s.Speed;
    // Totals from 1025 to 1279 keep the heading, so the tail does not flip up and down around a
    // single threshold.
    if (total <= 1024) {
        s.Heading = (s.Heading >= 8 && s.Heading <= 29) ? 14 : 2;  // resting tail-down
        return;
    }
    if (total >= 1280) {
        if (s.Heading == 2) s.Heading = 0;
        if (s.Heading == 14) s.Heading = 16;
    }
}

}  // namespace

const std::array<uint8_t, 32> kHorizontalStep = MakeHorizontal();
const std::array<uint8_t, 32> kVerticalStep = MakeVertical();
const std::array<int8_t, 32> kMomentumChange = {20,  0,   -12, -18, -22, -26, -29, -31, -32, -31, -29,
                                                -26, -22, -18, -12, 0,   20,  25,  49,  71,  90,  106,
                                                118, 122, 126, 122, 118, 106, 90,  71,  49,  25};

int16_t HorizontalStep(const AircraftSlot& s) {
    const int h = s.Heading & 31;
    // Momentum 1024 and speed 512 give speed byte 6; at heading 0 that is 255 * 6 >> 8 = 5.
    const int dx = (kHorizontalStep[size_t(h)] * SpeedByte(s)) >> 8;
    return int16_t(h < 8 || h >= 24 ? -dx : dx);
}

int16_t VerticalStep(const AircraftSlot& s) {
    const int h = s.Heading & 31;
    const int dy = (kVerticalStep[size_t(h)] * SpeedByte(s)) >> 8;
    return int16_t(h <= 16 ? -dy : dy);
}

// IsPlayerSlot is left to the caller, which must set it before FlyAircraft or OnGround will not
// record the player's crash.
void LoadPlayerAircraft(Game& g) {
    FlightState& f = g.flight;
    AircraftSlot& s = f.slot;
    f.FireButton = g.input.ctl.Button1;
    s.State = f.ContactCode;
    s.Health = f.Health;
    s.Bank = kBankPlayerPlane;
    s.X = f.ScrollX;
    s.Y = f.PlayerY;
    s.Momentum = f.Momentum;
    s.FallSpeed = f.FallSpeed;
    s.Speed = f.Throttle;
    s.Skill = 0;
    s.Heading = f.Heading;
    s.FlipMode = f.FlipMode;
    s.RollFrame = f.RollFrame;
    s.RollCounter = f.RollCounter;
    s.ReversalA = f.ReversalA;
    s.ReversalB = f.ReversalB;
    s.Attitude = f.Attitude;
    s.Fire = f.FireButton;
    s.SlotIndex = 0;
}

void StorePlayerAircraft(Game& g) {
    FlightState& f = g.flight;
    const AircraftSlot& s = f.slot;
    f.ContactCode = s.State;
    f.ScrollX = s.X;
    f.PlayerY = s.Y;
    f.Momentum = s.Momentum;
    f.FallSpeed = s.FallSpeed;
    f.Throttle = s.Speed;
    f.Heading = s.Heading;
    f.FlipMode = s.FlipMode;
    f.RollFrame = s.RollFrame;
    f.RollCounter = s.RollCounter;
    f.ReversalA = s.ReversalA;
    f.ReversalB = s.ReversalB;
    f.Attitude = s.Attitude;
    f.FireButton = s.Fire;
}

void FlyAircraft(Game& g) {
    AircraftSlot& s = g.flight.slot;
    s.Heading &= 31;
    bool climbing = true;  // steps 2 and 3 run
    if (s.Health <= 0) {
        // Going down: the wreck keeps rolling.
        s.RollCounter = 1;
        if (s.SlotIndex == 2 && g.career.orders.Opponent == 3) {
            // This wreck rises until the ceiling holds it.
            s.RollCounter = 0;
            s.Y = Sum16(s.Y, -4);
            s.Heading = 0;
        } else {
            climbing = false;
        }
    }
    bool dropNose = !climbing;
    bool skipToStep = false;  // y below the ground line: straight to the steps
    if (climbing) {
        s.Momentum = int16_t(std::min(2048, s.Momentum + kMomentumChange[s.Heading]));
        if (s.Y > 180) {
            skipToStep = true;
        } else {
            const int total = s.Momentum + s.Speed;
            if (total >= 1536) {
                if (s.Y == 180) s.Y = 179;  // the wheels leave the ground
            } else if (total < 1280 && s.Y < 180) {
                s.Y = int16_t(s.Y + 1);  // sinking
            }
            // Low momentum drops the nose only above y 170, which leaves an aircraft on the ground
            // free to gather speed.
            if (s.Y < -600)
                dropNose = true;  // the ceiling
            else
                dropNose = !(s.Momentum >= 768 || s.Y >= 170);  // a stall
        }
    }
    if (!skipToStep) {
        if (dropNose) DropNose(s);
        // A negative sum would wrap in SpeedByte: -20 with no speed reads as 255, the fastest
        // step.
        if (s.Momentum < 0) s.Momentum = 0;
    }

    int16_t dx = HorizontalStep(s);
    // The heading turns by 16 only when AdvanceReversal finishes, so the sign is flipped here for
    // counts 4 and 5.
    if (s.ReversalA + s.ReversalB >= 4) dx = int16_t(-dx);  // the turn already moves the new way
    s.X = Sum16(s.X, dx);

    const uint8_t h = s.Heading;
    const bool restingNose = h == 2 || h == 3 || h == 13 || h == 14 || h == 15;
    // A raised resting nose would otherwise lift the aircraft at any speed; it has to reach a
    // total of 1536 and y 179 first.
    if (!(s.Y >= 180 && restingNose)) {
        s.Y = Sum16(s.Y, VerticalStep(s));
        if (s.Y <= -700) s.Y = -700;
        if (s.Y < 180) return;
    }
    OnGround(g, s);
}

// Runs one step of the active reversal, A before B. Counts 1 to 5 return 8 to 12 for A and 13 to
// 17 for B.
uint8_t AdvanceReversal(Game& g) {
    AircraftSlot& s = g.flight.slot;
    const bool a = s.ReversalA != 0;
    uint8_t& counter = a ? s.ReversalA : s.ReversalB;
    const uint8_t step = counter;
    counter = uint8_t(counter + 1);
    if (step == 5) {
        counter = 0;
        s.Attitude = int8_t(-s.Attitude);
        s.Heading = uint8_t((s.Heading + 16) % 32);
        // Turning round from the resting heading 2 gives 18, which OnGround would treat as a
        // crash.
        if (s.Y >= 180 && (s.Heading == 17 || s.Heading == 18)) s.Heading = 15;
    }
    return uint8_t(step + (a ? 7 : 12));
}

void AdvanceRoll(Game& g) {
    AircraftSlot& s = g.flight.slot;
    // Started at 1, a roll moves RollFrame four steps, half of its eight, and the fifth call swaps
    // the attitude.
    if (s.RollCounter == 5) {
        s.Attitude = int8_t(-s.Attitude);
        s.RollCounter = 0;
    } else {
        s.RollCounter = uint8_t(s.RollCounter + 1);
        s.RollFrame = uint8_t((s.RollFrame + 1) % 8);
    }
}

void SteerPlayer(Game& g) {
    FlightState& f = g.flight;
    // One manoeuvre at a time: keys are ignored until the running counter is back at 0.
    if (f.ReversalA || f.ReversalB || f.RollCounter) return;
    const uint8_t d = g.input.ctl.Direction;
    const uint8_t h = f.Heading & 31;
    const bool noseLeft = h >= 30 || h <= 3;
    const bool noseRight = h >= 14 && h <= 19;
    switch (d) {
        case kDirCentre: f.RollCounter = 1; break;
        case kDirUpLeft:
        case kDirLeft:
        case kDirDownLeft:
            // A key towards the nose starts reversal A, one away from it reversal B; a steep
            // heading rolls instead.
            if (noseLeft)
                f.ReversalA = 1;
            else if (noseRight)
                f.ReversalB = 1;
            else
                f.RollCounter = 1;
            break;
        case kDirUpRight:
        case kDirRight:
        case kDirDownRight:
            if (noseLeft)
                f.ReversalB = 1;
            else if (noseRight)
                f.ReversalA = 1;
            else
                f.RollCounter = 1;
            break;
        case kDirUp:
        case kDirDown: {
            // Attitude swaps the sense of the keys: up takes heading 16 to 15 when it is 1, and
            // heading 0 to 1 otherwise.
            const bool increase = (d == kDirUp) != (f.Attitude == 1);
            f.Heading = uint8_t((h + (increase ? 1 : 31)) % 32);
            // Crossing between 9 and 10 or 25 and 26, either way, turns the roll picture by half;
            // crossing back restores it, as 2 to 6 to 2.
            if ((!increase && (f.Heading == 9 || f.Heading == 25)) || (increase && (f.Heading == 10 || f.Heading == 26)))
                f.RollFrame = uint8_t((f.RollFrame + 4) % 8);
            break;
        }
        default: break;
    }
}

}  // namespace sky
