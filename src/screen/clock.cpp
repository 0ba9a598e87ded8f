// The DOS clock: the one snapshot that paces every animated screen and the
// flight, and the waits measured against it. Every wait lets the machine idle.
#include "screen/screen.h"

namespace sky {

TimeOfDay TakeClockSnapshot(Game& g) {
    g.shell.ClockSnapshot = g.machine.GetTime();
    return g.shell.ClockSnapshot;
}

void WaitFrame(Game& g) {
    for (;;) {
        // Only the second and hundredths fields count: a changed second adds
        // 100 whatever the step, so the elapsed time lies in 0..199.
        const TimeOfDay t = g.machine.GetTime();
        const TimeOfDay& s = g.shell.ClockSnapshot;
        const int elapsed = t.hundredths - s.hundredths + (t.second != s.second ? 100 : 0);
        if (elapsed >= 12) break;
        g.machine.Idle();
    }
    TakeClockSnapshot(g);
}

void WaitSeconds(Game& g, uint8_t n) {
    TakeClockSnapshot(g);
    for (;;) {
        // One minute boundary is handled; the waits are far shorter than that.
        const TimeOfDay t = g.machine.GetTime();
        const TimeOfDay& s = g.shell.ClockSnapshot;
        const int second = t.second + (t.minute != s.minute ? 60 : 0);
        if (second - s.second >= n) break;
        g.machine.Idle();
    }
}

}  // namespace sky
