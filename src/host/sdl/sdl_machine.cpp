// The SDL backend of the machine: the window, the keyboard, mouse and game
// controller, the audio callback, and a clock that sleeps between ticks.
#include "host/sdl/sdl_machine.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ctime>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <termios.h>
#include <unistd.h>

#include "host/dos_clock.h"
#include "host/key_card.h"
#include "host/window_input.h"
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
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    return (static_cast<uint64_t>(tm.tm_hour) * 3600 + tm.tm_min * 60 + tm.tm_sec) * 1000000ull +
           static_cast<uint64_t>(us);
}

// The scancodes the window translation names must be SDL's.
static_assert(kHidA == SDL_SCANCODE_A && kHidReturn == SDL_SCANCODE_RETURN && kHidEscape == SDL_SCANCODE_ESCAPE &&
              kHidBackspace == SDL_SCANCODE_BACKSPACE && kHidTab == SDL_SCANCODE_TAB && kHidF1 == SDL_SCANCODE_F1 &&
              kHidF10 == SDL_SCANCODE_F10 && kHidF11 == SDL_SCANCODE_F11 && kHidF12 == SDL_SCANCODE_F12 &&
              kHidInsert == SDL_SCANCODE_INSERT && kHidHome == SDL_SCANCODE_HOME &&
              kHidPageUp == SDL_SCANCODE_PAGEUP && kHidDelete == SDL_SCANCODE_DELETE && kHidEnd == SDL_SCANCODE_END &&
              kHidPageDown == SDL_SCANCODE_PAGEDOWN && kHidRight == SDL_SCANCODE_RIGHT &&
              kHidLeft == SDL_SCANCODE_LEFT && kHidDown == SDL_SCANCODE_DOWN && kHidUp == SDL_SCANCODE_UP &&
              kHidKpEnter == SDL_SCANCODE_KP_ENTER && kHidKp1 == SDL_SCANCODE_KP_1 &&
              kHidKp1 + 8 == SDL_SCANCODE_KP_9 && kHidKp0 == SDL_SCANCODE_KP_0 &&
              kHidKpPeriod == SDL_SCANCODE_KP_PERIOD);

// Pad buttons that repeat while held: after this delay, at this pace.
constexpr uint64_t kPadRepeatDelayMs = 400, kPadRepeatMs = 100;
// A stick pushed this far (of 32767) makes its pad the one in use.
constexpr int kPadWakeAxis = 16000;

PadButton FromSdl(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return PadButton::X;
    }
}

bool IsModifier(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LALT: case SDLK_RALT:
        case SDLK_LGUI: case SDLK_RGUI: case SDLK_MODE: case SDLK_NUMLOCKCLEAR: case SDLK_CAPSLOCK:
            return true;
        default: return false;
    }
}

// One game pad or plain joystick; a plain one's first hat is its d-pad.
struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* stick = nullptr;
    SDL_JoystickID id = -1;
    uint8_t hat = SDL_HAT_CENTERED;
};

class SdlMachine : public MachineBase {
public:
    SdlMachine(const MachineConfig& config, const SoundKitMaker& makeKit)
        : MachineBase(config, makeKit(true)),
          startUs_(LocalTimeOfDayUs()),
          start_(std::chrono::steady_clock::now()),
          cardKey_(KeyName(config.keyCardKey)),
          firstStart_(!CareerFilesExist(config.saveDir)) {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_Init(0);
        // No sound card: the kit says so to the game, which then stays silent.
        if (!OpenAudio()) kit_ = makeKit(false);
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            controllers_ = true;
            LoadPadMappings(config_.padMappings, config_.err);
            OpenPads();
        }
    }

    ~SdlMachine() override {
        if (audio_) SDL_CloseAudioDevice(audio_);
        while (!pads_.empty()) ClosePad(pads_.back().id);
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
        uint64_t nextUs = ((tick + 1) * kUsPerDay + kTicksPerDay - 1) / kTicksPerDay;
        int ms = static_cast<int>((nextUs - nowUs + 999) / 1000);
        if (window_) {
            SDL_Event e;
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

    // Everything typed up to now is discarded, also what the window has not
    // handed over yet: otherwise the read that follows a flush would take the
    // first half of a key typed just before it.
    void FlushConsole() override {
        PumpEvents();
        MachineBase::FlushConsole();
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
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        char c;
        [[maybe_unused]] ssize_t n = ::read(STDIN_FILENO, &c, 1);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
    }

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

    // The colour registers change what is on the screen at once.
    void SetVgaPalette(const uint8_t* rgb, int first, int count) override {
        const DisplayPalette before = Colours();
        MachineBase::SetVgaPalette(rgb, first, count);
        dirty_ |= Colours() != before;
    }

    void SetEgaPaletteRegister(int reg, uint8_t value) override {
        const DisplayPalette before = Colours();
        MachineBase::SetEgaPaletteRegister(reg, value);
        dirty_ |= Colours() != before;
    }

    // A frame like the one on the screen is not drawn again: a still screen
    // costs nothing but the game's own work.
    void Present(const uint8_t* frame) override {
        PumpEvents();
        EndNotice();
        dirty_ |= std::memcmp(frame, LastFrame(), kScreenW * kScreenH) != 0;
        MachineBase::Present(frame);
        if (dirty_) Render();
    }

    void MouseState(int16_t& x, int16_t& y, uint16_t& buttons) override {
        PumpEvents();
        MachineBase::MouseState(x, y, buttons);
    }

    void MouseMotion(int16_t& dx, int16_t& dy) override {
        PumpEvents();
        MachineBase::MouseMotion(dx, dy);
    }

    // Where the game puts the pointer, the system cursor follows, so that the
    // mouse goes on from there (and leaves the window where the pointer does).
    void MouseSetPosition(int16_t x, int16_t y) override {
        int ox, oy, nx, ny;
        Mouse().Position(ox, oy);
        MachineBase::MouseSetPosition(x, y);
        Mouse().Position(nx, ny);
        if (captured_ || !window_ || (nx == ox && ny == oy)) return;
        PumpEvents();  // motion from before the placing counts no more
        MachineBase::MouseSetPosition(x, y);
        Mouse().Position(nx, ny);
        if (SDL_GetMouseFocus() != window_) return;
        int wx, wy;
        GameToWindow(view_, nx, ny, wx, wy);
        SDL_WarpMouseInWindow(window_, wx, wy);
        pointer_.Placed(wx, wy);
    }

    void SetMouseCaptured(bool captured) override {
        captured_ = captured;
        pointer_.Forget();
        if (window_) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    }

    void JoystickPosition(uint16_t& x, uint16_t& y) override {
        MachineBase::JoystickPosition(x, y);
        PumpEvents();
        const Pad* p = ActivePad();
        if (!p) return;
        x = Axis(*p, 0);
        y = Axis(*p, 1);
        if (activity_ == PlayerActivity::Flight)
            DpadStick(Dpad(*p, PadButton::DpadUp), Dpad(*p, PadButton::DpadDown), Dpad(*p, PadButton::DpadLeft),
                      Dpad(*p, PadButton::DpadRight), x, y);
    }

    uint8_t JoystickSwitches() override {
        uint8_t s = MachineBase::JoystickSwitches();
        const Pad* p = ActivePad();
        if (!p) return s;
        s = 0xF0;
        if (StickButton(*p, 0)) s &= ~0x10;
        if (StickButton(*p, 1)) s &= ~0x20;
        return s;
    }

    void SetActivity(PlayerActivity activity) override {
        activity_ = activity;
        padHeld_.clear();  // the d-pad means something else now
    }

    void SetPaused(bool paused) override {
        paused_ = paused;
        UpdateTitle();
    }

    uint64_t PicturesDrawn() const { return pictures_; }

protected:
    uint64_t NowTicks() override {
        auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_);
        return static_cast<uint64_t>(us.count()) * kTicksPerDay / kUsPerDay;
    }

    TimeOfDay Now() override { return ClockTime(0, ClockUs() % kUsPerDay * kTicksPerDay / kUsPerDay); }

    // The window's title carries the notice for a few seconds.
    void Notice(const std::string& text) override {
        if (!window_) return;
        SDL_SetWindowTitle(window_, ("Sky Menagerie - " + text).c_str());
        noticeUntil_ = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    }

private:
    void EndNotice() {
        if (!noticeUntil_ || std::chrono::steady_clock::now() < *noticeUntil_) return;
        noticeUntil_.reset();
        UpdateTitle();
    }

    // Microseconds since the local midnight before the start, on a clock that
    // never jumps, so ticks and Idle's sleeps agree.
    uint64_t ClockUs() const {
        auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_);
        return startUs_ + static_cast<uint64_t>(us.count());
    }

    uint64_t NowMs() const {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
    }

    static bool CareerFilesExist(const std::filesystem::path& dir) {
        std::error_code ec;
        for (const char* name : {"pilots.lst", "PILOTS.LST", "scores.lst", "SCORES.LST"})
            if (std::filesystem::exists(dir / name, ec)) return true;
        return false;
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
        const bool aspect = config_.aspect;
        int scale = config_.scale > 0 ? config_.scale : 2;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            // Room for the window's frame and title bar.
            bool cut = false;
            scale = FitScale(config_.scale, usable.w, usable.h - 40, aspect, cut);
            if (cut)
                std::fprintf(config_.err, "skymenagerie: --scale %d does not fit the display (%d x %d); using %d\n",
                             config_.scale, usable.w, usable.h, scale);
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | (config_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        window_ = SDL_CreateWindow("Sky Menagerie", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale,
                                   (aspect ? 240 : 200) * scale, flags);
        NoteWindowScale(scale);  // settings: a resize to another scale is kept
        if (window_) {
            const Uint32 vsync = config_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
            // OpenGL drawn by the processor costs many times what SDL's own
            // drawing straight into the window does.
            if (renderer_ && SoftwareGl()) {
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
            }
            if (!renderer_) {
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
                renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            }
        }
        if (!renderer_) {
            std::fprintf(config_.err, "skymenagerie: cannot open a window: %s\n", SDL_GetError());
            DestroyWindow();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 320, 200);
        SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
        SDL_SetRelativeMouseMode(captured_ ? SDL_TRUE : SDL_FALSE);
        UpdateTitle();
        return true;
    }

    // Whether the renderer is OpenGL without a graphics card (llvmpipe,
    // softpipe, swrast), judged while its context is current.
    bool SoftwareGl() {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
        if (!name) return false;
        const std::string n(reinterpret_cast<const char*>(name));
        return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
               n.find("Software Rasterizer") != std::string::npos || n.find("swrast") != std::string::npos;
    }

    void DestroyWindow() {
        if (viewTex_) SDL_DestroyTexture(viewTex_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        viewTex_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
    }

    void UpdateTitle() {
        if (window_) SDL_SetWindowTitle(window_, WindowTitle(paused_, firstStart_, cardKey_).c_str());
    }

    // The picture is scaled here rather than by the renderer: one streaming
    // texture the size of the view, copied without stretching, costs the
    // least on every renderer, the software one included.
    void Render() {
        dirty_ = false;
        if (!renderer_) return;
        ConvertFrame(LastFrame(), Colours(), EgaMode(), pixels_);
        if (cardUp_) DrawKeyCard(pixels_, activity_, cardKey_);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        ViewRect view = FitView(ow, oh, config_.aspect);
        if (view.w != view_.w || view.h != view_.h || !viewTex_) {
            if (viewTex_) SDL_DestroyTexture(viewTex_);
            viewTex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, view.w,
                                         view.h);
        }
        if (view.x != view_.x || view.y != view_.y || view.w != view_.w || view.h != view_.h) pointer_.Forget();
        view_ = view;
        void* out;
        int pitch;
        if (!viewTex_ || SDL_LockTexture(viewTex_, nullptr, &out, &pitch) != 0) return;
        ScaleFrame(pixels_, view_.w, view_.h, static_cast<uint32_t*>(out), pitch / 4);
        SDL_UnlockTexture(viewTex_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect dst{view_.x, view_.y, view_.w, view_.h};
        SDL_RenderCopy(renderer_, viewTex_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
        ++pictures_;
    }

    // ---- the key card ----

    // The game is held while the card is up: the machine does not return to
    // it, and the sound stops where it is, until a key or a button.
    void ShowKeyCard() {
        if (cardUp_ || !window_) return;
        cardUp_ = true;
        if (firstStart_) {
            firstStart_ = false;  // it has been found: the title need not tell any more
            UpdateTitle();
        }
        if (audio_) SDL_PauseAudioDevice(audio_, 1);
        Render();
        while (cardUp_ && !Closed()) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 100)) Handle(e);
            if (dirty_) Render();
        }
        cardUp_ = false;
        if (audio_) SDL_PauseAudioDevice(audio_, 0);
        Render();
    }

    // ---- events ----

    void PumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
        RepeatPadButtons();
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: Close(0); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: Close(0); break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED: dirty_ = true; break;
                    case SDL_WINDOWEVENT_LEAVE: pointer_.Forget(); break;
                    case SDL_WINDOWEVENT_RESIZED:
                        // settings: the player's resize of the window (not fullscreen's)
                        if (window_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN))
                            NoteWindowSize(e.window.data1, e.window.data2);
                        break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                if (cardUp_) {
                    if (!IsModifier(e.key.keysym.sym) && !e.key.repeat) cardUp_ = false;
                    dropText_ = true;  // the key that puts the card away types nothing
                    break;
                }
                KeyDown(e.key);
                break;
            case SDL_TEXTINPUT:
                if (!cardUp_) Text(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                if (cardUp_) break;
                if (captured_) {
                    MouseCounts(e.motion.xrel, e.motion.yrel, true);
                } else {
                    MouseCounts(e.motion.xrel, e.motion.yrel, false);
                    int dx, dy;
                    pointer_.Moved(view_, e.motion.x, e.motion.y, dx, dy);
                    Mouse().DeviceShift(dx, dy);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (cardUp_) {
                    if (e.type == SDL_MOUSEBUTTONDOWN) cardUp_ = false;
                    break;
                }
                if (uint16_t b = MouseButtonBit(e.button.button)) Mouse().DeviceButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_JOYDEVICEADDED:
            case SDL_CONTROLLERDEVICEADDED: OpenPads(); break;
            case SDL_JOYDEVICEREMOVED: ClosePad(e.jdevice.which); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                PadButtonEvent(e.cbutton.which, FromSdl(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (std::abs(e.caxis.value) >= kPadWakeAxis) active_ = e.caxis.which;
                break;
            case SDL_JOYBUTTONDOWN:
                if (IsPlainStick(e.jbutton.which)) {
                    active_ = e.jbutton.which;
                    if (cardUp_) cardUp_ = false;
                }
                break;
            case SDL_JOYAXISMOTION:
                if (IsPlainStick(e.jaxis.which) && std::abs(e.jaxis.value) >= kPadWakeAxis) active_ = e.jaxis.which;
                break;
            case SDL_JOYHATMOTION:
                if (e.jhat.hat == 0 && IsPlainStick(e.jhat.which)) HatEvent(e.jhat.which, e.jhat.value);
                break;
            default: break;
        }
    }

    // A mouse of today reports 800 to 1600 counts an inch where a DOS mouse
    // gave some 200 to 400 mickeys: two counts make a mickey, so the flight's
    // 100 across and 25 down in a frame ask for a brisk and a gentle push.
    // The sensitivity keys scale it further. In the menus the pointer follows
    // the system cursor instead (see WindowPointer).
    void MouseCounts(int dx, int dy, bool movePointer) {
        countRestX_ += dx;
        countRestY_ += dy;
        int mx = countRestX_ / 2, my = countRestY_ / 2;
        countRestX_ -= mx * 2;
        countRestY_ -= my * 2;
        if (!mx && !my) return;
        movePointer ? Mouse().DeviceMove(mx, my) : Mouse().DeviceCount(mx, my);
    }

    void KeyDown(const SDL_KeyboardEvent& k) {
        textRepeat_ = k.repeat;
        const SDL_Keycode sym = k.keysym.sym;
        WindowKey w;
        w.scancode = k.keysym.scancode;
        w.letter = sym >= SDLK_a && sym <= SDLK_z ? static_cast<char>(sym) : 0;
        w.alt = k.keysym.mod & KMOD_ALT;
        w.ctrl = k.keysym.mod & KMOD_CTRL;
        w.shift = k.keysym.mod & KMOD_SHIFT;
        w.repeat = k.repeat;
        const KeyAction a = TranslateKey(w, config_.keyCardKey, &StoredSettings().bindings);
        dropText_ = a.dropText;
        switch (a.action) {
            case PortAction::Console: QueueKey(a.key, k.repeat); break;
            case PortAction::Fullscreen:
                if (window_) {
                    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    NoteFullscreen(!full);  // settings
                    dirty_ = true;
                }
                break;
            case PortAction::Screenshot: SaveNumberedShot(); break;
            case PortAction::KeyCard: ShowKeyCard(); break;
            case PortAction::None: break;
        }
    }

    // Printable characters come as the system's layout types them.
    void Text(const char* text) {
        if (dropText_) {
            dropText_ = false;
            return;
        }
        for (const char* p = text; *p; ++p)
            if (uint8_t c = TypedByte(static_cast<unsigned char>(*p))) QueueByte(c, textRepeat_);
    }

    // ---- game pads ----

    // Opens every pad not open yet; a new one is the one in use.
    void OpenPads() {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            if (id < 0 || FindPad(id)) continue;
            Pad p;
            p.id = id;
            if (SDL_IsGameController(i)) p.controller = SDL_GameControllerOpen(i);
            else p.stick = SDL_JoystickOpen(i);
            if (!p.controller && !p.stick) continue;
            pads_.push_back(p);
            active_ = id;
        }
    }

    void ClosePad(SDL_JoystickID id) {
        for (size_t i = 0; i < pads_.size(); ++i) {
            if (pads_[i].id != id) continue;
            if (pads_[i].controller) SDL_GameControllerClose(pads_[i].controller);
            if (pads_[i].stick) SDL_JoystickClose(pads_[i].stick);
            pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
            if (active_ == id) {
                active_ = pads_.empty() ? -1 : pads_.back().id;
                padHeld_.clear();
            }
            return;
        }
    }

    Pad* FindPad(SDL_JoystickID id) {
        for (Pad& p : pads_)
            if (p.id == id) return &p;
        return nullptr;
    }

    const Pad* ActivePad() { return FindPad(active_); }

    bool IsPlainStick(SDL_JoystickID id) {
        const Pad* p = FindPad(id);
        return p && p->stick;
    }

    uint16_t Axis(const Pad& p, int axis) const {
        Sint16 v = p.controller ? SDL_GameControllerGetAxis(p.controller, axis ? SDL_CONTROLLER_AXIS_LEFTY
                                                                               : SDL_CONTROLLER_AXIS_LEFTX)
                                : SDL_JoystickGetAxis(p.stick, axis);
        return static_cast<uint16_t>((v + 32768) >> 8);  // 0..255, centre 128
    }

    bool StickButton(const Pad& p, int b) const {
        if (p.controller)
            return SDL_GameControllerGetButton(p.controller, b ? SDL_CONTROLLER_BUTTON_B : SDL_CONTROLLER_BUTTON_A);
        return SDL_JoystickGetButton(p.stick, b);
    }

    bool Dpad(const Pad& p, PadButton b) const {
        if (p.controller) {
            static constexpr SDL_GameControllerButton kButtons[] = {
                SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
            return SDL_GameControllerGetButton(p.controller,
                                               kButtons[static_cast<int>(b) - static_cast<int>(PadButton::DpadUp)]);
        }
        return p.hat & HatBit(b);
    }

    static uint8_t HatBit(PadButton b) {
        switch (b) {
            case PadButton::DpadUp: return SDL_HAT_UP;
            case PadButton::DpadDown: return SDL_HAT_DOWN;
            case PadButton::DpadLeft: return SDL_HAT_LEFT;
            case PadButton::DpadRight: return SDL_HAT_RIGHT;
            default: return 0;
        }
    }

    // A plain joystick's hat as the four d-pad buttons.
    void HatEvent(SDL_JoystickID id, uint8_t value) {
        Pad* p = FindPad(id);
        if (!p) return;
        const uint8_t old = p->hat;
        p->hat = value;
        for (PadButton b : {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight}) {
            const uint8_t bit = HatBit(b);
            if ((old ^ value) & bit) PadButtonEvent(id, b, value & bit);
        }
    }

    void PadButtonEvent(SDL_JoystickID id, PadButton b, bool down) {
        if (down) active_ = id;
        if (id != active_) return;
        if (cardUp_) {
            if (down) cardUp_ = false;
            return;
        }
        if (!down) {
            padHeld_.erase(static_cast<int>(b));
            return;
        }
        if (b == PadButton::Guide) return ShowKeyCard();
        const KeyBytes key = PadKey(b, activity_ == PlayerActivity::Flight);
        if (key.count == 0) return;
        QueueKey(key);
        if (PadRepeats(b)) padHeld_[static_cast<int>(b)] = NowMs() + kPadRepeatDelayMs;
    }

    void RepeatPadButtons() {
        if (padHeld_.empty()) return;
        const uint64_t now = NowMs();
        for (auto& [button, next] : padHeld_) {
            if (now < next) continue;
            QueueKey(PadKey(static_cast<PadButton>(button), activity_ == PlayerActivity::Flight), true);
            next = now + kPadRepeatMs;
        }
    }

    // ---- audio ----

    bool OpenAudio() {
        if (!kit_) return true;  // nothing to play
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{}, have{};
            want.freq = kAudioRate;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = 1024;
            want.callback = &SdlMachine::AudioCallback;
            want.userdata = this;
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

    // Runs on the audio thread; the kit guards itself.
    void MixAudio(int16_t* out, int frames) {
        std::memset(out, 0, static_cast<size_t>(frames) * 2);
        stream_.Mix(*kit_, out, frames, audioRate_);
    }

    const uint64_t startUs_;
    const std::chrono::steady_clock::time_point start_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* viewTex_ = nullptr;  // the picture at the view's size
    ViewRect view_{0, 0, 320, 200};
    uint32_t pixels_[kScreenW * kScreenH] = {};
    bool dirty_ = false;
    uint64_t pictures_ = 0;
    bool captured_ = false;
    std::optional<std::chrono::steady_clock::time_point> noticeUntil_;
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
    SDL_JoystickID active_ = -1;  // the pad used last
    std::map<int, uint64_t> padHeld_;  // held repeating buttons: the time of the next repeat

    SDL_AudioDeviceID audio_ = 0;
    int audioRate_ = kAudioRate;
    KitStream stream_;  // audio thread only
};

}  // namespace

void LoadPadMappings(const std::filesystem::path& file, std::FILE* err) {
    std::error_code ec;
    if (!file.empty() && std::filesystem::exists(file, ec) && SDL_GameControllerAddMappingsFromFile(file.c_str()) < 0)
        std::fprintf(err, "skymenagerie: cannot read the pad mappings %s: %s\n", file.c_str(), SDL_GetError());
    // SDL has read the variable already; read again, it wins over the file.
    if (const char* env = SDL_getenv("SDL_GAMECONTROLLERCONFIG"); env && *env)
        SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(env, static_cast<int>(std::strlen(env))), 1);
}

std::unique_ptr<MachineBase> CreateSdlMachine(const MachineConfig& config, const SoundKitMaker& makeKit) {
    return std::make_unique<SdlMachine>(config, makeKit);
}

uint64_t SdlPicturesDrawn(const MachineBase& machine) {
    const auto* sdl = dynamic_cast<const SdlMachine*>(&machine);
    return sdl ? sdl->PicturesDrawn() : 0;
}

}  // namespace sky
