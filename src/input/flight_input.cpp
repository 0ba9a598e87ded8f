// The flight's input in its pieces around the frame loop's quit and ending
// tests: at most one key per frame, then the stick and the mouse.
#include "input/input.h"

namespace sky {

bool FlightInputKeys(Game& g) {
    g.input.ctl.Button1 = 0;
    g.input.ctl.Button2 = 0;
    return PollKeyboard(g);
}

void FlightInputFlush(Game& g) { FlushKeyboard(g); }

void FlightInputDevices(Game& g) {
    PollJoystick(g);
    ReadMouseMotion(g);
    ReadMouse(g);
}

}  // namespace sky
