// The web machine: the game's frames on a canvas, the browser's keyboard,
// mouse and gamepads as the DOS services, WebAudio fed by the sound kit, and
// the DOS clock from the browser's clock. Every wait yields to the browser.
//
// Two machines share the canvas: the live one for players, and the scripted
// one (a script and the virtual clock), which is the headless machine
// showing its frames in the page.
#include "host/web/web_machine.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos_clock.h"
#include "host/headless/headless_machine.h"
#include "host/key_card.h"
#include "host/window_input.h"

// ---- the browser side: SkyWeb in web/skyweb.js ----

EM_JS(double, sky_js_now_us, (), { return performance.now() * 1000; });
EM_JS(double, sky_js_local_day_us, (), {
    const d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1e6 + d.getMilliseconds() * 1000;
});
// Resolves after `ms` or as soon as an input event is waiting.
EM_ASYNC_JS(void, sky_js_wait, (int ms), { await SkyWeb.wait(ms); });
EM_JS(int, sky_js_next_event, (int32_t * ev, char* code, int codeSize),
      { return SkyWeb.nextEvent(ev, code, codeSize); });
// `presented`: a new frame from the game, not the last one shown again.
// `view`: the picture already scaled to w x h (a CRT look), else null.
// `part`: the frame's rectangle (x, y, w, h) that changed since the last one.
EM_JS(void, sky_js_present,
      (const uint8_t* rgba, int x, int y, int w, int h, int smooth, int presented, const uint8_t* view,
       const int* part),
      { SkyWeb.present(rgba, x, y, w, h, smooth, presented, view, HEAP32.subarray(part >> 2, (part >> 2) + 4)); });
// A frame from the game like the one on the canvas: only counted.
EM_JS(void, sky_js_count_frame, (), { SkyWeb.countFrame(); });
EM_JS(void, sky_js_text_mode, (int on), { SkyWeb.textMode(on); });
EM_JS(void, sky_js_capture_mouse, (int on), { SkyWeb.captureMouse(on); });
EM_JS(int, sky_js_gamepad, (int32_t * axesAndButtons), { return SkyWeb.gamepad(axesAndButtons); });
EM_JS(void, sky_js_want_pads, (int on), { SkyWeb.wantPads(on); });
EM_JS(int, sky_js_open_audio, (), { return SkyWeb.openAudio(); });
EM_JS(int, sky_js_audio_wanted, (), { return SkyWeb.audioWanted(); });
EM_JS(void, sky_js_queue_audio, (const int16_t* samples, int frames), { SkyWeb.queueAudio(samples, frames); });
// What the player is doing (0 menus, 1 a name, 2 a flight) and the screen the
// game entered: the page's touch controls follow them.
EM_JS(void, sky_js_activity, (int activity), { SkyWeb.activity(activity); });
EM_JS(void, sky_js_landmark, (const char* where), { SkyWeb.landmark(UTF8ToString(where)); });
// The game is held (`reason` as the hold event gives it) with the key card's
// lines, or goes on (reason 0).
EM_JS(void, sky_js_hold, (int reason, const char* card, const char* cardKey),
      { SkyWeb.hold(reason, UTF8ToString(card), UTF8ToString(cardKey)); });
EM_JS(void, sky_js_title, (const char* title), { document.title = UTF8ToString(title); });

namespace sky {
namespace {

constexpr uint64_t kUsPerDay = 86400000000ull;

// What SkyWeb.nextEvent hands over, in ev[0..4] and the key's code name.
// kEventHold: the player looked away or asked for the key card (v[0] the
// reason); kEventGoOn: a tap that ends a hold; kEventStop: another tab takes
// the game over.
enum EventType { kEventNone, kEventKey, kEventMove, kEventButton, kEventResize, kEventHold, kEventGoOn, kEventStop };
enum HoldReason { kHoldNone, kHoldCard, kHoldHidden, kHoldBlur, kHoldPointerLock };
enum KeyMods { kModShift = 1, kModCtrl = 2, kModAlt = 4, kModRepeat = 8 };

struct WebEvent {
    int type = kEventNone;
    int32_t v[5] = {};
    char code[32] = {};
};

bool NextEvent(WebEvent& e) {
    e.type = sky_js_next_event(e.v, e.code, sizeof e.code);
    return e.type != kEventNone;
}

// A rectangle of the frame, in game pixels: the whole frame unless told.
struct FramePart {
    int x = 0, y = 0, w = kScreenW, h = kScreenH;
};

// The canvas: the frame at the largest integer scale that fits the page,
// 4:3 corrected, as the SDL window shows it. With a CRT look the picture is
// scaled here, by the window's own code, and the canvas shows it as it is.
class WebScreen {
public:
    // Where `frame` differs from `last`; w 0 when nowhere.
    static FramePart Changed(const uint8_t* frame, const uint8_t* last) {
        int top = 0, bottom = kScreenH;
        auto row = [&](int y) { return std::memcmp(frame + y * kScreenW, last + y * kScreenW, kScreenW) != 0; };
        while (top < bottom && !row(top)) ++top;
        if (top == bottom) return {0, 0, 0, 0};
        while (!row(bottom - 1)) --bottom;
        int left = kScreenW, right = 0;
        for (int y = top; y < bottom; ++y) {
            const uint8_t* a = frame + y * kScreenW;
            const uint8_t* b = last + y * kScreenW;
            int l = 0, r = kScreenW;
            while (l < r && a[l] == b[l]) ++l;
            while (r > l && a[r - 1] == b[r - 1]) --r;
            if (l < r) left = std::min(left, l), right = std::max(right, r);
        }
        return {left, top, right - left, bottom - top};
    }

    explicit WebScreen(const MachineBase& m) : aspect_(m.FourThree()), look_(m.Crt()) {}

    void Resize(int w, int h) {
        pageW_ = std::max(w, 1), pageH_ = std::max(h, 1);
        view_ = FitView(pageW_, pageH_, aspect_, look_);
        dirty = true;
    }
    void SetLook(const MachineBase& m) {
        aspect_ = m.FourThree(), look_ = m.Crt();
        Resize(pageW_, pageH_);
    }
    const ViewRect& View() const { return view_; }

    // Text mode hides the canvas and shows the DOS console instead.
    void SetTextMode(bool on) {
        text_ = on;
        dirty = !on;
        sky_js_text_mode(on);
    }

    // The frame on the canvas; only `part` of it changed, unless the screen is
    // dirty.
    void Show(const MachineBase& m, bool ega, bool presented, FramePart part = {}) {
        if (dirty) part = {};
        dirty = false;
        if (text_) return;
        ConvertFrame(m.LastFrame(), m.Colours(), ega, pixels_.data());
        const bool scaled = look_ != CrtLook::Off;
        if (scaled) {
            viewPixels_.resize(static_cast<size_t>(view_.w) * view_.h);
            ScaleFrame(pixels_.data(), view_.w, view_.h, viewPixels_.data(), view_.w, look_);
            ToCanvas(viewPixels_.data(), viewPixels_.size());
        }
        ToCanvas(pixels_.data(), pixels_.size());
        const int changed[4] = {part.x, part.y, part.w, part.h};
        sky_js_present(reinterpret_cast<const uint8_t*>(pixels_.data()), view_.x, view_.y, view_.w, view_.h,
                       aspect_ && view_.h % kScreenH != 0, presented,
                       scaled ? reinterpret_cast<const uint8_t*>(viewPixels_.data()) : nullptr, changed);
    }

    bool dirty = true;  // the colours or the page changed since the last frame was shown

private:
    // 0x00RRGGBB into the canvas's R, G, B, A bytes.
    static void ToCanvas(uint32_t* px, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const uint32_t p = px[i];
            px[i] = 0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
        }
    }

    bool aspect_;
    CrtLook look_;
    bool text_ = true;
    int pageW_ = kScreenW, pageH_ = kScreenH;
    ViewRect view_ = FitView(kScreenW, kScreenH, false);
    std::array<uint32_t, kScreenW * kScreenH> pixels_{};
    std::vector<uint32_t> viewPixels_;
};

MachineBase* g_machine = nullptr;  // the one whose frame the page can read back

// The machine players play on.
class WebMachine : public MachineBase {
public:
    WebMachine(const MachineConfig& config, const SoundKitMaker& makeKit)
        : MachineBase(config, makeKit(true)),
          screen_(*this),
          startUs_(static_cast<uint64_t>(sky_js_local_day_us())),
          startNowUs_(sky_js_now_us()) {
        if (kit_) {
            audioRate_ = sky_js_open_audio();
            // No WebAudio: the kit says so to the game, which then stays silent.
            if (audioRate_ <= 0) kit_ = makeKit(false);
        }
        silentFromUs_ = ClockUs();
        PumpEvents();
        g_machine = this;
    }

    ~WebMachine() override {
        g_machine = nullptr;
        sky_js_capture_mouse(0);
    }

    // ---- Machine ----

    void Idle() override {
        CheckOpen();
        if (screen_.dirty) screen_.Show(*this, EgaMode(), false);
        uint64_t nowUs = ClockUs();
        uint64_t tick = nowUs * kTicksPerDay / kUsPerDay;
        uint64_t nextUs = ((tick + 1) * kUsPerDay + kTicksPerDay - 1) / kTicksPerDay;
        sky_js_wait(std::max(1, static_cast<int>((nextUs - nowUs + 999) / 1000)));
        PumpEvents();
        PumpAudio();
        PumpScript();
        CheckOpen();
    }

    void WaitConsoleKey() override {
        CheckOpen();
        while (KeysWaiting() == 0) Idle();
        ReadConsoleKey();
    }

    bool SetVideoMode(uint8_t mode) override {
        bool ok = MachineBase::SetVideoMode(mode);  // the canvas is always there
        screen_.SetTextMode(mode == kModeText);
        return ok;
    }

    void SetVgaPalette(const uint8_t* rgb, int first, int count) override {
        MachineBase::SetVgaPalette(rgb, first, count);
        screen_.dirty = true;  // the colour registers change what is on the screen at once
    }

    void SetEgaPaletteRegister(int reg, uint8_t value) override {
        MachineBase::SetEgaPaletteRegister(reg, value);
        screen_.dirty = true;
    }

    // A frame like the one on the canvas is not drawn again, and of another
    // only what changed: a still screen costs the page nothing.
    void Present(const uint8_t* frame) override {
        PumpEvents();
        buttonsRead_ = false;
        const FramePart part = WebScreen::Changed(frame, LastFrame());
        MachineBase::Present(frame);
        if (part.w == 0 && !screen_.dirty) sky_js_count_frame();
        else screen_.Show(*this, EgaMode(), true, part);
    }

    void SetMouseCaptured(bool captured) override {
        captured_ = captured;
        sky_js_capture_mouse(captured);
        PumpEvents();
        MachineBase::SetMouseCaptured(captured);
    }

    // The first gamepad, when one is connected, is joystick A.
    void JoystickPosition(uint16_t& x, uint16_t& y) override {
        MachineBase::JoystickPosition(x, y);
        StickRead();
        int32_t pad[3];
        if (sky_js_gamepad(pad)) {
            x = static_cast<uint16_t>((pad[0] + 32768) >> 8);  // 0..255, centre 128
            y = static_cast<uint16_t>((pad[1] + 32768) >> 8);
        }
    }

    uint8_t JoystickSwitches() override {
        uint8_t s = MachineBase::JoystickSwitches();
        StickRead();
        int32_t pad[3];
        if (!sky_js_gamepad(pad)) return s;
        buttonsRead_ = true;
        s = 0xF0;
        if (pad[2] & 1 & ~typed_) s &= ~0x10;
        if (pad[2] & 2 & ~typed_) s &= ~0x20;
        return s;
    }

    void SetActivity(PlayerActivity activity) override {
        activity_ = activity;
        sky_js_want_pads(activity == PlayerActivity::JoystickQuestion || stickRead_);
        // The page's controls know three kinds of screen: 0 the menus (and
        // the joystick question), 1 a name, 2 a flight. Both the menus' and
        // the flight's have y and n buttons, so an "Are you sure?" keeps the
        // controls of the screen it is asked on.
        if (activity == PlayerActivity::Question) return;
        sky_js_activity(activity == PlayerActivity::NameEntry ? 1 : activity == PlayerActivity::Flight ? 2 : 0);
    }

    // The browser polls for pads while the page listens for them, which
    // costs more than the rest of a still screen. The page listens while the
    // joystick question is asked and from when the game reads the stick; a
    // pad seen once is kept.
    void StickRead() {
        if (stickRead_) return;
        stickRead_ = true;
        sky_js_want_pads(1);
    }

    void SetPaused(bool paused) override {
        sky_js_title(WindowTitle(paused, false, KeyName(config_.keyCardKey)).c_str());
    }

    void Landmark(const char* where) override { sky_js_landmark(where); }

protected:
    void BeforePoll() override { PumpEvents(); }

    uint64_t NowTicks() override {
        return static_cast<uint64_t>(sky_js_now_us() - startNowUs_) * kTicksPerDay / kUsPerDay;
    }

    TimeOfDay Now() override { return ClockTime(0, ClockUs() % kUsPerDay * kTicksPerDay / kUsPerDay); }

private:
    // Microseconds since the local midnight before the start, on the page's
    // clock that never jumps, so ticks and Idle's waits agree.
    uint64_t ClockUs() const { return startUs_ + static_cast<uint64_t>(sky_js_now_us() - startNowUs_); }

    // ---- events ----

    void PumpEvents() {
        WebEvent e;
        while (NextEvent(e)) {
            switch (e.type) {
                case kEventKey: KeyDown(e.code, e.v[0], e.v[1]); break;
                case kEventHold: Hold(e.v[0]); break;
                case kEventStop: Close(0); break;
                case kEventMove:
                    MouseCounts(e.v[2], e.v[3]);
                    if (!captured_) {
                        int gx, gy;
                        WindowToGame(screen_.View(), e.v[0], e.v[1], gx, gy);
                        Mouse().DevicePlace(gx, gy);
                    }
                    break;
                case kEventButton: {
                    // The browser numbers them left 0, middle 1, right 2.
                    static constexpr uint16_t kButtons[] = {kMouseLeft, kMouseMiddle, kMouseRight};
                    if (e.v[0] >= 0 && e.v[0] < 3) Mouse().DeviceButton(kButtons[e.v[0]], e.v[1] != 0);
                    break;
                }
                case kEventResize: screen_.Resize(e.v[0], e.v[1]); break;
                default: break;
            }
        }
        PadButtons();
    }

    // The first gamepad's A and B (buttons 0 and 1) as the window's pad has
    // them: where the game does not read the stick's buttons, a press types
    // y or n at a question and Enter or Esc elsewhere outside a flight, and
    // is then no held button until it is let go.
    void PadButtons() {
        int32_t pad[3];
        const int held = sky_js_gamepad(pad) ? pad[2] & 3 : 0;
        for (int bit : {1, 2}) {
            if (!(held & bit)) typed_ &= ~bit;
            if (!(held & bit) || (padHeld_ & bit)) continue;
            const KeyBytes key = PadKey(bit == 1 ? PadButton::A : PadButton::B, activity_, buttonsRead_);
            if (key.count && QueueKey(key)) typed_ |= bit;
        }
        padHeld_ = held;
    }

    // A mouse of today reports 800 to 1600 counts an inch where a DOS mouse
    // gave some 200 to 400 mickeys: two counts make a mickey, as in the window.
    void MouseCounts(int dx, int dy) {
        countRestX_ += dx;
        countRestY_ += dy;
        int mx = countRestX_ / 2, my = countRestY_ / 2;
        countRestX_ -= mx * 2;
        countRestY_ -= my * 2;
        if (mx || my) Mouse().DeviceMove(mx, my);
    }

    // A key as the DOS console gives it, by the window's translation: `code`
    // names the key's place (KeyboardEvent.code), `ch` is the character the
    // layout types (0 for none). Alt+Enter and F12 the page takes for itself;
    // the key card's key holds the game with the card on the page. Alt+C steps
    // the canvas's look.
    void KeyDown(std::string_view code, int ch, int mods) {
        WindowKey k;
        k.scancode = HidOfKeyCode(code);
        k.alt = mods & kModAlt;
        k.ctrl = mods & kModCtrl;
        k.shift = mods & kModShift;
        k.repeat = mods & kModRepeat;
        if ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z') k.letter = static_cast<char>(ch | 0x20);
        else if (k.scancode >= kHidA && k.scancode < kHidA + 26) k.letter = static_cast<char>('a' + k.scancode - kHidA);
        const KeyAction a = TranslateKey(k, config_.keyCardKey);
        if (a.action == PortAction::KeyCard && !k.repeat) return Hold(kHoldCard);
        if (a.action == PortAction::Console) {
            QueueKey(a.key, k.repeat);
            return;
        }
        if (a.action == PortAction::CrtLook) {
            NextCrt();
            screen_.SetLook(*this);
            return;
        }
        // Printable characters come as the layout types them; Ctrl types none.
        if (a.action == PortAction::None && !(k.ctrl && !k.alt) && ch > 0 && ch < 0x80)
            if (const uint8_t b = TypedByte(static_cast<unsigned char>(ch))) QueueByte(b, k.repeat);
    }

    // ---- holding the game ----

    // The game is held, as the window's key card holds it: the machine does
    // not return to the game and the sound stops where it is, until a key, a
    // click or a tap (which does nothing else). The page shows the card, or
    // says why the game holds. Esc after the pointer lock was lost (the
    // browser takes the first Esc for itself) also goes on to the game.
    void Hold(int reason) {
        if (holding_ || reason <= kHoldNone || reason > kHoldPointerLock) return;
        holding_ = true;
        std::string card;
        for (const KeyCardLine& l : KeyCardLines(activity_))
            card += std::string(l.keys ? l.keys : "") + '\t' + l.meaning + '\n';
        sky_js_hold(reason, card.c_str(), KeyName(config_.keyCardKey).c_str());
        WebEvent e, last;
        for (bool held = true; held && !Closed();) {
            sky_js_wait(1000);
            while (held && NextEvent(e)) {
                if (e.type == kEventKey) {
                    held = false;
                    last = e;
                } else if ((e.type == kEventButton && e.v[1]) || e.type == kEventGoOn) {
                    held = false;
                } else if (e.type == kEventResize) {
                    screen_.Resize(e.v[0], e.v[1]);
                } else if (e.type == kEventStop) {
                    Close(0);
                }
            }
        }
        sky_js_hold(kHoldNone, "", "");
        silentFromUs_ = ClockUs();  // the held time is not played, heard or unheard
        screen_.dirty = true;
        holding_ = false;
        if (reason == kHoldPointerLock && std::string_view(last.code) == "Escape")
            KeyDown(last.code, last.v[0], last.v[1]);
    }

    // ---- sound ----

    void Mix(int16_t* out, int frames) {
        if (!kit_) return;
        stream_.Mix(*kit_, out, frames, audioRate_);
    }

    // The sound up to a little ahead of what the page's player has played,
    // mixed at each wake of the clock and handed to the page as one block.
    // While the page plays nothing (before the player's first key or touch,
    // or stopped after a long silence) the kit still plays on the clock, so
    // an effect ends when it would have ended aloud, and the page listens to
    // what it mixes for the sound to start again.
    void PumpAudio() {
        const uint64_t now = ClockUs();
        if (!kit_ || audioRate_ <= 0) {  // no WebAudio: the kit has nothing to play
            silentFromUs_ = now;
            return;
        }
        const auto rate = static_cast<uint64_t>(audioRate_);
        uint64_t n;
        if (const int wanted = sky_js_audio_wanted(); wanted >= 0) {
            n = static_cast<uint64_t>(wanted);
            silentFromUs_ = now;
        } else {
            n = (now - silentFromUs_) * rate / 1000000;
            silentFromUs_ += n * 1000000 / rate;
        }
        while (n > 0) {
            const int k = static_cast<int>(std::min<uint64_t>(n, kAudioBlock));
            audio_.assign(static_cast<size_t>(k), 0);
            Mix(audio_.data(), k);
            sky_js_queue_audio(audio_.data(), k);
            n -= static_cast<uint64_t>(k);
        }
    }

    WebScreen screen_;
    const uint64_t startUs_;
    const double startNowUs_;
    bool captured_ = false;
    bool holding_ = false;
    PlayerActivity activity_ = PlayerActivity::Menus;
    int countRestX_ = 0, countRestY_ = 0;
    bool buttonsRead_ = false;     // the game read the stick's buttons since it last showed a frame
    int padHeld_ = 0, typed_ = 0;  // the gamepad's A and B (bits 0, 1): held, and typed a key
    bool stickRead_ = false;       // the game has read the stick: it has one

    int audioRate_ = 0;
    KitStream stream_;
    uint64_t silentFromUs_ = 0;
    static constexpr uint64_t kAudioBlock = 8192;  // samples at most in one block to the page
    std::vector<int16_t> audio_;
};

// The headless machine with its frames shown in the page. Its clock is the
// virtual one and its input the script alone, so a script gives the very
// frames, files and sound it gives headless; it yields to the browser often
// enough for the page to show the run as it goes.
class WebScriptMachine : public HeadlessMachine {
public:
    WebScriptMachine(const MachineConfig& config, const SoundKitMaker& makeKit)
        : HeadlessMachine(config, makeKit(true)), screen_(*this) {
        PumpPage();
        g_machine = this;
    }

    ~WebScriptMachine() override { g_machine = nullptr; }

    void Idle() override {
        HeadlessMachine::Idle();
        PumpPage();
        if (screen_.dirty) screen_.Show(*this, EgaMode(), false);
        YieldNowAndThen();
    }

    bool SetVideoMode(uint8_t mode) override {
        bool ok = HeadlessMachine::SetVideoMode(mode);
        screen_.SetTextMode(mode == kModeText);
        return ok;
    }

    void SetVgaPalette(const uint8_t* rgb, int first, int count) override {
        HeadlessMachine::SetVgaPalette(rgb, first, count);
        screen_.dirty = true;
    }

    void SetEgaPaletteRegister(int reg, uint8_t value) override {
        HeadlessMachine::SetEgaPaletteRegister(reg, value);
        screen_.dirty = true;
    }

    void Present(const uint8_t* frame) override {
        HeadlessMachine::Present(frame);
        screen_.Show(*this, EgaMode(), true);
        YieldNowAndThen();
    }

private:
    // Only the page's size counts here; live input would change the run.
    void PumpPage() {
        WebEvent e;
        while (NextEvent(e))
            if (e.type == kEventResize) screen_.Resize(e.v[0], e.v[1]);
    }

    void YieldNowAndThen() {
        double now = sky_js_now_us();
        if (now - lastYieldUs_ < 15000) return;
        emscripten_sleep(0);
        lastYieldUs_ = sky_js_now_us();
    }

    WebScreen screen_;
    double lastYieldUs_ = 0;
};

}  // namespace

std::unique_ptr<MachineBase> CreateWebMachine(const MachineConfig& config, const SoundKitMaker& makeKit,
                                              bool virtualClock) {
    if (virtualClock) return std::make_unique<WebScriptMachine>(config, makeKit);
    return std::make_unique<WebMachine>(config, makeKit);
}

}  // namespace sky

// ---- called from the page ----

extern "C" {

// The last presented frame as 320 x 200 x 3 RGB bytes, for tests and tools.
EMSCRIPTEN_KEEPALIVE const uint8_t* sky_web_frame_rgb() {
    static std::array<uint8_t, sky::kScreenW * sky::kScreenH * 3> rgb;
    if (!sky::g_machine) return nullptr;
    sky::g_machine->CaptureRgb(rgb.data());
    return rgb.data();
}
}
