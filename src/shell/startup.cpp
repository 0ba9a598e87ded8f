// The program's entry and its one way out: the switches, the video adapter,
// the joystick question, the mouse, the random seed, and Shutdown.
#include <cstring>
#include <string>

#include "career/career.h"
#include "flight/flight.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "sound/sound.h"

namespace sky {

namespace {

// Written to the console when neither adapter answers. The character after
// "Donnerwolke" is the grave accent.
constexpr char kAdapterMessage[] =
    " Von Donnerwolke`s Sky Menagerie requires\r\n"
    " an EGA or VGA graphics adapter.\r\n"
    "\r\n"
    " Press any key to continue.";

[[noreturn]] void Leave(Game& g, int status) {
    Shutdown(g);
    throw ProgramEnd{status};
}

void Panel(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    g.gfx.DrawColour = 1;
    ClearScreen(g);
    g.gfx.DrawColour = 16;
    g.gfx.BoxRect = {x1, y1, x2, y2};
    FillBox(g);
    g.gfx.DrawColour = 224;
}

void TextCentred(Game& g, int16_t x, int16_t y, const char* text) {
    g.gfx.Pen = {x, y};
    DrawTextCentred(g, text);
}

enum : int { kFxEngineStart = 1, kFxEngineRun = 2, kSongTipperary = 5 };

// The sound devices and the library, as the command line's sound switch says.
void OpenSound(Game& g) {
    switch (g.shell.SoundSwitch) {
        case 'N': return;  // nothing is opened: every sound request does nothing
        case 'I': break;
        case 'S':
            g.sound.EffectsAvailable = 1;
            OpenEffectsDevice(g);
            break;
        default:
            DetectEffectsDevice(g);
            if (g.sound.EffectsAvailable) OpenEffectsDevice(g);
            break;
    }
    OpenMusicDevice(g);
    OpenSoundLibrary(g);
}

// Asks whether the joystick is to be used; only y or n (either case) answer.
void JoystickQuestion(Game& g) {
    g.machine.Landmark("the joystick question");
    Panel(g, 10, 50, 309, 80);
    TextCentred(g, 164, 64, "Do you wish to use joystick? [y/n]");
    PresentFrame(g);
    g.input.JoystickEnabled = 0;
    g.machine.SetActivity(PlayerActivity::JoystickQuestion);
    uint8_t answer = 0;
    while (answer != 'Y' && answer != 'N') {
        const KeyRead k = ReadKey(g);
        if (!k.taken) g.machine.Idle();
        answer = uint8_t(k.code & ~0x20);
    }
    g.machine.SetActivity(PlayerActivity::Menus);
    if (answer == 'Y') {
        g.input.JoystickEnabled = 1;
        Panel(g, 50, 40, 269, 80);
        TextCentred(g, 160, 50, "Center joystick");
        TextCentred(g, 160, 64, "and press button or key.");
        PresentFrame(g);
        CalibrateJoystick(g);
    }
}

}  // namespace

void ParseSwitches(Game& g) {
    ShellState& s = g.shell;
    s.VideoSwitch = 0;
    s.SoundSwitch = 0;
    const char* tail = s.CommandTail;
    const size_t n = strnlen(tail, sizeof s.CommandTail);
    for (size_t i = 0; i < n; i += 2) {
        const char* slash = static_cast<const char*>(std::memchr(tail + i, '/', n - i));
        if (!slash) break;
        i = size_t(slash - tail);
        // The letter after the slash, folded to upper case; a slash at the end
        // of the tail is followed by the tail's closing carriage return.
        const uint8_t letter = uint8_t((i + 1 < n ? tail[i + 1] : '\r') & ~0x20);
        if (letter == 'E' || letter == 'V') s.VideoSwitch = letter;
        if (letter == 'N' || letter == 'S' || letter == 'I') s.SoundSwitch = letter;
    }
}

VideoChoice SelectVideoMode(Game& g) {
    Adapter a;
    if (g.shell.VideoSwitch == 'V')
        a = Adapter::Vga;
    else if (g.shell.VideoSwitch == 'E')
        a = Adapter::Ega;
    else
        a = g.machine.QueryAdapter();
    // A mode the machine cannot enter counts as no adapter.
    if (a == Adapter::Vga && SetVgaMode(g)) return VideoChoice::Vga;
    if (a == Adapter::Ega && SetEgaMode(g)) return VideoChoice::Ega;
    return VideoChoice::None;
}

void Startup(Game& g) {
    ParseSwitches(g);

    // The flight world's initial state; without it no flight could start,
    // and a save folder that cannot take it could not keep a career either.
    std::string problem;
    if (!SaveWorldSnapshot(g, &problem)) {
        g.machine.Report("skymenagerie: " + problem + "; the game needs a save folder it can write (--save-dir DIR)");
        Leave(g, 1);
    }

    if (SelectVideoMode(g) == VideoChoice::None) {
        g.machine.WriteConsole({kAdapterMessage, sizeof kAdapterMessage - 1});
        g.machine.WaitConsoleKey();
        Leave(g, 1);
    }

    LoadPalette(g);
    LoadHallOfFame(g);
    LoadRoster(g);

    OpenSound(g);

    JoystickQuestion(g);

    // Text drawing left DrawColour at 0: the screen goes black.
    ClearScreen(g);
    PresentFrame(g);

    InitMouse(g);
    g.input.ctl.Pointer = {160, 140};
    PlaceMouse(g);

    PlaySong(g, kSongTipperary);
    PlayEffect(g, kFxEngineStart);
    WaitEffectOrKey(g);
    PlayEffect(g, kFxEngineRun);

    LoadPicture(g, "title.dta");
    TakeClockSnapshot(g);
    PlayTitle(g);

    g.gfx.Pen.y = 186;
    PressAnyKey(g);

    StopEffect(g);  // the song goes on

    // The only seed of the random generator: the moment the title was left.
    const TimeOfDay t = TakeClockSnapshot(g);
    g.shell.RandomSeed = uint16_t(t.second * 256 + t.hundredths);

    g.shell.QuitRequested = 0;
    g.career.orders.OrdersReceived = 0;
    g.career.roster.PilotSelected = 0;
    MainLoop(g);
}

void Shutdown(Game& g) {
    CloseSoundLibrary(g);
    if (g.sound.EffectsAvailable) CloseEffectsDevice(g);
    if (g.sound.MusicAvailable) CloseMusicDevice(g);
    g.machine.SetVideoMode(kModeText);
}

int RunProgram(Game& g) {
    try {
        Startup(g);
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const WindowClosed& closed) {
        Shutdown(g);
        return closed.exitStatus;
    }
}

}  // namespace sky
