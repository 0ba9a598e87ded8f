// The SDL machine's class, shared by the files that make it up: the machine
// and its clock (sdl_machine.cpp), the window and picture (sdl_video.cpp), the
// keyboard, mouse and game pads (sdl_input.cpp) and the audio device
// (sdl_audio.cpp). Only these files include it.
#pragma once

#include <SDL.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/dos_clock.h"
#include "host/sdl/sdl_machine.h"
#include "host/window_input.h"

namespace sky {

constexpr int kSdlAudioRate = 44100;
constexpr uint64_t kUsPerDay = 86400000000ull;

// One game pad or plain joystick; a plain one's first hat is its d-pad.
struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* stick = nullptr;
    SDL_JoystickID id = -1;
    uint8_t hat = SDL_HAT_CENTERED;
    // The stick's buttons (bit 0 A, bit 1 B) whose press typed a key: one
    // press is one answer, so they read as let go until they are.
    uint8_t typed = 0;
};

class SdlMachine : public MachineBase {
public:
    SdlMachine(const MachineConfig& config, const SoundKitMaker& makeKit);
    ~SdlMachine() override;

    // ---- Machine ----
    void Idle() override;
    void WaitConsoleKey() override;
    bool SetVideoMode(uint8_t mode) override;
    void SetVgaPalette(const uint8_t* rgb, int first, int count) override;
    void SetEgaPaletteRegister(int reg, uint8_t value) override;
    void Present(const uint8_t* frame) override;
    void MouseSetPosition(int16_t x, int16_t y) override;
    void SetMouseCaptured(bool captured) override;
    void JoystickPosition(uint16_t& x, uint16_t& y) override;
    uint8_t JoystickSwitches() override;
    void SetActivity(PlayerActivity activity) override;
    void SetPaused(bool paused) override;
    // The game's sensitivity and dead zone keys: the window shows the new value.
    void MouseSetSensitivity(uint16_t h, uint16_t v, uint16_t dbl) override;
    void JoystickMarginChanged(uint16_t margin) override;

    uint64_t PicturesDrawn() const { return pictures_; }

protected:
    void BeforePoll() override { PumpEvents(); }
    uint64_t NowTicks() override;
    TimeOfDay Now() override;
    // The window shows the notice for a few seconds, over the picture and in
    // its title.
    void Notice(const std::string& text) override;

private:
    void EndNotice();
    uint64_t ClockUs() const;
    uint64_t NowMs() const;
    static bool CareerFilesExist(const std::filesystem::path& dir);

    // ---- window and picture ----
    bool MakeWindow();
    bool SoftwareGl();
    void DestroyWindow();
    void UpdateTitle();
    void SetFullscreen(bool on);
    void Render();

    // ---- the key card ----
    void ShowKeyCard();

    // ---- events ----
    void PumpEvents();
    void Handle(const SDL_Event& e);
    void MouseCounts(int dx, int dy, bool movePointer);
    void KeyDown(const SDL_KeyboardEvent& k);
    void Text(const char* text);

    // ---- game pads ----
    void OpenPads();
    void ClosePad(SDL_JoystickID id);
    Pad* FindPad(SDL_JoystickID id);
    const Pad* ActivePad() { return FindPad(active_); }
    bool IsPlainStick(SDL_JoystickID id);
    uint16_t Axis(const Pad& p, int axis) const;
    bool StickButton(const Pad& p, int b) const;
    bool Dpad(const Pad& p, PadButton b) const;
    static uint8_t HatBit(PadButton b);
    void HatEvent(SDL_JoystickID id, uint8_t value);
    void PadButtonEvent(SDL_JoystickID id, PadButton b, bool down);
    void RepeatPadButtons();

    // ---- audio ----
    bool OpenAudio();
    static void AudioCallback(void* self, Uint8* stream, int len);
    void MixAudio(int16_t* out, int frames);

    const uint64_t startUs_;
    const std::chrono::steady_clock::time_point start_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* viewTex_ = nullptr;  // the picture at the view's size
    ViewRect view_{0, 0, 320, 200};
    int windowedW_ = 0, windowedH_ = 0;  // the window's size before fullscreen
    uint32_t pixels_[kScreenW * kScreenH] = {};
    bool dirty_ = false;
    uint64_t pictures_ = 0;
    bool captured_ = false;
    std::optional<std::chrono::steady_clock::time_point> noticeUntil_;
    std::string noticeText_;
    bool dropText_ = false, textRepeat_ = false;
    int countRestX_ = 0, countRestY_ = 0;
    WindowPointer pointer_;

    PlayerActivity activity_ = PlayerActivity::Menus;
    bool paused_ = false;
    bool cardUp_ = false;
    const std::string cardKey_;
    bool firstStart_;  // no career files yet: the title tells the key card's key

    bool controllers_ = false;
    std::vector<Pad> pads_;
    SDL_JoystickID active_ = -1;       // the pad used last
    std::map<int, uint64_t> padHeld_;  // held repeating buttons: the time of the next repeat
    bool buttonsRead_ = false;         // the game read the stick's buttons since it last showed a frame

    SDL_AudioDeviceID audio_ = 0;
    int audioRate_ = kSdlAudioRate;
    KitStream stream_;  // audio thread only
};

}  // namespace sky
