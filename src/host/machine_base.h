// What both machines share: the console key queue, the mouse driver, the
// joystick readings, the colour registers and the last frame, screenshots,
// the trace, the file folders, the sound kit and the input script.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/display.h"
#include "host/kit_stream.h"
#include "host/mouse_driver.h"
#include "host/script.h"
#include "host/settings.h"
#include "platform/machine.h"

namespace sky {

struct MachineConfig {
    Adapter adapter = Adapter::Vga;
    std::filesystem::path dataDir = ".";
    std::filesystem::path saveDir = ".";
    std::filesystem::path shotsDir = ".";  // empty: no screenshots (a replay without --shots)
    std::filesystem::path traceFile;       // empty: no trace
    std::filesystem::path audioOut;        // headless: empty for no WAV
    TimeOfDay clock{12, 0, 0, 0};          // headless start
    int scale = 0;                         // SDL: 0 = the largest that fits
    bool fullscreen = false;
    bool aspect = true;
    bool mousePresent = true;
    bool vsync = true;                  // SDL: wait for the display's refresh where the driver can
    CrtLook crt = CrtLook::Off;         // SDL and the page: the look of the picture (never of shots)
    int keyCardKey = 68;                // SDL: the key card's key, by its HID number (68 is F11)
    std::filesystem::path padMappings;  // SDL: extra game pad mappings in SDL's format; empty for none
    // The settings as the file keeps them (the window's fields above are this
    // run's: the command line's choice over the file's), and the file a
    // change is written to: empty for none.
    Settings settings;
    std::filesystem::path settingsFile;
    std::FILE* out = stdout;  // the DOS console
    std::FILE* err = stderr;  // the port's messages
};

class MachineBase : public Machine {
public:
    MachineBase(const MachineConfig& config, std::unique_ptr<SoundKit> kit);
    ~MachineBase() override;

    // ---- Machine ----
    int ReadConsoleKey() override;
    void FlushConsole() override;
    void WriteConsole(std::string_view text) override;
    TimeOfDay GetTime() override;
    Adapter QueryAdapter() override { return config_.adapter; }
    bool SetVideoMode(uint8_t mode) override;
    void SetVgaPalette(const uint8_t* rgb, int first, int count) override;
    void SetEgaPaletteRegister(int reg, uint8_t value) override;
    void Present(const uint8_t* frame) override;
    void CaptureRgb(uint8_t* rgb320x200x3) override;
    bool MouseDriverInstalled() override { return config_.mousePresent; }
    int MouseReset() override;
    void MouseState(int16_t& x, int16_t& y, uint16_t& buttons) override;
    void MouseSetPosition(int16_t x, int16_t y) override { mouse_.SetPosition(x, y); }
    uint16_t MousePresses(int button) override;
    void MouseHorizontalRange(int16_t min, int16_t max) override { mouse_.HorizontalRange(min, max); }
    void MouseVerticalRange(int16_t min, int16_t max) override { mouse_.VerticalRange(min, max); }
    void MouseMotion(int16_t& dx, int16_t& dy) override;
    void MouseSetSensitivity(uint16_t h, uint16_t v, uint16_t dbl) override;
    void MouseGetSensitivity(uint16_t& h, uint16_t& v, uint16_t& dbl) override { mouse_.GetSensitivity(h, v, dbl); }
    // The mouse steers from now on (a flight) or points (the menus). Motion
    // made before the capture is forgotten: the flight's first read counts
    // only motion made during the flight.
    void SetMouseCaptured(bool captured) override;
    void JoystickMarginChanged(uint16_t margin) override;
    void JoystickPosition(uint16_t& x, uint16_t& y) override;
    uint8_t JoystickSwitches() override;
    SoundKit* Kit() override { return kit_.get(); }
    std::filesystem::path DataPath(std::string_view name) override;
    std::filesystem::path SavePath(std::string_view name) override;
    void SetTraceSound(int effect, int song) override { traceEffect_ = effect, traceSong_ = song; }
    void Report(std::string_view line) override;

    // ---- driving the machine from outside (scripts, tests, the window) ----
    // Loads a script to play from the next Idle on. Returns the error, if any.
    std::optional<ScriptError> LoadScript(std::string_view text, std::string name = "script");
    void SetScript(Script script);
    // The BIOS keyboard buffer holds 15 keys, each a character or 0 and a scan
    // code. A key that finds it full is lost, as on DOS; false then. A key the
    // system repeats is queued only while the buffer is empty: the menus read
    // a key every 110 to 165 ms, slower than any key repeat, so repeats would
    // pile up and a held key would run on long after it was let go.
    static constexpr size_t kKeyBufferKeys = 15;
    bool QueueKey(const KeyBytes& key, bool repeat = false);
    bool QueueByte(uint8_t byte, bool repeat = false);
    MouseDriver& Mouse() { return mouse_; }
    void SetJoystick(uint16_t x, uint16_t y) { joyX_ = x, joyY_ = y; }
    void SetJoystickSwitches(uint8_t s) { joySwitches_ = s; }
    // The window is closed: every later wait or poll throws WindowClosed.
    void Close(int exitStatus = 0);
    bool Closed() const { return closed_; }
    // Saves the last presented frame as shotsDir/NAME.png. A failure is
    // reported and leaves no file.
    bool SaveShot(const std::string& name);
    // F12: the next free "skymenagerie-NNNN.png", and a notice of where it
    // went (or why it could not be saved).
    void SaveNumberedShot();
    // Closes what the run wrote beside the game (the trace; headless, the WAV
    // file too). OutputsFailed: a file could not be written, here or during
    // the run (a script's screenshots included), and that was said on stderr;
    // a run whose files are missing has not succeeded.
    virtual void FinishOutputs();
    bool OutputsFailed() const { return outputFailed_; }
    // Called with the name of every screenshot saved (a recording notes them).
    void OnShot(std::function<void(const std::string& name)> taken) { onShot_ = std::move(taken); }
    bool EgaMode() const { return mode_ == kModeEga; }

    // ---- the port's settings ----
    const Settings& StoredSettings() const { return config_.settings; }
    // What the player changed in the window, kept in the settings file: the
    // fullscreen switch, and a resize to another whole scale than the window
    // was made at (or last resized to).
    void NoteFullscreen(bool on);
    void NoteWindowScale(int scale) { windowScale_ = scale; }
    void NoteWindowSize(int w, int h);
    // The look of the window's or the page's picture, and the port key's step
    // to the next one, kept in the settings file. A look is always 4:3.
    CrtLook Crt() const { return config_.crt; }
    CrtLook NextCrt();
    bool FourThree() const { return config_.aspect || config_.crt != CrtLook::Off; }

    const uint8_t* LastFrame() const { return lastFrame_.data(); }
    const DisplayPalette& Colours() const { return colours_; }
    // Keys in the buffer, and a scan code still to be read counts as one.
    size_t KeysWaiting() const { return keyCount_ + (pendingScan_ >= 0); }

protected:
    // What a window machine does before the game reads its input (the key
    // buffer, the mouse, the joystick): take in the events waiting for it.
    virtual void BeforePoll() {}
    // Throws WindowClosed once the window has been closed or a stop signal
    // (Ctrl-C, SIGTERM, SIGHUP) has come; the exit status is then 128 plus
    // the signal's number.
    void CheckOpen() const;
    // A short notice for the player beside the game (F12's screenshot): the
    // window shows it for a moment. It has already gone to stderr.
    virtual void Notice(const std::string& text) {}
    // Says on stderr that a file of the run's could not be written, and why.
    void OutputFailed(const std::string& what, const std::filesystem::path& file, const std::string& why);
    // A file the run writes beside the game, looked at just after a write (or
    // closed): at the first write that failed it is said, with the system's
    // reason then, and the file is closed and written no more.
    void CheckOutput(std::FILE*& f, const std::string& what, const std::filesystem::path& file, bool close);
    // Clock ticks since the machine started, and the time of day now.
    virtual uint64_t NowTicks() = 0;
    virtual TimeOfDay Now() = 0;
    // Runs script commands until one waits or the script ends. Called from
    // Idle, so a script acts while the game is waiting.
    void PumpScript();
    bool ScriptPlaying() const { return hasScript_ && pc_ < script_.commands.size(); }
    bool ScriptEnded() const { return hasScript_ && pc_ >= script_.commands.size(); }
    // With a script that has ended: close once its keys have been taken (or a
    // minute of clock time later, so no run can hang).
    void CloseAfterScript();

    MachineConfig config_;
    std::unique_ptr<SoundKit> kit_;

private:
    void RebuildColours();
    bool WriteShot(const std::string& name, std::string& problem);
    // Applies a change to the stored settings and writes the file when it
    // changed anything.
    void ChangeSettings(const std::function<void(Settings&)>& change);
    void StartCommand();
    [[noreturn]] void ScriptFailure(const ScriptCommand& c, const std::string& message, int status);

    bool closed_ = false;
    int windowScale_ = 0;
    Settings saved_;  // the settings as the file was read or last written
    int closeStatus_ = 0;

    std::array<KeyBytes, kKeyBufferKeys> keys_{};
    size_t keyHead_ = 0, keyCount_ = 0;
    int pendingScan_ = -1;   // the second read of a key without a character
    size_t keysQueued_ = 0;  // of the script's current key command

    MouseDriver mouse_;
    uint16_t joyX_ = 0, joyY_ = 0;
    uint8_t joySwitches_ = 0xF0;

    uint8_t mode_ = kModeText;
    std::array<uint8_t, 768> vgaRegisters_{};
    std::array<uint8_t, 16> egaRegisters_{};
    DisplayPalette colours_{};
    std::array<uint8_t, kScreenW * kScreenH> lastFrame_{};

    uint64_t frames_ = 0;
    std::FILE* trace_ = nullptr;
    int traceEffect_ = 0, traceSong_ = 0;
    std::function<void(const std::string&)> onShot_;
    bool outputFailed_ = false;

    Script script_;
    bool hasScript_ = false;
    size_t pc_ = 0;
    uint64_t waitFrames_ = 0, waitTicks_ = 0, lastFrameSeen_ = 0, lastFrameTicks_ = 0;
    uint64_t endedTicks_ = 0;
    bool endNoted_ = false;
};

}  // namespace sky
