#include <gtest/gtest.h>

#include <vector>

#include "host/key_card.h"
#include "host/mouse_driver.h"
#include "host/settings.h"
#include "host/window_input.h"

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
        {"keypad 7", Key(kHidKp1 + 6), {0, 0x47}, true},  {"keypad 8", Key(kHidKp1 + 7), {0, 0x48}, true},
        {"keypad 9", Key(kHidKp1 + 8), {0, 0x49}, true},  {"keypad 4", Key(kHidKp1 + 3), {0, 0x4B}, true},
        {"keypad 5", Key(kHidKp1 + 4), {0, 0x4C}, true},  {"keypad 6", Key(kHidKp1 + 5), {0, 0x4D}, true},
        {"keypad 1", Key(kHidKp1), {0, 0x4F}, true},      {"keypad 2", Key(kHidKp1 + 1), {0, 0x50}, true},
        {"keypad 3", Key(kHidKp1 + 2), {0, 0x51}, true},  {"keypad 0", Key(kHidKp0), {0, 0x52}, true},
        {"keypad .", Key(kHidKpPeriod), {0, 0x53}, true}, {"up", Key(kHidUp), {0, 0x48}, true},
        {"down", Key(kHidDown), {0, 0x50}, true},         {"left", Key(kHidLeft), {0, 0x4B}, true},
        {"right", Key(kHidRight), {0, 0x4D}, true},       {"home", Key(kHidHome), {0, 0x47}, true},
        {"end", Key(kHidEnd), {0, 0x4F}, true},           {"page up", Key(kHidPageUp), {0, 0x49}, true},
        {"page down", Key(kHidPageDown), {0, 0x51}, true}, {"insert", Key(kHidInsert), {0, 0x52}, true},
        {"delete", Key(kHidDelete), {0, 0x53}, true},     {"F1", Key(kHidF1), {0, 0x3B}, true},
        {"F10", Key(kHidF10), {0, 0x44}, true},           {"enter", Key(kHidReturn), {0x0D}, false},
        {"keypad enter", Key(kHidKpEnter), {0x0D}, false}, {"esc", Key(kHidEscape), {0x1B}, false},
        {"backspace", Key(kHidBackspace), {0x08}, false}, {"tab", Key(kHidTab), {0x09}, false},
        {"shift+tab", Shift(Key(kHidTab)), {0, 0x0F}, true}, {"alt+q", Alt(Key(kHidA + 16, 'q')), {0, 0x10}, true},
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
        {"KeyA", kHidA},          {"KeyQ", kHidA + 16},      {"KeyZ", kHidA + 25},        {"Enter", kHidReturn},
        {"NumpadEnter", kHidKpEnter}, {"Escape", kHidEscape}, {"Backspace", kHidBackspace}, {"Tab", kHidTab},
        {"F1", kHidF1},           {"F10", kHidF10},          {"F11", kHidF11},            {"F12", kHidF12},
        {"ArrowUp", kHidUp},      {"ArrowDown", kHidDown},   {"ArrowLeft", kHidLeft},     {"ArrowRight", kHidRight},
        {"Numpad8", kHidKp1 + 7}, {"Numpad2", kHidKp1 + 1},  {"Numpad0", kHidKp0},        {"NumpadDecimal", kHidKpPeriod},
        {"Home", kHidHome},       {"PageDown", kHidPageDown}, {"Insert", kHidInsert},     {"Delete", kHidDelete},
        {"Digit1", 0},            {"F13", 0},                {"F0", 0},                   {"Keya", 0},
        {"Numpad", 0},            {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HidOfKeyCode(c.code), c.hid) << c.code;
    // Keypad 8 is the cursor pad's Up, through the same translation as the window's.
    EXPECT_EQ(TranslateKey(Key(HidOfKeyCode("Numpad8"))).key.bytes[1], kScanUp);
}

// The player's bindings come before the game's own keys, but not before
// Alt+Enter, the key card or Alt with a letter.
TEST(WindowKeys, BoundKeysGiveTheirGameKeys) {
    KeyBindings b;
    for (auto [key, game] : {std::pair{224, "space"}, {kHidA + 16, "w"}, {kHidKp1 + 7, "f1"}, {kHidReturn, "esc"},
                             {kHidF11, "p"}, {kHidF1, "f12"}, {kHidA + 18, "none"}, {kHidF12, "f10"}})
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

TEST(WindowPad, ButtonsInMenusAndInAFlight) {
    struct Case {
        PadButton b;
        std::vector<int> menus, flight;
    } cases[] = {
        {PadButton::DpadUp, {0, 0x48}, {}},    {PadButton::DpadDown, {0, 0x50}, {}},
        {PadButton::DpadLeft, {0, 0x4B}, {}},  {PadButton::DpadRight, {0, 0x4D}, {}},
        {PadButton::Start, {0x0D}, {0x0D}},    {PadButton::Back, {0x1B}, {0x1B}},
        {PadButton::RightShoulder, {'+'}, {'+'}}, {PadButton::LeftShoulder, {'-'}, {'-'}},
        {PadButton::A, {}, {}},                {PadButton::B, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bytes(PadKey(c.b, false)), c.menus) << int(c.b);
        EXPECT_EQ(Bytes(PadKey(c.b, true)), c.flight) << int(c.b);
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
    // Every line fits the card: keys in 15 characters, their meaning in 32.
    for (PlayerActivity a : {PlayerActivity::Menus, PlayerActivity::NameEntry, PlayerActivity::Flight})
        for (const KeyCardLine& l : KeyCardLines(a)) {
            if (l.keys) {
                EXPECT_LE(std::string(l.keys).size(), 15u) << l.keys;
            }
            EXPECT_LE(std::string(l.meaning).size(), 32u) << l.meaning;
        }
    EXPECT_EQ(KeyName(kHidF11), "F11");
    EXPECT_EQ(KeyName(kHidA + 10), "K");
    EXPECT_EQ(WindowTitle(false, false, "F11"), "Sky Menagerie");
    EXPECT_NE(WindowTitle(false, true, "F11").find("F11 shows the keys"), std::string::npos);
    EXPECT_NE(WindowTitle(true, true, "F11").find("paused"), std::string::npos);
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

}  // namespace
}  // namespace sky
