// The program in a web page: the page (web/skyweb.js) turns its address into
// the command line, this builds the web machine and starts the game.
#include <emscripten.h>

#include <string_view>

#include "host/run.h"
#include "host/web/web_machine.h"
#include "shell/shell.h"

EM_JS(void, sky_js_ended, (int status), { SkyWeb.ended(status); });

int main(int argc, char** argv) {
    // A script with a given clock runs on the virtual clock, as headless.
    bool script = false, clock = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        script |= a == "--script" || a.starts_with("--script=");
        clock |= a == "--clock" || a.starts_with("--clock=");
    }
    const bool virtualClock = script && clock;
    int status = sky::RunMain(argc, argv, [virtualClock](const sky::MachineConfig& c, const sky::SoundKitMaker& kit) {
        return sky::CreateWebMachine(c, kit, virtualClock);
    });
    sky_js_ended(status);
    return status;
}
