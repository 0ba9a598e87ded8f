// The SDL backend of the machine: the window, the keyboard, mouse and game
// controller, the audio callback, and a clock that sleeps between ticks.
#include "platform/sdl/sdl_machine.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <ctime>
#include <thread>

#include <termios.h>
#include <unistd.h>

#include "platform/dos_clock.h"
#include "platform/keys.h"

namespace sky {
namespace {

constexpr int kAudioRate = 44100;
constexpr uint64_t kUsPerDay = 86400000000ull;

// Microseconds since local midnight, now.
uint64_t LocalTimeOfDayUs() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The fraction comes from the same reading as the whole seconds, so the two cannot disagree.
    // At 01:02:03.5 the sum is 3,723 s and 500,000 us, which makes 3,723,500,000.
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    return (static_cast<uint64_t>(tm.tm_hour) * 3600 + tm.tm_min * 60 + tm.tm_sec) * 1000000ull +
           static_cast<uint64_t>(us);
}

// Game calls pull the outside world in as they go: Idle, key reads, mouse polls, Present and stick
// axes pump SDL's events, and Handle turns those into queued key bytes and mouse movements. The
// picture goes the other way: the base keeps frame and colours, and Render draws them, at once
// from Present or at the next Idle when dirty_ is set. Sound runs apart, on SDL's audio thread,
// and shares kit_ with the game.
class SdlMachine : public MachineBase {
public:
    // startUs_ and start_ are read one after the other because ClockUs adds the steady time since
    // start_ to startUs_. The kit is made before the audio device opens, as the callback uses it.
    SdlMachine(const MachineConfig& config, const SoundKitMaker& makeKit)
        : MachineBase(config, makeKit(true)),
          startUs_(LocalTimeOfDayUs()),
          start_(std::chrono::steady_clock::now()) {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_Init(0);
        // No sound card: the kit says so to the game, which then stays silent.
        if (!OpenAudio()) kit_ = makeKit(false);
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            controllers_ = true;
            OpenFirstStick();
        }
    }

    // The audio device goes first: closing it ends the callbacks, which use this object and the
    // kit. SDL_Quit comes last because the calls before it still need SDL's subsystems.
    ~SdlMachine() override {
        if (audio_) SDL_CloseAudioDevice(audio_);
        CloseStick();
        DestroyWindow();
        SDL_Quit();
    }

    // ---- Machine ----

    void Idle() override {
        CheckOpen();
        EndNotice();
        if (dirty_) Render();
        uint64_t nowUs = ClockUs();
        uint64_t tick = nowUs * kTicksPerDay / kUsPerDay;
        // Rounded up to the first microsecond that counts as tick + 1. The milliseconds are
        // rounded up too (1 us left waits 1 ms, 1,001 us waits 2), so a full wait does not end
        // just short of the tick.
        uint64_t nextUs = ((tick + 1) * kUsPerDay + kTicksPerDay - 1) / kTicksPerDay;
        int ms = static_cast<int>((nextUs - nowUs + 999) / 1000);
        if (window_) {
            SDL_Event e;
            // An event ends the wait early, so Idle can return before the tick has moved on.
            // PumpEvents then takes whatever else has queued up.
            if (SDL_WaitEventTimeout(&e, ms > 0 ? ms : 1)) Handle(e);
            PumpEvents();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms > 0 ? ms : 1));
            if (controllers_) PumpEvents();
        }
        PumpScript();
        CheckOpen();
    }

    int ReadConsoleKey() override {
        PumpEvents();
        return MachineBase::ReadConsoleKey();
    }

    void WaitConsoleKey() override {
        CheckOpen();
        if (window_) {
            while (KeysWaiting() == 0) Idle();
            ReadConsoleKey();
            return;
        }
        // No window: the key comes from the terminal, if there is one.
        if (!::isatty(STDIN_FILENO)) return;
        termios old{};
        if (::tcgetattr(STDIN_FILENO, &old) != 0) return;
        termios raw = old;
        // With ICANON off a byte arrives without Enter, and with ECHO off it is not shown. VMIN 1
        // and VTIME 0 make read block until one byte is there.
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        char c;
        [[maybe_unused]] ssize_t n = ::read(STDIN_FILENO, &c, 1);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
    }

    // Text mode closes the window. A change between graphics modes keeps it and marks the picture
    // for redrawing, since Render converts the frame by the mode in force.
    bool SetVideoMode(uint8_t mode) override {
        if (mode == kModeText) {
            DestroyWindow();
            return MachineBase::SetVideoMode(mode);
        }
        if (!window_ && !MakeWindow()) return false;
        MachineBase::SetVideoMode(mode);
        dirty_ = true;
        return true;
    }

    void SetVgaPalette(const uint8_t* rgb, int first, int count) override {
        MachineBase::SetVgaPalette(rgb, first, count);
        dirty_ = true;  // the colour registers change what is on the screen at once
    }

    void SetEgaPaletteRegister(int reg, uint8_t value) override {
        MachineBase::SetEgaPaletteRegister(reg, value);
        dirty_ = true;
    }

    void Present(const uint8_t* frame) override {
        PumpEvents();
        EndNotice();
        // Has to come before Render, which draws the base's LastFrame() and not this argument.
        MachineBase::Present(frame);
        Render();
    }

    void MouseState(int16_t& x, int16_t& y, uint16_t& buttons) override {
        PumpEvents();
        MachineBase::MouseState(x, y, buttons);
    }

    void MouseMotion(int16_t& dx, int16_t& dy) override {
        PumpEvents();
        MachineBase::MouseMotion(dx, dy);
    }

    void SetMouseCaptured(bool captured) override {
        // Kept even with no window open: MakeWindow applies it to the window it creates.
        captured_ = captured;
        if (window_) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    }

    void JoystickPosition(uint16_t& x, uint16_t& y) override {
        MachineBase::JoystickPosition(x, y);
        if (pad_ || stick_) {
            x = Axis(0);
            y = Axis(1);
        }
    }

    uint8_t JoystickSwitches() override {
        uint8_t s = MachineBase::JoystickSwitches();
        if (!pad_ && !stick_) return s;
        // The switch bits are low when pressed: button 1 clears 10h and gives E0h, button 2 clears
        // 20h and gives D0h, both give C0h.
        s = 0xF0;
        if (Button(0)) s &= ~0x10;
        if (Button(1)) s &= ~0x20;
        return s;
    }

protected:
    uint64_t NowTicks() override {
        auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_);
        return static_cast<uint64_t>(us.count()) * kTicksPerDay / kUsPerDay;
    }

    // ClockUs runs on past midnight, so whole days are taken off first: started at 23:59:59, two
    // seconds later it stands at 86,401 s and this works from 1 s.
    TimeOfDay Now() override { return ClockTime(0, ClockUs() % kUsPerDay * kTicksPerDay / kUsPerDay); }

    // The window's title carries the notice for a few seconds.
    void Notice(const std::string& text) override {
        if (!window_) return;
        SDL_SetWindowTitle(window_, ("Sky Menagerie - " + text).c_str());
        noticeUntil_ = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    }

private:
    void EndNotice() {
        // Polled from Idle and Present, as no timer runs. An empty noticeUntil_ means that no
        // notice is showing.
        if (!noticeUntil_ || std::chrono::steady_clock::now() < *noticeUntil_) return;
        noticeUntil_.reset();
        if (window_) SDL_SetWindowTitle(window_, "Sky Menagerie");
    }

    // Microseconds since the local midnight before the start, on a clock that
    // never jumps, so ticks and Idle's sleeps agree.
    uint64_t ClockUs() const {
        auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_);
        return startUs_ + static_cast<uint64_t>(us.count());
    }

    // ---- window and picture ----

    bool MakeWindow() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(config_.err, "skymenagerie: no video: %s\n", SDL_GetError());
            return false;
        }
        // Without a display SDL falls back to drawing nowhere; that is no
        // screen at all unless it was asked for.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
            !(asked && !std::strcmp(asked, driver))) {
            std::fprintf(config_.err, "skymenagerie: no display to open a window on\n");
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        bool aspect = config_.aspect;
        int scale = config_.scale;
        // A scale of 0 or less asks for the largest that fits the first display, less 40 rows of
        // its height, or 2 when its size is unknown. Scale 3 makes 960 x 720 with aspect, 960 x
        // 600 without.
        if (scale <= 0) {
            SDL_Rect usable;
            scale = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? LargestScale(usable.w, usable.h - 40, aspect) : 2;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | (config_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        window_ = SDL_CreateWindow("Sky Menagerie", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale,
                                   (aspect ? 240 : 200) * scale, flags);
        if (window_) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer_) {
            frameTex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenW,
                                          kScreenH);
            if (frameTex_) SDL_SetTextureScaleMode(frameTex_, SDL_ScaleModeNearest);
        }
        // Window, renderer and texture are made in a chain, so a missing texture stands for a
        // failure at any of the three, and DestroyWindow clears up what was made.
        if (!frameTex_) {
            std::fprintf(config_.err, "skymenagerie: cannot open a window: %s\n", SDL_GetError());
            DestroyWindow();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 320, 200);
        SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
        SDL_SetRelativeMouseMode(captured_ ? SDL_TRUE : SDL_FALSE);
        return true;
    }

    // Works on a half-made set too, because null pointers are passed over. What was made last goes
    // first, as textures belong to the renderer. A null window_ tells the other methods that there
    // is no window.
    void DestroyWindow() {
        if (scaledTex_) SDL_DestroyTexture(scaledTex_);
        if (frameTex_) SDL_DestroyTexture(frameTex_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        scaledTex_ = frameTex_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
    }

    void Render() {
        dirty_ = false;
        if (!renderer_) return;
        ConvertFrame(LastFrame(), Colours(), EgaMode(), pixels_);
        SDL_UpdateTexture(frameTex_, nullptr, pixels_, kScreenW * 4);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        // Worked out afresh at each drawing, so a resize needs just dirty_. Handle also reads
        // view_, to place the pointer.
        view_ = FitView(ow, oh, config_.aspect);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect dst{view_.x, view_.y, view_.w, view_.h};
        SDL_Texture* src = frameTex_;
        // The 4:3 stretch is not a whole number of rows: scale up by whole
        // pixels first, then let the last small stretch be smoothed.
        if (config_.aspect && view_.h % kScreenH != 0) {
            // For a 960 x 720 view, 720 is no multiple of 200, so k is 3: the frame is copied
            // sharply to 960 x 600, then smoothed to 720 rows. A 1600 x 1200 view has 6 whole rows
            // for one and skips this.
            int k = std::max(1, view_.w / kScreenW);
            if (!scaledTex_ || scaledK_ != k) {
                if (scaledTex_) SDL_DestroyTexture(scaledTex_);
                scaledTex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_TARGET,
                                               kScreenW * k, kScreenH * k);
                if (scaledTex_) SDL_SetTextureScaleMode(scaledTex_, SDL_ScaleModeLinear);
                scaledK_ = k;
            }
            // If the texture or the target cannot be had, src stays frameTex_. The target must be
            // back at null before the final copy, or that would not reach the window.
            if (scaledTex_ && SDL_SetRenderTarget(renderer_, scaledTex_) == 0) {
                SDL_RenderCopy(renderer_, frameTex_, nullptr, nullptr);
                SDL_SetRenderTarget(renderer_, nullptr);
                src = scaledTex_;
            }
        }
        SDL_RenderCopy(renderer_, src, nullptr, &dst);
        SDL_RenderPresent(renderer_);
    }

    // ---- events ----

    void PumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: Close(0); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) Close(0);
                else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    dirty_ = true;
                break;
            case SDL_KEYDOWN: KeyDown(e.key); break;
            case SDL_TEXTINPUT: Text(e.text.text); break;
            case SDL_MOUSEMOTION:
                // Counts are passed on whether or not the mouse is captured. The position is used
                // just while it is free, since SDL's relative mode reports movement, not a place
                // in the window.
                MouseCounts(e.motion.xrel, e.motion.yrel);
                if (!captured_) {
                    int gx, gy;
                    WindowToGame(view_, e.motion.x, e.motion.y, gx, gy);
                    Mouse().DevicePlace(gx, gy);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                uint16_t b = e.button.button == SDL_BUTTON_LEFT    ? kMouseLeft
                             : e.button.button == SDL_BUTTON_RIGHT ? kMouseRight
                             : e.button.button == SDL_BUTTON_MIDDLE ? kMouseMiddle
                                                                    : 0;
                if (b) Mouse().DeviceButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_JOYDEVICEADDED:
                // One device is used at a time. A game pad announces itself both as a joystick and
                // as a controller, and this test keeps the second event from opening another
                // device.
                if (!pad_ && !stick_) OpenFirstStick();
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_JOYDEVICEREMOVED:
                // Both removal events carry the instance id in the same place, so jdevice serves
                // for either. Another device's removal is ignored; after ours, the first one still
                // attached takes over.
                if (e.jdevice.which == stickId_) {
                    CloseStick();
                    OpenFirstStick();
                }
                break;
            default: break;
        }
    }

    // A mouse of today reports 800 to 1600 counts an inch where a DOS mouse
    // gave some 200 to 400 mickeys: two counts make a mickey, so the flight's
    // 100 across and 25 down in a frame ask for a brisk and a gentle push.
    // The sensitivity keys scale it further.
    void MouseCounts(int dx, int dy) {
        // The odd count is carried over, so slow movement is not lost: 1 and 1 give 0, then 1
        // mickey. Division rounds towards zero, so -3 gives -1 and leaves -1, the same in both
        // directions.
        countRestX_ += dx;
        countRestY_ += dy;
        int mx = countRestX_ / 2, my = countRestY_ / 2;
        countRestX_ -= mx * 2;
        countRestY_ -= my * 2;
        if (mx || my) Mouse().DeviceMove(mx, my);
    }

    void KeyDown(const SDL_KeyboardEvent& k) {
        // A key's text event follows its key-down event. Clearing the flag here keeps one left by
        // a key that sent no text from swallowing the next key's character.
        dropText_ = false;
        const SDL_Keycode sym = k.keysym.sym;
        const Uint16 mod = k.keysym.mod;
        const bool alt = mod & KMOD_ALT, ctrl = mod & KMOD_CTRL, shift = mod & KMOD_SHIFT;
        if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && alt) {
            if (!k.repeat && window_) {
                bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            return;
        }
        if (sym == SDLK_F12) {
            if (!k.repeat) SaveNumberedShot();
            return;
        }
        auto scan = [this](uint8_t s) {
            QueueKey(KeyBytes{2, {0, s}, false});
            dropText_ = true;  // the keypad's digit, or Alt's letter, is not typed as well
        };
        // Comes before the Ctrl test, so Alt wins when both are held.
        if (sym >= SDLK_a && sym <= SDLK_z && alt) return scan(AltLetterScan(static_cast<char>(sym)));
        if (sym >= SDLK_a && sym <= SDLK_z && ctrl) {
            QueueByte(static_cast<uint8_t>(sym - SDLK_a + 1));  // the control characters 01h..1Ah
            dropText_ = true;
            return;
        }
        // The keypad is the cursor pad whatever NumLock says.
        switch (k.keysym.scancode) {
            case SDL_SCANCODE_KP_7: return scan(kScanHome);
            case SDL_SCANCODE_KP_8: return scan(kScanUp);
            case SDL_SCANCODE_KP_9: return scan(kScanPgUp);
            case SDL_SCANCODE_KP_4: return scan(kScanLeft);
            case SDL_SCANCODE_KP_5: return scan(kScanCentre);
            case SDL_SCANCODE_KP_6: return scan(kScanRight);
            case SDL_SCANCODE_KP_1: return scan(kScanEnd);
            case SDL_SCANCODE_KP_2: return scan(kScanDown);
            case SDL_SCANCODE_KP_3: return scan(kScanPgDn);
            case SDL_SCANCODE_KP_0: return scan(kScanIns);
            case SDL_SCANCODE_KP_PERIOD: return scan(kScanDel);
            default: break;
        }
        switch (sym) {
            // Keys that send no printable text are queued from here. Printable ones get no case,
            // as Text queues them and they would arrive twice.
            case SDLK_RETURN:
            case SDLK_KP_ENTER: QueueByte(0x0D); return;
            case SDLK_ESCAPE: QueueByte(0x1B); return;
            case SDLK_BACKSPACE: QueueByte(0x08); return;
            case SDLK_TAB: shift ? scan(kScanShiftTab) : QueueByte(0x09); return;
            case SDLK_UP: return scan(kScanUp);
            case SDLK_DOWN: return scan(kScanDown);
            case SDLK_LEFT: return scan(kScanLeft);
            case SDLK_RIGHT: return scan(kScanRight);
            case SDLK_HOME: return scan(kScanHome);
            case SDLK_END: return scan(kScanEnd);
            case SDLK_PAGEUP: return scan(kScanPgUp);
            case SDLK_PAGEDOWN: return scan(kScanPgDn);
            case SDLK_INSERT: return scan(kScanIns);
            case SDLK_DELETE: return scan(kScanDel);
            default: break;
        }
        // SDL numbers F1 to F10 in a row, like the scan codes: F10 gives 3Bh + 9 = 44h.
        if (sym >= SDLK_F1 && sym <= SDLK_F10) scan(static_cast<uint8_t>(kScanF1 + (sym - SDLK_F1)));
    }

    // Printable characters come as the system's layout types them.
    void Text(const char* text) {
        if (dropText_) {
            dropText_ = false;
            return;
        }
        for (const char* p = text; *p; ++p) {
            // The text is UTF-8, so an accented letter comes as bytes from 80h up and is left out
            // whole, not as stray halves.
            auto c = static_cast<unsigned char>(*p);
            if (c >= 0x20 && c < 0x7F) QueueByte(c);
        }
    }

    // ---- joystick ----

    void OpenFirstStick() {
        // Takes the first device that opens; a failure leaves both pointers null and the loop goes
        // on. stickId_ holds the instance id, as the index i can shift when devices come and go.
        for (int i = 0; i < SDL_NumJoysticks() && !pad_ && !stick_; ++i) {
            if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
            else stick_ = SDL_JoystickOpen(i);
            SDL_Joystick* j = pad_ ? SDL_GameControllerGetJoystick(pad_) : stick_;
            stickId_ = j ? SDL_JoystickInstanceID(j) : -1;
        }
    }

    void CloseStick() {
        if (pad_) SDL_GameControllerClose(pad_);
        if (stick_) SDL_JoystickClose(stick_);
        pad_ = nullptr;
        stick_ = nullptr;
        stickId_ = -1;
    }

    uint16_t Axis(int axis) {
        PumpEvents();
        Sint16 v = pad_ ? SDL_GameControllerGetAxis(pad_, axis ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_LEFTX)
               : stick_ ? SDL_JoystickGetAxis(stick_, axis)
                        : 0;
        return static_cast<uint16_t>((v + 32768) >> 8);  // 0..255, centre 128
    }

    bool Button(int b) {
        if (pad_) return SDL_GameControllerGetButton(pad_, b ? SDL_CONTROLLER_BUTTON_B : SDL_CONTROLLER_BUTTON_A);
        return stick_ && SDL_JoystickGetButton(stick_, b);
    }

    // ---- audio ----

    bool OpenAudio() {
        // True keeps the constructor from asking for the silent kit. With no device opened, the
        // callback, which uses kit_ unchecked, does not run.
        if (!kit_) return true;  // nothing to play
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{}, have{};
            want.freq = kAudioRate;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = 1024;
            want.callback = &SdlMachine::AudioCallback;
            want.userdata = this;
            // Just the rate may differ from what was asked; SDL converts the rest, so MixAudio can
            // count on signed 16-bit mono. The device opens paused and is started after audioRate_
            // is set, so the first callback sees the real rate.
            audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            if (audio_) {
                audioRate_ = have.freq;
                SDL_PauseAudioDevice(audio_, 0);
                return true;
            }
        }
        return false;
    }

    static void AudioCallback(void* self, Uint8* stream, int len) {
        static_cast<SdlMachine*>(self)->MixAudio(reinterpret_cast<int16_t*>(stream), len / 2);
    }

    // Runs on the audio thread; the kit guards itself. The speaker steps at
    // every 55 ms tick of audio time.
    void MixAudio(int16_t* out, int frames) {
        std::memset(out, 0, static_cast<size_t>(frames) * 2);
        while (frames > 0) {
            // The sample position of the next tick, worked out from the tick's number and not by
            // adding a rounded length, so the error does not grow. At 44,100 Hz a tick is some
            // 2,420 samples.
            uint64_t nextTick = (audioTicks_ + 1) * static_cast<uint64_t>(audioRate_) * 86400 / kTicksPerDay;
            // The buffer is cut where a tick falls, so Tick runs at the right sample wherever
            // SDL's buffers end. nextTick lies past audioSamples_ on each round, because
            // audioTicks_ moves on when they meet, so n is at least 1.
            int n = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(frames), nextTick - audioSamples_));
            kit_->Mix(out, n, audioRate_);
            out += n;
            frames -= n;
            audioSamples_ += static_cast<uint64_t>(n);
            if (audioSamples_ == nextTick) {
                ++audioTicks_;
                kit_->Tick();
            }
        }
    }

    const uint64_t startUs_;
    const std::chrono::steady_clock::time_point start_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frameTex_ = nullptr;
    SDL_Texture* scaledTex_ = nullptr;
    int scaledK_ = 0;
    ViewRect view_{0, 0, 320, 200};
    uint32_t pixels_[kScreenW * kScreenH] = {};
    bool dirty_ = false;
    bool captured_ = false;
    std::optional<std::chrono::steady_clock::time_point> noticeUntil_;
    bool dropText_ = false;
    int countRestX_ = 0, countRestY_ = 0;

    bool controllers_ = false;
    SDL_GameController* pad_ = nullptr;
    SDL_Joystick* stick_ = nullptr;
    SDL_JoystickID stickId_ = -1;

    SDL_AudioDeviceID audio_ = 0;
    int audioRate_ = kAudioRate;
    uint64_t audioSamples_ = 0, audioTicks_ = 0;  // audio thread only
};

}  // namespace

std::unique_ptr<MachineBase> CreateSdlMachine(const MachineConfig& config, const SoundKitMaker& makeKit) {
    return std::make_unique<SdlMachine>(config, makeKit);
}

}  // namespace sky
