// The SDL machine's input: the window's events, the keyboard and mouse, and
// the game pads and plain joysticks.
#include <cstdlib>
#include <cstring>

#include "host/sdl/sdl_machine_impl.h"
#include "platform/files.h"
#include "platform/keys.h"

namespace sky {
namespace {

// The scancodes the window translation names must be SDL's.
static_assert(kHidA == SDL_SCANCODE_A && kHidReturn == SDL_SCANCODE_RETURN && kHidEscape == SDL_SCANCODE_ESCAPE &&
              kHidBackspace == SDL_SCANCODE_BACKSPACE && kHidTab == SDL_SCANCODE_TAB && kHidF1 == SDL_SCANCODE_F1 &&
              kHidF10 == SDL_SCANCODE_F10 && kHidF11 == SDL_SCANCODE_F11 && kHidF12 == SDL_SCANCODE_F12 &&
              kHidInsert == SDL_SCANCODE_INSERT && kHidHome == SDL_SCANCODE_HOME && kHidPageUp == SDL_SCANCODE_PAGEUP &&
              kHidDelete == SDL_SCANCODE_DELETE && kHidEnd == SDL_SCANCODE_END &&
              kHidPageDown == SDL_SCANCODE_PAGEDOWN && kHidRight == SDL_SCANCODE_RIGHT &&
              kHidLeft == SDL_SCANCODE_LEFT && kHidDown == SDL_SCANCODE_DOWN && kHidUp == SDL_SCANCODE_UP &&
              kHidKpEnter == SDL_SCANCODE_KP_ENTER && kHidKp1 == SDL_SCANCODE_KP_1 &&
              kHidKp1 + 8 == SDL_SCANCODE_KP_9 && kHidKp0 == SDL_SCANCODE_KP_0 &&
              kHidKpPeriod == SDL_SCANCODE_KP_PERIOD);

// Pad buttons that repeat while held: after this delay, at this pace.
constexpr uint64_t kPadRepeatDelayMs = 400, kPadRepeatMs = 100;
// A stick pushed this far (of 32767) makes its pad the one in use.
constexpr int kPadWakeAxis = 16000;

// Translated case by case, so PadButton's numbering need not follow SDL's.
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

// These keys leave the key card up when pressed, so holding Shift or Alt on the way to another key
// does not put it away.
bool IsModifier(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_MODE:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_CAPSLOCK: return true;
        default: return false;
    }
}

}  // namespace

// Where the game puts the pointer, the system cursor follows, so that the
// mouse goes on from there (and leaves the window where the pointer does).
void SdlMachine::MouseSetPosition(int16_t x, int16_t y) {
    int ox, oy, nx, ny;
    // The position is read back before and after the placing, rather than compared with x and y,
    // so the test below sees where the pointer really ended up.
    Mouse().Position(ox, oy);
    MachineBase::MouseSetPosition(x, y);
    Mouse().Position(nx, ny);
    // A captured mouse has no system cursor to bring along, and a pointer that did not move needs
    // no warp, which would only disturb the player's hand.
    if (captured_ || !window_ || (nx == ox && ny == oy)) return;
    PumpEvents();  // motion from before the placing counts no more
    // The events just pumped may have moved the pointer off its new place, so it is put there a
    // second time and read again for the warp.
    MachineBase::MouseSetPosition(x, y);
    Mouse().Position(nx, ny);
    // With the mouse outside the window the cursor is left alone; the game's pointer has still
    // been placed.
    if (SDL_GetMouseFocus() != window_) return;
    int wx, wy;
    GameToWindow(view_, nx, ny, wx, wy);
    SDL_WarpMouseInWindow(window_, wx, wy);
    // SDL reports a warp as a motion event. The new place is noted here, before the next
    // PumpEvents can deliver that event.
    pointer_.Placed(wx, wy);
}

void SdlMachine::SetMouseCaptured(bool captured) {
    // Set before the events are pumped below, so motion drained there takes the branch of the new
    // mode in Handle.
    captured_ = captured;
    pointer_.Forget();
    if (window_) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    // The motion that reached the window before, and the jump of the capture
    // itself, are taken in and then forgotten.
    PumpEvents();
    MachineBase::SetMouseCaptured(captured);
}

void SdlMachine::JoystickPosition(uint16_t& x, uint16_t& y) {
    // The base's values stand when no pad is in use; otherwise both are overwritten below.
    MachineBase::JoystickPosition(x, y);
    // Pumped before the pad is looked up, because the events can open, close or switch the pad in
    // use, and a Pad pointer does not survive a change of pads_.
    PumpEvents();
    const Pad* p = ActivePad();
    if (!p) return;
    x = Axis(*p, 0);
    y = Axis(*p, 1);
    // Only in flight does the d-pad act on the stick's position; in other activities its presses
    // go through PadKey alone.
    if (activity_ == PlayerActivity::Flight)
        DpadStick(Dpad(*p, PadButton::DpadUp), Dpad(*p, PadButton::DpadDown), Dpad(*p, PadButton::DpadLeft),
                  Dpad(*p, PadButton::DpadRight), x, y);
}

// Answers with the switch byte, in which a pressed button is a cleared bit. With a pad in use its
// two buttons replace the base's answer entirely: 0xF0 is none pressed, 0xE0 the first, 0xD0 the
// second, 0xC0 both.
uint8_t SdlMachine::JoystickSwitches() {
    uint8_t s = MachineBase::JoystickSwitches();
    const Pad* p = ActivePad();
    if (!p) return s;
    // Remembers that the game polls the buttons; PadKey is given this when it chooses a button's
    // key.
    buttonsRead_ = true;
    s = 0xF0;
    // A press that already typed a key is hidden until its release, so one press does not count
    // both as a key and as a stick button.
    if (StickButton(*p, 0) && !(p->typed & 1)) s &= ~0x10;
    if (StickButton(*p, 1) && !(p->typed & 2)) s &= ~0x20;
    return s;
}

void SdlMachine::SetActivity(PlayerActivity activity) {
    activity_ = activity;
    // RepeatPadButtons looks the key up anew with the current activity_, so a button held across
    // the change would otherwise begin to repeat a different key.
    padHeld_.clear();  // the d-pad means something else now
}

void SdlMachine::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    // Repeats come after the events, so a release already waiting in the queue stops its button
    // before it can repeat once more.
    RepeatPadButtons();
}

// Sends one SDL event to its handler. While the key card is up, keys, clicks and pad presses go to
// putting it away and do not reach the game; mouse motion is dropped and leaves the card up.
void SdlMachine::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: Close(0); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: Close(0); break;
                case SDL_WINDOWEVENT_EXPOSED:
                // Only marks the picture as stale; Idle draws it at its next turn, so a burst of
                // resize events costs one drawing.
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
                // An auto-repeat does not count, so the key that brought the card up cannot put it
                // away again by being held.
                if (!IsModifier(e.key.keysym.sym) && !e.key.repeat) cardUp_ = false;
                dropText_ = true;  // the key that puts the card away types nothing
                break;
            }
            KeyDown(e.key);
            break;
        case SDL_TEXTINPUT:
            // When a key has just put the card away, cardUp_ is already false as its text arrives;
            // dropText_, set with that key, discards it in Text.
            if (!cardUp_) Text(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (cardUp_) break;
            if (captured_) {
                MouseCounts(e.motion.xrel, e.motion.yrel, true);
            } else {
                // Here the counts go to the game without moving the pointer. The pointer is
                // shifted separately, by what pointer_ works out from the cursor's place in the
                // window.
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
        // SDL announces a game controller both as a joystick and as a controller. OpenPads skips
        // what is already open, so the second event does no harm.
        case SDL_CONTROLLERDEVICEADDED: OpenPads(); break;
        // In a removal event "which" is the instance id that pads_ is keyed by; in the added
        // events above it is a device index, and so goes unused.
        case SDL_JOYDEVICEREMOVED: ClosePad(e.jdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            PadButtonEvent(e.cbutton.which, FromSdl(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The threshold keeps the slight drift of a pad lying idle from taking over from the
            // one being played.
            if (std::abs(e.caxis.value) >= kPadWakeAxis) active_ = e.caxis.which;
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            // SDL sends joystick events for game controllers too. Without this test each of their
            // presses would be handled twice.
            if (!IsPlainStick(e.jbutton.which)) break;
            // Its first two buttons are the stick's, as a pad's A and B.
            if (e.jbutton.button < 2) {
                PadButtonEvent(e.jbutton.which, e.jbutton.button ? PadButton::B : PadButton::A,
                               e.type == SDL_JOYBUTTONDOWN);
            } else if (e.type == SDL_JOYBUTTONDOWN) {
                // The further buttons type nothing, but they still make the stick the one in use
                // and put the card away.
                active_ = e.jbutton.which;
                if (cardUp_) cardUp_ = false;
            }
            break;
        case SDL_JOYAXISMOTION:
            if (IsPlainStick(e.jaxis.which) && std::abs(e.jaxis.value) >= kPadWakeAxis) active_ = e.jaxis.which;
            break;
        case SDL_JOYHATMOTION:
            // Only the first hat serves as a d-pad.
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
void SdlMachine::MouseCounts(int dx, int dy, bool movePointer) {
    // The odd count is carried over, so slow motion is not lost: a dx of 3 gives one mickey and
    // leaves 1, and a following dx of 1 gives the second. Division rounds toward zero, so -3 gives
    // -1 and leaves -1, the same in both directions.
    countRestX_ += dx;
    countRestY_ += dy;
    int mx = countRestX_ / 2, my = countRestY_ / 2;
    countRestX_ -= mx * 2;
    countRestY_ -= my * 2;
    if (!mx && !my) return;
    movePointer ? Mouse().DeviceMove(mx, my) : Mouse().DeviceCount(mx, my);
}

// Turns a key press into an action through TranslateKey and the player's bindings. It also
// prepares for the text event that may follow: textRepeat_ and dropText_ carry over to Text, as
// SDL's text event says nothing of repeats or of the key behind it.
void SdlMachine::KeyDown(const SDL_KeyboardEvent& k) {
    textRepeat_ = k.repeat;
    const SDL_Keycode sym = k.keysym.sym;
    WindowKey w;
    w.scancode = k.keysym.scancode;
    // The letter comes from the keycode, which follows the keyboard layout, while the scancode
    // names the key's physical place.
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
                SetFullscreen(!full);
                NoteFullscreen(!full);  // settings
                // full is the state before the switch, so the messages describe the opposite one.
                Notice(full ? "in a window (Alt+Enter: fullscreen)" : "fullscreen (Alt+Enter: back to a window)");
            }
            break;
        case PortAction::Screenshot: SaveNumberedShot(); break;
        case PortAction::KeyCard: ShowKeyCard(); break;
        case PortAction::CrtLook:
            Notice(NextCrt() == CrtLook::Off ? "sharp pixels" : "CRT look: " + std::string(CrtLookName(Crt())));
            dirty_ = true;
            break;
        case PortAction::None: break;
    }
}

// Printable characters come as the system's layout types them.
void SdlMachine::Text(const char* text) {
    // The flag covers a single text event and is cleared by it; each new KeyDown sets it afresh.
    if (dropText_) {
        dropText_ = false;
        return;
    }
    // SDL gives UTF-8, and each byte is passed to TypedByte by itself; a zero answer queues
    // nothing.
    for (const char* p = text; *p; ++p)
        if (uint8_t c = TypedByte(static_cast<unsigned char>(*p))) QueueByte(c, textRepeat_);
}

// Opens every pad not open yet; a new one is the one in use.
void SdlMachine::OpenPads() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Device indices shift as devices come and go, so an open pad is known by its instance id
        // instead.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (id < 0 || FindPad(id)) continue;
        Pad p;
        p.id = id;
        // Each pad is opened in one way only, leaving the other handle null. IsPlainStick, Axis
        // and StickButton tell the two kinds apart by that.
        if (SDL_IsGameController(i)) p.controller = SDL_GameControllerOpen(i);
        else p.stick = SDL_JoystickOpen(i);
        if (!p.controller && !p.stick) continue;
        pads_.push_back(p);
        active_ = id;
    }
}

// Closes the device and forgets it; an unknown id does nothing. The id is taken by value, as the
// destructor passes one read from the very entry erased here.
void SdlMachine::ClosePad(SDL_JoystickID id) {
    for (size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].id != id) continue;
        if (pads_[i].controller) SDL_GameControllerClose(pads_[i].controller);
        if (pads_[i].stick) SDL_JoystickClose(pads_[i].stick);
        pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
        if (active_ == id) {
            // The most recently opened of the remaining pads takes over, or -1 if there is none.
            // The held buttons belonged to the pad in use and would repeat without end once it is
            // gone.
            active_ = pads_.empty() ? -1 : pads_.back().id;
            padHeld_.clear();
        }
        return;
    }
}

// The pointer leads into pads_ and holds only until a pad is opened or closed.
Pad* SdlMachine::FindPad(SDL_JoystickID id) {
    for (Pad& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

bool SdlMachine::IsPlainStick(SDL_JoystickID id) {
    const Pad* p = FindPad(id);
    return p && p->stick;
}

uint16_t SdlMachine::Axis(const Pad& p, int axis) const {
    Sint16 v = p.controller ? SDL_GameControllerGetAxis(p.controller,
                                                        axis ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_LEFTX)
                            : SDL_JoystickGetAxis(p.stick, axis);
    // The sum is worked out as an int, so it cannot overflow: -32768 becomes 0 and 32767 becomes
    // 65535 >> 8, which is 255.
    return static_cast<uint16_t>((v + 32768) >> 8);  // 0..255, centre 128
}

// Takes 0 or 1 for b. A controller's A and B are the two stick buttons, matching a plain
// joystick's first two.
bool SdlMachine::StickButton(const Pad& p, int b) const {
    if (p.controller)
        return SDL_GameControllerGetButton(p.controller, b ? SDL_CONTROLLER_BUTTON_B : SDL_CONTROLLER_BUTTON_A);
    return SDL_JoystickGetButton(p.stick, b);
}

bool SdlMachine::Dpad(const Pad& p, PadButton b) const {
    if (p.controller) {
        static constexpr SDL_GameControllerButton kButtons[] = {
            SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
            SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
        // Needs b to be one of the four d-pad buttons, and PadButton to number them consecutively
        // as up, down, left, right; another value would index outside the table.
        return SDL_GameControllerGetButton(p.controller,
                                           kButtons[static_cast<int>(b) - static_cast<int>(PadButton::DpadUp)]);
    }
    // A plain stick's hat is read from the value HatEvent last stored, not asked of SDL.
    return p.hat & HatBit(b);
}

uint8_t SdlMachine::HatBit(PadButton b) {
    switch (b) {
        case PadButton::DpadUp: return SDL_HAT_UP;
        case PadButton::DpadDown: return SDL_HAT_DOWN;
        case PadButton::DpadLeft: return SDL_HAT_LEFT;
        case PadButton::DpadRight: return SDL_HAT_RIGHT;
        default: return 0;
    }
}

// A plain joystick's hat as the four d-pad buttons.
void SdlMachine::HatEvent(SDL_JoystickID id, uint8_t value) {
    Pad* p = FindPad(id);
    if (!p) return;
    const uint8_t old = p->hat;
    p->hat = value;
    for (PadButton b : {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight}) {
        const uint8_t bit = HatBit(b);
        // Only directions that changed make an event. Going from up (1) to up and right (3)
        // differs in bit 2 alone, so right is pressed and up stays held.
        if ((old ^ value) & bit) PadButtonEvent(id, b, value & bit);
    }
}

// The common path for controller buttons, the first two buttons of plain sticks, and hats. A press
// makes its pad the one in use, then puts away the card or types the key PadKey gives; a release
// ends the repeating.
void SdlMachine::PadButtonEvent(SDL_JoystickID id, PadButton b, bool down) {
    Pad* p = FindPad(id);
    if (!p) return;
    const uint8_t stickBit = b == PadButton::A ? 1 : b == PadButton::B ? 2 : 0;
    // Done before the test of the pad in use, so a release clears the mark even if another pad has
    // taken over since the press.
    if (!down) p->typed &= ~stickBit;
    if (down) active_ = id;
    // A press has just made its pad active, so this turns away only releases of other pads, which
    // must not stop a button held on this one.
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
    const KeyBytes key = PadKey(b, activity_, buttonsRead_);
    // No key for this button now. Its typed bit stays clear, so JoystickSwitches can report A or B
    // as a stick button.
    if (key.count == 0) return;
    p->typed |= stickBit;
    QueueKey(key);
    if (PadRepeats(b)) padHeld_[static_cast<int>(b)] = NowMs() + kPadRepeatDelayMs;
}

// Queues a repeat for each held button whose time has come. The first is due 400 ms after the
// press, and later ones at least 100 ms apart.
void SdlMachine::RepeatPadButtons() {
    if (padHeld_.empty()) return;
    const uint64_t now = NowMs();
    for (auto& [button, next] : padHeld_) {
        if (now < next) continue;
        QueueKey(PadKey(static_cast<PadButton>(button), activity_, buttonsRead_), true);
        // Counted from now rather than from the missed time, so a long gap between calls yields
        // one repeat and not a burst.
        next = now + kPadRepeatMs;
    }
}

// The player's file of mappings: every line SDL refuses is named with its
// number and SDL's reason, as the lines that are no mapping at all are.
void LoadPadMappings(const std::filesystem::path& file, std::FILE* err) {
    std::error_code ec;
    if (!file.empty() && std::filesystem::exists(file, ec))
        for (const PadMappingLine& l : ReadPadMappings(file, SDL_GetPlatform(), err))
            if (SDL_GameControllerAddMapping(l.text.c_str()) < 0)
                std::fprintf(err, "%s:%d: SDL refuses it: %s (ignored)\n", PathText(file).c_str(), l.line,
                             SDL_GetError());
    // SDL has read the variable already; read again, it wins over the file.
    if (const char* env = SDL_getenv("SDL_GAMECONTROLLERCONFIG"); env && *env)
        SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(env, static_cast<int>(std::strlen(env))), 1);
}

}  // namespace sky
