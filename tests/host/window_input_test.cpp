#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/headless_machine.h"
#include "host/key_card.h"
#include "host/mouse_driver.h"
#include "host/settings.h"
#include "host/window_input.h"
#include "input/input.h"
#include "state/game.h"
#include "e2e/harness.h"

namespace sky {
namespace {

std::vector<int> Bytes(const KeyBytes& k) { return std::vector<int>(k.bytes, k.bytes + k.count); }

WindowKey Key(int scancode, char letter = 0) {
    WindowKey k;
    k.scancode = scancode;
    k.letter = letter;
    return k;
}
WindowKey Alt(WindowKey k) { return k.alt = true, k; }
WindowKey Ctrl(WindowKey k) { return k.ctrl = true, k; }
WindowKey Shift(WindowKey k) { return k.shift = true, k; }
WindowKey Repeat(WindowKey k) { return k.repeat = true, k; }

// Every key the console gets from the window, the keypad's directions above all.
TEST(WindowKeys, PressesBecomeConsoleBytes) {
    struct Case {
        const char* what;
        WindowKey key;
        std::vector<int> bytes;
        bool dropText;
    } cases[] = {
        {"keypad 7", Key(kHidKp1 + 6), {0, 0x47}, true},
        {"keypad 8", Key(kHidKp1 + 7), {0, 0x48}, true},
        {"keypad 9", Key(kHidKp1 + 8), {0, 0x49}, true},
        {"keypad 4", Key(kHidKp1 + 3), {0, 0x4B}, true},
        {"keypad 5", Key(kHidKp1 + 4), {0, 0x4C}, true},
        {"keypad 6", Key(kHidKp1 + 5), {0, 0x4D}, true},
        {"keypad 1", Key(kHidKp1), {0, 0x4F}, true},
        {"keypad 2", Key(kHidKp1 + 1), {0, 0x50}, true},
        {"keypad 3", Key(kHidKp1 + 2), {0, 0x51}, true},
        {"keypad 0", Key(kHidKp0), {0, 0x52}, true},
        {"keypad .", Key(kHidKpPeriod), {0, 0x53}, true},
        {"up", Key(kHidUp), {0, 0x48}, true},
        {"down", Key(kHidDown), {0, 0x50}, true},
        {"left", Key(kHidLeft), {0, 0x4B}, true},
        {"right", Key(kHidRight), {0, 0x4D}, true},
        {"home", Key(kHidHome), {0, 0x47}, true},
        {"end", Key(kHidEnd), {0, 0x4F}, true},
        {"page up", Key(kHidPageUp), {0, 0x49}, true},
        {"page down", Key(kHidPageDown), {0, 0x51}, true},
        {"insert", Key(kHidInsert), {0, 0x52}, true},
        {"delete", Key(kHidDelete), {0, 0x53}, true},
        {"F1", Key(kHidF1), {0, 0x3B}, true},
        {"F10", Key(kHidF10), {0, 0x44}, true},
        {"enter", Key(kHidReturn), {0x0D}, false},
        {"keypad enter", Key(kHidKpEnter), {0x0D}, false},
        {"esc", Key(kHidEscape), {0x1B}, false},
        {"backspace", Key(kHidBackspace), {0x08}, false},
        {"tab", Key(kHidTab), {0x09}, false},
        {"shift+tab", Shift(Key(kHidTab)), {0, 0x0F}, true},
        {"alt+q", Alt(Key(kHidA + 16, 'q')), {0, 0x10}, true},
        // The layout's letter counts, not the key's place: an AZERTY "a" is where QWERTY has "q".
        {"alt+a on azerty", Alt(Key(kHidA + 16, 'a')), {0, 0x1E}, true},
        {"ctrl+c", Ctrl(Key(kHidA + 2, 'c')), {0x03}, true},
        {"held up", Repeat(Key(kHidUp)), {0, 0x48}, true},
    };
    for (const Case& c : cases) {
        const KeyAction a = TranslateKey(c.key);
        EXPECT_EQ(a.action, PortAction::Console) << c.what;
        EXPECT_EQ(Bytes(a.key), c.bytes) << c.what;
        EXPECT_EQ(a.dropText, c.dropText) << c.what;
    }
}

TEST(WindowKeys, PortKeysAndTextKeys) {
    EXPECT_EQ(TranslateKey(Alt(Key(kHidReturn))).action, PortAction::Fullscreen);
    EXPECT_EQ(TranslateKey(Alt(Key(kHidKpEnter))).action, PortAction::Fullscreen);
    EXPECT_EQ(TranslateKey(Key(kHidF12)).action, PortAction::Screenshot);
    EXPECT_EQ(TranslateKey(Key(kHidF11)).action, PortAction::KeyCard);
    // Another key for the card, and F11 is then nothing at all; a letter
    // that calls the card is not typed as well.
    EXPECT_EQ(TranslateKey(Key(kHidA + 10, 'k'), kHidA + 10).action, PortAction::KeyCard);
    EXPECT_TRUE(TranslateKey(Key(kHidA + 10, 'k'), kHidA + 10).dropText);
    EXPECT_EQ(TranslateKey(Key(kHidF11), kHidA + 10).action, PortAction::None);
    // Held, the port's keys do not act again.
    for (int s : {kHidF11, kHidF12}) EXPECT_EQ(TranslateKey(Repeat(Key(s))).action, PortAction::None) << s;
    EXPECT_EQ(TranslateKey(Repeat(Alt(Key(kHidReturn)))).action, PortAction::None);
    // Alt+C steps the CRT look, by the layout's C; a plain C is typed.
    EXPECT_EQ(TranslateKey(Alt(Key(kHidA + 21, 'c'))).action, PortAction::CrtLook);
    EXPECT_EQ(TranslateKey(Repeat(Alt(Key(kHidA + 21, 'c')))).action, PortAction::None);
    EXPECT_EQ(TranslateKey(Key(kHidA + 2, 'c')).action, PortAction::None);
    // Letters, digits and the rest come as the system's text.
    EXPECT_EQ(TranslateKey(Key(kHidA, 'a')).action, PortAction::None);
    EXPECT_EQ(TranslateKey(Shift(Key(kHidA, 'a'))).action, PortAction::None);
    EXPECT_EQ(TypedByte('a'), 'a');
    EXPECT_EQ(TypedByte('~'), '~');
    EXPECT_EQ(TypedByte(0x7F), 0);
    EXPECT_EQ(TypedByte(0xC3), 0);  // the first byte of a character DOS had no key for
}

// The browser names keys by their place; each name is the physical key the
// window's translation knows (the keypad stays apart from the cursor keys).
TEST(WindowKeys, BrowserKeyNamesAreTheirHidNumbers) {
    const struct {
        const char* code;
        int hid;
    } cases[] = {
        {"KeyA", kHidA},
        {"KeyQ", kHidA + 16},
        {"KeyZ", kHidA + 25},
        {"Enter", kHidReturn},
        {"NumpadEnter", kHidKpEnter},
        {"Escape", kHidEscape},
        {"Backspace", kHidBackspace},
        {"Tab", kHidTab},
        {"F1", kHidF1},
        {"F10", kHidF10},
        {"F11", kHidF11},
        {"F12", kHidF12},
        {"ArrowUp", kHidUp},
        {"ArrowDown", kHidDown},
        {"ArrowLeft", kHidLeft},
        {"ArrowRight", kHidRight},
        {"Numpad8", kHidKp1 + 7},
        {"Numpad2", kHidKp1 + 1},
        {"Numpad0", kHidKp0},
        {"NumpadDecimal", kHidKpPeriod},
        {"Home", kHidHome},
        {"PageDown", kHidPageDown},
        {"Insert", kHidInsert},
        {"Delete", kHidDelete},
        {"Digit1", 0},
        {"F13", 0},
        {"F0", 0},
        {"Keya", 0},
        {"Numpad", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HidOfKeyCode(c.code), c.hid) << c.code;
    // Keypad 8 is the cursor pad's Up, through the same translation as the window's.
    EXPECT_EQ(TranslateKey(Key(HidOfKeyCode("Numpad8"))).key.bytes[1], kScanUp);
}

// The player's bindings come before the game's own keys, but not before
// Alt+Enter, the key card or Alt with a letter.
TEST(WindowKeys, BoundKeysGiveTheirGameKeys) {
    KeyBindings b;
    for (auto [key, game] : {std::pair{224, "space"},
                             {kHidA + 16, "w"},
                             {kHidKp1 + 7, "f1"},
                             {kHidReturn, "esc"},
                             {kHidF11, "p"},
                             {kHidF1, "f12"},
                             {kHidA + 18, "none"},
                             {kHidF12, "f10"}})
        ASSERT_TRUE(b.Bind(key, game)) << key;
    struct Case {
        const char* what;
        WindowKey key;
        PortAction action;
        std::vector<int> bytes;
    } cases[] = {
        {"left ctrl", Ctrl(Key(224)), PortAction::Console, {0x20}},
        {"q", Key(kHidA + 16, 'q'), PortAction::Console, {'w'}},
        {"shift+q", Shift(Key(kHidA + 16, 'q')), PortAction::Console, {'w'}},
        {"alt+q still leaves", Alt(Key(kHidA + 16, 'q')), PortAction::Console, {0, 0x10}},
        {"keypad 8", Key(kHidKp1 + 7), PortAction::Console, {0, 0x3B}},
        {"held keypad 8", Repeat(Key(kHidKp1 + 7)), PortAction::Console, {0, 0x3B}},
        {"enter", Key(kHidReturn), PortAction::Console, {0x1B}},
        {"alt+enter", Alt(Key(kHidReturn)), PortAction::Fullscreen, {}},
        {"the key card's key", Key(kHidF11), PortAction::KeyCard, {}},
        {"f1 takes pictures", Key(kHidF1), PortAction::Screenshot, {}},
        {"s does nothing", Key(kHidA + 18, 's'), PortAction::Console, {}},
        {"f12 is f10", Key(kHidF12), PortAction::Console, {0, 0x44}},
        {"an unbound key", Key(kHidUp), PortAction::Console, {0, 0x48}},
    };
    for (const Case& c : cases) {
        const KeyAction a = TranslateKey(c.key, kHidF11, &b);
        EXPECT_EQ(a.action, c.action) << c.what;
        EXPECT_EQ(Bytes(a.key), c.bytes) << c.what;
        EXPECT_TRUE(a.dropText) << c.what;  // nor is the key's own text typed
    }
}

TEST(WindowMouse, ButtonsByNumber) {
    EXPECT_EQ(MouseButtonBit(1), kMouseLeft);
    EXPECT_EQ(MouseButtonBit(2), kMouseMiddle);
    EXPECT_EQ(MouseButtonBit(3), kMouseRight);
    EXPECT_EQ(MouseButtonBit(4), 0);
}

// The pointer moves by the system cursor's motion: wherever the game put it,
// a nudge of one game pixel moves it one pixel from there.
TEST(WindowMouse, MotionCountsFromWhereTheGamePutThePointer) {
    const ViewRect view = FitView(960, 720, true);  // scale 3, 4:3: 3 by 3.6 window pixels a game pixel
    MouseDriver d;
    d.HorizontalRange(10, 310);
    d.VerticalRange(10, 190);
    WindowPointer p;
    auto move = [&](int wx, int wy) {
        int dx, dy;
        p.Moved(view, wx, wy, dx, dy);
        d.DeviceShift(dx, dy);
    };
    auto at = [&] {
        int x, y;
        d.Position(x, y);
        return std::vector<int>{x, y};
    };
    d.SetPosition(160, 100);
    move(800, 100);  // the first position seen moves nothing
    EXPECT_EQ(at(), (std::vector<int>{160, 100}));
    // The keys move the pointer; the cursor stays where it was.
    d.SetPosition(40, 140);
    move(803, 100);  // one game pixel to the right
    EXPECT_EQ(at(), (std::vector<int>{41, 140}));
    move(803, 104);  // and one down
    EXPECT_EQ(at(), (std::vector<int>{41, 141}));
    move(802, 104);  // a third of a pixel back stays in the same pixel
    EXPECT_EQ(at(), (std::vector<int>{41, 141}));
    // Far to the left: the driver's range holds it; coming back moves it at once.
    move(0, 104);
    EXPECT_EQ(at(), (std::vector<int>{10, 141}));
    move(30, 104);
    EXPECT_EQ(at(), (std::vector<int>{20, 141}));
    // After the cursor left the window, its way back in moves nothing.
    p.Forget();
    move(900, 700);
    EXPECT_EQ(at(), (std::vector<int>{20, 141}));
    // The port puts the cursor on the pointer: the motion it reports is none.
    int wx, wy;
    GameToWindow(view, 20, 141, wx, wy);
    p.Placed(wx, wy);
    move(wx, wy);
    EXPECT_EQ(at(), (std::vector<int>{20, 141}));
    int gx, gy;
    WindowToGame(view, wx, wy, gx, gy);
    EXPECT_EQ(gx, 20);
    EXPECT_EQ(gy, 141);
}

// What each button types for each thing the player does. A and B answer the
// questions and choose in the menus, but only where the game does not read
// them as the stick's buttons: there (and in a flight) they type nothing.
TEST(WindowPad, ButtonsForWhatThePlayerDoes) {
    using A = PlayerActivity;
    const std::vector<int> up{0, 0x48}, down{0, 0x50}, left{0, 0x4B}, right{0, 0x4D}, none{};
    const std::vector<int> enter{0x0D}, esc{0x1B}, plus{'+'}, minus{'-'}, yes{'y'}, no{'n'};
    struct Case {
        PadButton b;
        // the joystick question, another question, the menus, a name, a flight
        std::vector<int> typed[5];
    } cases[] = {
        {PadButton::DpadUp, {up, up, up, up, none}},
        {PadButton::DpadDown, {down, down, down, down, none}},
        {PadButton::DpadLeft, {left, left, left, left, none}},
        {PadButton::DpadRight, {right, right, right, right, none}},
        {PadButton::Start, {enter, enter, enter, enter, enter}},
        {PadButton::Back, {esc, esc, esc, esc, esc}},
        // In a name they would type "+" and "-".
        {PadButton::RightShoulder, {plus, plus, plus, none, plus}},
        {PadButton::LeftShoulder, {minus, minus, minus, none, minus}},
        {PadButton::A, {yes, yes, enter, enter, none}},
        {PadButton::B, {no, no, esc, esc, none}},
        {PadButton::X, {none, none, none, none, none}},
        {PadButton::Guide, {none, none, none, none, none}},
    };
    const A activities[] = {A::JoystickQuestion, A::Question, A::Menus, A::NameEntry, A::Flight};
    for (const Case& c : cases)
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Bytes(PadKey(c.b, activities[i], false)), c.typed[i]) << int(c.b) << " " << i;
            // Where the game reads the stick's buttons, A and B are those.
            const bool stickButton = c.b == PadButton::A || c.b == PadButton::B;
            EXPECT_EQ(Bytes(PadKey(c.b, activities[i], true)), stickButton ? none : c.typed[i]) << int(c.b) << " " << i;
        }
    EXPECT_TRUE(PadRepeats(PadButton::DpadLeft));
    EXPECT_TRUE(PadRepeats(PadButton::RightShoulder));
    EXPECT_FALSE(PadRepeats(PadButton::Start));
    // In a flight the d-pad is the stick pushed all the way; against itself, nothing.
    uint16_t x = 128, y = 130;
    DpadStick(true, false, false, true, x, y);
    EXPECT_EQ(x, 255);
    EXPECT_EQ(y, 0);
    x = 128, y = 130;
    DpadStick(true, true, true, true, x, y);
    EXPECT_EQ(x, 128);
    EXPECT_EQ(y, 130);
}

TEST(KeyCard, PagesForWhatThePlayerDoesAndTheTitle) {
    auto has = [](PlayerActivity a, const char* keys) {
        for (const KeyCardLine& l : KeyCardLines(a))
            if (l.keys && std::string(l.keys) == keys) return true;
        return false;
    };
    EXPECT_TRUE(has(PlayerActivity::Menus, "Alt+Q"));
    EXPECT_TRUE(has(PlayerActivity::Flight, "F1 F2 F3"));
    EXPECT_TRUE(has(PlayerActivity::Flight, "shoulders"));
    EXPECT_TRUE(has(PlayerActivity::NameEntry, "Backspace"));
    EXPECT_FALSE(has(PlayerActivity::NameEntry, "Alt+Q"));  // the name entry reads no commands
    // Every line fits the card: keys in 15 characters, their meaning in 32,
    // a heading in 49.
    for (PlayerActivity a : {PlayerActivity::JoystickQuestion, PlayerActivity::Question, PlayerActivity::Menus,
                             PlayerActivity::NameEntry, PlayerActivity::Flight})
        for (const KeyCardLine& l : KeyCardLines(a)) {
            if (l.keys) {
                EXPECT_LE(std::string(l.keys).size(), 15u) << l.keys;
            }
            EXPECT_LE(std::string(l.meaning).size(), l.keys ? 32u : 49u) << l.meaning;
        }
    EXPECT_EQ(KeyName(kHidF11), "F11");
    EXPECT_EQ(KeyName(kHidA + 10), "K");
    EXPECT_EQ(WindowTitle(false, false, "F11"), "Sky Menagerie");
    EXPECT_NE(WindowTitle(false, true, "F11").find("F11 shows the keys"), std::string::npos);
    EXPECT_NE(WindowTitle(true, true, "F11").find("paused"), std::string::npos);
}

// The keys a card names: the words of its key column, lower case, a comma
// after a word dropped (", / ." names the comma and the full stop).
std::set<std::string> CardNames(PlayerActivity a) {
    std::set<std::string> names;
    for (const KeyCardLine& l : KeyCardLines(a)) {
        if (!l.keys) continue;
        std::istringstream words(l.keys);
        for (std::string w; words >> w;) {
            if (w.size() > 1 && w.back() == ',') w.pop_back();
            for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            names.insert(w);
        }
    }
    return names;
}

// The name a card gives a console byte, after the game's folding.
std::string ByteName(uint8_t c) {
    if (c == ' ') return "space";
    if (c == 0x0D) return "enter";
    if (c == 0x1B) return "esc";
    if (c >= 0x61) c = static_cast<uint8_t>(c & ~0x20);
    return std::string(1, static_cast<char>(std::tolower(c)));
}

// The console bytes the game's keyboard commands act on, found by trying
// every one on a fresh game: what it changes, or whether it is the Escape
// the flight asks about.
std::set<uint8_t> KeysTheGameActsOn() {
    struct Probe : HeadlessMachine {
        using HeadlessMachine::HeadlessMachine;
        void SetPaused(bool p) override { paused |= p; }
        bool paused = false;
    };
    std::set<uint8_t> acting;
    for (int c = 0x08; c < 0x7F; ++c) {
        MachineConfig config;
        config.err = config.out = stderr;
        Probe m(config);
        // The pause and the calibration end on a key typed a little later.
        EXPECT_FALSE(m.LoadScript("ms 200\nkey Z\n").has_value());
        Game g(m);
        g.input.MousePresent = 1;
        m.MouseReset();
        m.SetJoystick(60, 70);
        g.flight.Throttle = 500, g.flight.Health = 10, g.flight.Bombs = 0;
        auto state = [&] {
            uint16_t h, v, d;
            m.MouseGetSensitivity(h, v, d);
            const InputState& in = g.input;
            return std::vector<int>{in.ctl.Button1,
                                    in.ctl.Button2,
                                    g.flight.RollCounter,
                                    g.flight.Throttle,
                                    g.flight.Health,
                                    g.flight.Bombs,
                                    in.JoystickMargin,
                                    in.JoyXmin,
                                    in.JoyXmax,
                                    g.sound.EffectsOn,
                                    g.sound.MusicOn,
                                    g.shell.QuitRequested,
                                    h,
                                    m.paused};
        };
        const std::vector<int> before = state();
        m.QueueByte(static_cast<uint8_t>(c));
        const bool escape = PollKeyboard(g);
        if (escape || state() != before) acting.insert(static_cast<uint8_t>(c));
    }
    return acting;
}

// Every key the game or the port reads on a screen is on that screen's card:
// the keyboard commands (found by trying them), the function keys and Alt+Q,
// the port's own keys (found in the window's translation), and the pad's
// buttons (found in the pad's translation); the Guide button on every card.
TEST(KeyCard, NamesEveryKeyReadOnItsScreen) {
    using A = PlayerActivity;
    const std::set<uint8_t> commands = KeysTheGameActsOn();
    ASSERT_TRUE(commands.count('P') && commands.count(',') && commands.count(0x1B));
    // In the menus these change only what the next flight sets afresh, and
    // Esc is not asked about (the flight's commands still work there).
    const std::set<uint8_t> noLastingEffectInMenus = {'+', '-', '^', '~', '*', 0x1B};
    auto acts = [&](A a, const KeyBytes& k) {
        if (k.count == 2) {
            const uint8_t s = k.bytes[1];
            const bool direction = s >= 0x47 && s <= 0x51 && s != 0x4A && s != 0x4E;
            return (a == A::Menus || a == A::Flight) && direction;
        }
        if (k.count != 1) return false;
        const uint8_t c = k.bytes[0];
        switch (a) {
            case A::JoystickQuestion:
            case A::Question: return (c & 0xDF) == 'Y' || (c & 0xDF) == 'N';
            case A::NameEntry: return (c >= 0x20 && c <= 0x7A) || c == 0x0D || c == 0x08;
            case A::Menus: return commands.count(c) && !noLastingEffectInMenus.count(c);
            case A::Flight: return commands.count(c) > 0;
        }
        return false;
    };
    const char* padNames[] = {"a", "b",         "x",         "y",     "back",  "guide", "start", "",
                              "",  "shoulders", "shoulders", "d-pad", "d-pad", "d-pad", "d-pad"};
    // The port's keys, by what the window's translation does with each key.
    std::set<std::string> portKeys;
    for (int s = 0; s < 256; ++s)
        for (bool alt : {false, true}) {
            WindowKey k = Key(s);
            k.alt = alt;
            const PortAction p = TranslateKey(k).action;
            if (p == PortAction::Fullscreen) portKeys.insert("alt+enter");
            if (p == PortAction::Screenshot) portKeys.insert("f12");
            if (p == PortAction::Fullscreen || p == PortAction::Screenshot) {
                EXPECT_TRUE(s == kHidReturn || s == kHidKpEnter || s == kHidF12) << s;  // named above
            }
        }
    for (A a : {A::JoystickQuestion, A::Question, A::Menus, A::NameEntry, A::Flight}) {
        const std::set<std::string> card = CardNames(a);
        const int page = static_cast<int>(a);
        for (const std::string& k : portKeys) EXPECT_TRUE(card.count(k)) << page << " " << k;
        EXPECT_TRUE(card.count("guide")) << page;
        for (int c = 0x08; c < 0x7F; ++c) {
            const uint8_t byte = static_cast<uint8_t>(c);
            if ((a == A::Menus || a == A::Flight) && acts(a, KeyBytes{1, {byte, 0}, false})) {
                EXPECT_TRUE(card.count(ByteName(byte))) << page << " " << c;
            }
        }
        for (int b = 0; b <= static_cast<int>(PadButton::DpadRight); ++b)
            if (acts(a, PadKey(static_cast<PadButton>(b), a, false))) {
                EXPECT_TRUE(card.count(padNames[b])) << page << " pad button " << b;
            }
    }
    const std::set<std::string> flight = CardNames(A::Flight), menus = CardNames(A::Menus);
    for (const char* k : {"f1", "f2", "f3", "alt+q", "up", "down", "left", "right", "keypad", "mouse",
                          // the stick and its buttons, read as the stick is
                          "stick", "a", "b", "a+b", "d-pad"})
        EXPECT_TRUE(flight.count(k)) << k;
    for (const char* k : {"alt+q", "arrows", "mouse", "stick"}) EXPECT_TRUE(menus.count(k)) << k;
    for (A a : {A::JoystickQuestion, A::Question})
        for (const char* k : {"y", "n"}) EXPECT_TRUE(CardNames(a).count(k)) << k;
    for (const char* k : {"letters", "backspace", "enter"}) EXPECT_TRUE(CardNames(A::NameEntry).count(k)) << k;
}

TEST(KeyCard, DrawnOverTheDarkenedPicture) {
    std::vector<uint32_t> px(kScreenW * kScreenH, 0xFFFFFF);
    DrawKeyCard(px.data(), PlayerActivity::Flight, "F11");
    EXPECT_EQ(px[0], 0x3F3F3Fu);  // outside the card: the picture, darkened
    int ink = 0;
    for (uint32_t c : px) ink += c == 0xE8E8E0;
    EXPECT_GT(ink, 2000);  // the lines' text
    // Text that runs off the picture is cut, never written outside it.
    std::vector<uint32_t> small(kScreenW * kScreenH + 8, 1);
    DrawSmallText(small.data(), 310, 196, "Wide", 7);
    for (size_t i = kScreenW * kScreenH; i < small.size(); ++i) EXPECT_EQ(small[i], 1u);
}

// A pad mapping file is a stranger's: every line that cannot be a mapping is
// named with its number and why; comments, blank lines and another system's
// mappings pass quietly; a file too large is read no further than the limit.
TEST(PadMappings, BadLinesAreNamedAndTheRestHandedOn) {
    test::TempDir dir;
    const auto file = dir / "gamecontrollerdb.txt";
    const std::string good = "030000005e0400008e02000014010000,X360 Pad,a:b0,b:b1,platform:Linux,";
    std::string text = "# my pads\n\n" + good + "\r\n" +                                               // 3
                       "not a guid,Pad,a:b0\n" +                                                       // 4
                       "030000005e0400008e02000014010000\n" +                                          // 5
                       "030000005e0400008e02000014010000,Pad\n" +                                      // 6
                       "030000005e0400008e02000014010000,P" + '\0' + "d,a:b0\n" +                      // 7
                       "030000005e0400008e02000014010000,Pad,a:b0," + std::string(5000, 'x') + "\n" +  // 8
                       "030000005e0400008e02000014010000,Pad,a:b0,platform:Windows,\n" +               // 9
                       "030000005e0400008e02000014010000,Pad,a:b0,dpup:h0.x,\n" +                      // 10
                       "  xinput,XInput Pad,a:b0,-leftx:-a0,b:b1~,dpup:h0.1,crc:ab12,hint:!X:=1  ";  // 11, no line end
    test::WriteWholeFile(file, text);
    std::FILE* err = std::tmpfile();
    const std::vector<PadMappingLine> lines = ReadPadMappings(file, "Linux", err);
    std::rewind(err);
    std::string said;
    for (int c; (c = std::fgetc(err)) != EOF;) said += static_cast<char>(c);
    std::fclose(err);
    ASSERT_EQ(lines.size(), 2u) << said;
    EXPECT_EQ(lines[0].line, 3);
    EXPECT_EQ(lines[0].text, good);
    EXPECT_EQ(lines[1].line, 11);
    EXPECT_EQ(lines[1].text, "xinput,XInput Pad,a:b0,-leftx:-a0,b:b1~,dpup:h0.1,crc:ab12,hint:!X:=1");
    const std::string f = file.string();
    for (const std::string& expected :
         {f + ":4: does not start with a pad's GUID", f + ":5: has no name", f + ":6: has no bindings",
          f + ":7: holds a NUL byte", f + ":8: longer than 4096 characters",
          f + ":10: binding \"dpup:h0.x\" is not a button (b0), an axis (a0) or a hat (h0.1) (ignored)"})
        EXPECT_NE(said.find(expected), std::string::npos) << expected << "\n" << said;
    EXPECT_EQ(said.find(":9:"), std::string::npos) << said;
    EXPECT_EQ(said.find(":3:"), std::string::npos) << said;

    // Larger than the limit: read up to it, and said so.
    std::string huge;
    while (huge.size() <= kPadMappingsMaxBytes + 10 * good.size()) huge += good + "\n";
    test::WriteWholeFile(file, huge);
    err = std::tmpfile();
    const size_t kept = ReadPadMappings(file, "Linux", err).size();
    EXPECT_LT(kept, huge.size() / (good.size() + 1));
    EXPECT_GT(kept, kPadMappingsMaxBytes / (good.size() + 1) - 2);
    std::rewind(err);
    said.clear();
    for (int c; (c = std::fgetc(err)) != EOF;) said += static_cast<char>(c);
    std::fclose(err);
    EXPECT_NE(said.find("the rest is not read"), std::string::npos) << said;

    // A folder where the file should be.
    err = std::tmpfile();
    EXPECT_TRUE(ReadPadMappings(dir.path(), "Linux", err).empty());
    std::fclose(err);
}

}  // namespace
}  // namespace sky
