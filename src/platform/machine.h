// The machine under the game: what DOS, the BIOS, the mouse driver, the joystick
// service and the sound card gave the original, in the same terms. Two backends
// implement it: the SDL window (platform/sdl) and the scripted headless machine
// (platform/headless). Nothing in the game talks to the operating system except
// through this interface and the file helpers of platform/files.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace sky {

class SoundKit;

// Thrown by the machine from any wait or poll once the window has been closed
// (or a headless script has run out). main catches it and runs Shutdown, so the
// game leaves through its one exit from wherever it was waiting.
struct WindowClosed {
    int exitStatus = 0;
};

// DOS time of day.
struct TimeOfDay {
    uint8_t hour = 0, minute = 0, second = 0, hundredths = 0;
};

// Video modes as the BIOS numbers them.
enum : uint8_t { kModeText = 0x02, kModeEga = 0x0D, kModeVga = 0x13 };

// What the video BIOS answers (the --adapter option).
enum class Adapter { Vga, Ega, None };

// What the player is doing, as far as the port's key card and game pad care:
// the joystick question at the start, another question that takes y or n
// ("Are you sure? [y/n]"), the menus, a pilot's name, a flight.
enum class PlayerActivity : uint8_t { JoystickQuestion, Question, Menus, NameEntry, Flight };

constexpr int kScreenW = 320;
constexpr int kScreenH = 200;

class Machine {
public:
    virtual ~Machine() = default;

    // ---- DOS console -------------------------------------------------------
    // Direct console input without echo and without waiting: -1 when no key is
    // waiting, else one byte. A key without a character arrives as 0 followed by
    // its scan code (two reads).
    virtual int ReadConsoleKey() = 0;
    // Discard every waiting key.
    virtual void FlushConsole() = 0;
    // Text to the DOS console (stdout).
    virtual void WriteConsole(std::string_view text) = 0;
    // Wait for one key on the terminal (the adapter message). Returns at once
    // when no key can be read there.
    virtual void WaitConsoleKey() = 0;

    // ---- clock ---------------------------------------------------------------
    // DOS time of day. It advances in 18.2 Hz ticks, as the DOS clock did.
    virtual TimeOfDay GetTime() = 0;
    // Called by every polling loop of the game when it found nothing to do:
    // sleeps until the next clock tick or input event (SDL), or lets the
    // virtual clock move on by one tick (headless). Pumps window events.
    virtual void Idle() = 0;

    // ---- video ---------------------------------------------------------------
    virtual Adapter QueryAdapter() = 0;
    // 0x13, 0x0D or kModeText. Returns false when the mode cannot be entered
    // (with SDL: the window could not be made), which start-up treats as no adapter.
    virtual bool SetVideoMode(uint8_t mode) = 0;
    // 256 VGA colour registers, 6-bit levels, from the first register.
    virtual void SetVgaPalette(const uint8_t* rgb, int first, int count) = 0;
    // One EGA palette register (0..15), in the 200-line modes' bit layout.
    virtual void SetEgaPaletteRegister(int reg, uint8_t value) = 0;
    // Show a finished frame: 320 x 200 pixel values, rows top to bottom. In the
    // VGA mode each byte is a palette index; in the EGA mode an EGA colour 0..15.
    virtual void Present(const uint8_t* frame) = 0;
    // The last frame given to Present, as RGB (for screenshots and tests).
    virtual void CaptureRgb(uint8_t* rgb320x200x3) = 0;

    // ---- mouse driver (interrupt 33h services) -------------------------------
    virtual bool MouseDriverInstalled() = 0;             // the vector check
    virtual int MouseReset() = 0;                        // service 0: 0 = no mouse
    virtual void MouseState(int16_t& x, int16_t& y, uint16_t& buttons) = 0;  // 3
    virtual void MouseSetPosition(int16_t x, int16_t y) = 0;                  // 4
    virtual uint16_t MousePresses(int button) = 0;       // 5: count since last query
    virtual void MouseHorizontalRange(int16_t min, int16_t max) = 0;          // 7
    virtual void MouseVerticalRange(int16_t min, int16_t max) = 0;            // 8
    virtual void MouseMotion(int16_t& dx, int16_t& dy) = 0;                   // 0Bh
    virtual void MouseSetSensitivity(uint16_t h, uint16_t v, uint16_t dbl) = 0;  // 1Ah
    virtual void MouseGetSensitivity(uint16_t& h, uint16_t& v, uint16_t& dbl) = 0;  // 1Bh
    // The port's own: grab the mouse during a flight, free it in the menus.
    virtual void SetMouseCaptured(bool captured) = 0;
    // The port's own: the game's joystick dead zone has changed (the "[" and
    // "]" keys), so that the next run can start with it.
    virtual void JoystickMarginChanged(uint16_t margin) = 0;

    // ---- BIOS joystick service ---------------------------------------------
    // Readings of joystick A (0..255 each); 0, 0 with none attached.
    virtual void JoystickPosition(uint16_t& x, uint16_t& y) = 0;
    // Switch byte: F0h none pressed, E0h button 1, D0h button 2, C0h both.
    virtual uint8_t JoystickSwitches() = 0;

    // ---- sound -----------------------------------------------------------------
    // The sound kit that plays the effect and the song in the background. The
    // machine feeds it: the SDL audio callback (under the device lock) or the
    // headless virtual clock. Null when there is no audio device at all.
    virtual SoundKit* Kit() = 0;

    // ---- files -----------------------------------------------------------------
    // Where the shipped data files are read and the career files are kept.
    virtual std::filesystem::path DataPath(std::string_view name) = 0;
    virtual std::filesystem::path SavePath(std::string_view name) = 0;

    // ---- the port's own -----------------------------------------------------------
    // The game tells the window what the player is doing (the key card shows
    // the keys for it) and when the P key holds the game (the title says so).
    virtual void SetActivity(PlayerActivity) {}
    virtual void SetPaused(bool) {}

    // ---- diagnostics -----------------------------------------------------------
    // The sound numbers written into each --trace line.
    virtual void SetTraceSound(int effect, int song) = 0;
    // One line for the player on the port's own message stream (stderr), not
    // the DOS console: a file the game could not read or write, and what it
    // did about it.
    virtual void Report(std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    // The game enters a screen (a short name such as "the main menu"): a
    // replay says where it stopped matching by it. Nothing else needs it.
    virtual void Landmark(const char* where) {}
};

}  // namespace sky
