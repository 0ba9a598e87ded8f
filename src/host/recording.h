// Recorded games. A RecordingMachine stands between the game and the real
// machine and writes down every answer the game gets: keys, clock readings,
// mouse, joystick, the sound kit's results, and the checksum of every frame.
// A ReplayMachine gives the game those answers again, in order, while the
// real machine (windowed or headless) shows the frames and plays the sound;
// it compares every frame and stops at the first one that differs.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/kit_stream.h"
#include "host/machine_base.h"
#include "host/recording_file.h"
#include "platform/files.h"

namespace sky {

// The exit status of a replay that stops matching its recording.
constexpr int kReplayDiffers = 4;
// The exit status of a replay that matched up to the end of a recording that
// ends early (its run was killed while it was recorded).
constexpr int kReplayEndsEarly = 5;

// The career files a run starts from, as they are in a save folder now, and
// the same files put back (a file the recording lacks is removed).
std::vector<SavedFile> ReadCareerFiles(const std::filesystem::path& saveDir);
bool WriteCareerFiles(const std::filesystem::path& saveDir, const std::vector<SavedFile>& files);

// The checksum of the picture the machine shows now: its last frame in its colours.
uint64_t PictureChecksum(const MachineBase& m);

// Passes the game's sound kit calls on to the real kit (when there is one) and
// lets the machine in between record their results or give the recorded ones.
class KitTap final : public SoundKit {
public:
    // Given a call (its number and a digest of its arguments) and the real
    // kit's result (0 without a kit), gives the game's answer.
    using Through = std::function<int32_t(uint8_t op, uint64_t args, int32_t actual)>;
    KitTap(SoundKit* real, Through through) : real_(real), through_(std::move(through)) {}

    int DetectDigitisedCard() override;
    int OpenDevice(int device) override;
    int CloseDevice(int device) override;
    int OpenLibrary(const std::string& path) override;
    int CloseLibrary() override;
    int32_t LibrarySoundSize(const std::string& member, uint16_t kind) override;
    int CreateSound(int slot, uint16_t kind, uint32_t size) override;
    int LoadLibrarySound(const std::string& member, int slot) override;
    int PlaySound(int slot, uint32_t startOffset, uint16_t repeat) override;
    int PauseChannel(uint16_t kind) override;
    int ResumeChannel(uint16_t kind) override;
    int StopChannel(uint16_t kind) override;
    int32_t Status(uint16_t kind) override;
    int FreeSound(int slot) override;
    void Mix(int16_t* out, int frames, int rate) override {
        if (real_) real_->Mix(out, frames, rate);
    }
    void Tick() override {
        if (real_) real_->Tick();
    }

private:
    template <class F>
    int32_t Pass(uint8_t op, uint64_t args, F&& call) {
        return through_(op, args, real_ ? call(*real_) : 0);
    }
    SoundKit* real_;
    Through through_;
};

// Passes every call on to the real machine. The recording and the replay
// take over the calls whose answers they record or give back.
class MachineBetween : public Machine {
public:
    explicit MachineBetween(MachineBase& real) : m_(real) {}

    int ReadConsoleKey() override { return m_.ReadConsoleKey(); }
    void FlushConsole() override { m_.FlushConsole(); }
    void WriteConsole(std::string_view text) override { m_.WriteConsole(text); }
    void WaitConsoleKey() override { m_.WaitConsoleKey(); }
    TimeOfDay GetTime() override { return m_.GetTime(); }
    void Idle() override { m_.Idle(); }
    Adapter QueryAdapter() override { return m_.QueryAdapter(); }
    bool SetVideoMode(uint8_t mode) override { return m_.SetVideoMode(mode); }
    void SetVgaPalette(const uint8_t* rgb, int first, int count) override { m_.SetVgaPalette(rgb, first, count); }
    void SetEgaPaletteRegister(int reg, uint8_t value) override { m_.SetEgaPaletteRegister(reg, value); }
    void Present(const uint8_t* frame) override { m_.Present(frame); }
    void CaptureRgb(uint8_t* rgb) override { m_.CaptureRgb(rgb); }
    bool MouseDriverInstalled() override { return m_.MouseDriverInstalled(); }
    int MouseReset() override { return m_.MouseReset(); }
    void MouseState(int16_t& x, int16_t& y, uint16_t& buttons) override { m_.MouseState(x, y, buttons); }
    void MouseSetPosition(int16_t x, int16_t y) override { m_.MouseSetPosition(x, y); }
    uint16_t MousePresses(int button) override { return m_.MousePresses(button); }
    void MouseHorizontalRange(int16_t min, int16_t max) override { m_.MouseHorizontalRange(min, max); }
    void MouseVerticalRange(int16_t min, int16_t max) override { m_.MouseVerticalRange(min, max); }
    void MouseMotion(int16_t& dx, int16_t& dy) override { m_.MouseMotion(dx, dy); }
    void MouseSetSensitivity(uint16_t h, uint16_t v, uint16_t dbl) override { m_.MouseSetSensitivity(h, v, dbl); }
    void MouseGetSensitivity(uint16_t& h, uint16_t& v, uint16_t& dbl) override { m_.MouseGetSensitivity(h, v, dbl); }
    void SetMouseCaptured(bool captured) override { m_.SetMouseCaptured(captured); }
    void JoystickMarginChanged(uint16_t margin) override { m_.JoystickMarginChanged(margin); }
    void JoystickPosition(uint16_t& x, uint16_t& y) override { m_.JoystickPosition(x, y); }
    uint8_t JoystickSwitches() override { return m_.JoystickSwitches(); }
    SoundKit* Kit() override { return m_.Kit(); }
    std::filesystem::path DataPath(std::string_view name) override { return m_.DataPath(name); }
    std::filesystem::path SavePath(std::string_view name) override { return m_.SavePath(name); }
    void SetTraceSound(int effect, int song) override { m_.SetTraceSound(effect, song); }
    void Report(std::string_view line) override { m_.Report(line); }
    void SetActivity(PlayerActivity activity) override { m_.SetActivity(activity); }
    void SetPaused(bool paused) override { m_.SetPaused(paused); }

protected:
    MachineBase& m_;
};

class RecordingMachine final : public MachineBetween {
public:
    // `files`: the career files the run starts from.
    RecordingMachine(MachineBase& real, std::vector<SavedFile> files, const std::string& commandTail);

    // Starts the file, which then grows as the run goes, a chunk at a time,
    // so that a run killed halfway leaves a recording of its part. False
    // (with the reason) when it cannot be written.
    bool Open(const std::filesystem::path& path, std::string& problem);
    // Writes the rest and the end; false (with the reason) when the recording
    // could not be written whole.
    bool Finish(std::string& problem);

    int ReadConsoleKey() override;
    void WaitConsoleKey() override;
    TimeOfDay GetTime() override;
    void Idle() override;
    Adapter QueryAdapter() override;
    bool SetVideoMode(uint8_t mode) override;
    void Present(const uint8_t* frame) override;
    bool MouseDriverInstalled() override;
    int MouseReset() override;
    void MouseState(int16_t& x, int16_t& y, uint16_t& buttons) override;
    uint16_t MousePresses(int button) override;
    void MouseMotion(int16_t& dx, int16_t& dy) override;
    void MouseGetSensitivity(uint16_t& h, uint16_t& v, uint16_t& dbl) override;
    void JoystickPosition(uint16_t& x, uint16_t& y) override;
    uint8_t JoystickSwitches() override;
    SoundKit* Kit() override { return rec_.kit ? &kit_ : nullptr; }
    void Landmark(const char* where) override;

private:
    void Put(RecEvent kind, uint64_t a = 0, uint64_t b = 0, uint64_t c = 0, uint64_t d = 0);
    void Add(const Event& e);
    // Appends the events so far as a chunk; false once the file cannot grow.
    bool WriteChunk();
    // Runs a call of the real machine; when it throws WindowClosed, that is recorded.
    template <class F>
    auto Tap(F&& call) -> decltype(call());

    Recording rec_;
    EventWriter w_;
    KitTap kit_;
    AppendFile file_;
    RecordingStream stream_;
    std::string path_, problem_;
    uint32_t chunkFrames_ = 0, framesWritten_ = 0;
    uint64_t bytesWritten_ = 0;
    bool stopped_ = false;  // the file takes no more: a write failed, or the run outgrew a recording
};

// The real machine shows the frames and plays the sound; the answers come
// from the recording. Calls that only tell the machine something go on to
// the real one, except the mouse grab: the viewer's mouse stays free.
class ReplayMachine final : public MachineBetween {
public:
    // `name` names the recording in messages. `paced`: Idle waits as the real
    // machine does (else it returns at once: the timedemo). `retakeShots`:
    // the recorded screenshots are saved again into the machine's shots folder.
    // `compareFrames` false: the recording only steers (for the fuzz target).
    ReplayMachine(MachineBase& real, const Recording& rec, std::string name, bool paced, bool retakeShots,
                  std::FILE* err, bool compareFrames = true);

    // After the run: the status to exit with, given the game's. A replay that
    // ended before its recording did differs from it; one of a recording that
    // ends early ends with kReplayEndsEarly when all it holds matched.
    int Finish(int gameStatus);
    uint64_t Frames() const { return frames_; }

    int ReadConsoleKey() override;
    void WaitConsoleKey() override;
    TimeOfDay GetTime() override;
    void Idle() override;
    Adapter QueryAdapter() override;
    bool SetVideoMode(uint8_t mode) override;
    void Present(const uint8_t* frame) override;
    bool MouseDriverInstalled() override;
    int MouseReset() override;
    void MouseState(int16_t& x, int16_t& y, uint16_t& buttons) override;
    uint16_t MousePresses(int button) override;
    void MouseMotion(int16_t& dx, int16_t& dy) override;
    void MouseGetSensitivity(uint16_t& h, uint16_t& v, uint16_t& dbl) override;
    void SetMouseCaptured(bool) override {}
    // The recorded player's sensitivity and dead zone keys leave the viewer's
    // settings as they are.
    void MouseSetSensitivity(uint16_t, uint16_t, uint16_t) override {}
    void JoystickMarginChanged(uint16_t) override {}
    void JoystickPosition(uint16_t& x, uint16_t& y) override;
    uint8_t JoystickSwitches() override;
    SoundKit* Kit() override { return rec_.kit ? &kit_ : nullptr; }
    void Landmark(const char* where) override;

private:
    // The next answer, which must be of this kind. Screens and screenshots on
    // the way are taken in passing; a recorded WindowClosed is thrown. Null
    // once the replay has stopped (or when it stops here): a call that may
    // throw WindowClosed then throws it.
    const Event* Take(RecEvent want, bool mayThrow = true);
    // The next event that is neither a screen nor a screenshot, not taken.
    const Event* Peek();
    void Stop(const std::string& why, int status);
    void StopAtEarlyEnd();
    // Where the run is: the frame, the time of day, the screen.
    std::string Where() const;
    // Runs a call of the real machine; a closed window stops the replay.
    template <class F>
    void Real(F&& call);

    const Recording& rec_;
    std::string name_;
    bool paced_, retakeShots_, compareFrames_;
    std::FILE* err_;
    EventReader reader_;
    Event next_;
    bool havePeek_ = false, atEnd_ = false;
    KitTap kit_;

    bool stopped_ = false, differs_ = false;
    int stopStatus_ = 0;
    uint64_t frames_ = 0;
    TimeOfDay time_{};         // the last time of day the game was given
    TimeOfDay screenStart_{};  // the time of day the screen began
    std::string screen_ = "start-up", recordedScreen_ = "start-up";
};

}  // namespace sky
