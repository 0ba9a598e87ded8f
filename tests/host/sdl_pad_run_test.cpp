// A new player with nothing but a game pad, on the SDL machine (SDL's dummy
// video driver and a virtual pad of SDL's own making): the pad answers the
// joystick question, calibrates, leaves the title, takes orders, enlists a
// pilot, flies with the stick, quits the mission and comes back to the menu
// through the debriefing. The pad follows the keyboard's road to the flight
// (the harness's ToTheFlight), button for key.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness.h"
#include "host/sdl/sdl_machine_impl.h"

namespace sky::test {
namespace {

struct Step {
    enum Kind { Frames, Idles, Landmark, Tap, TapUntil, Hold, Release, Axis, Capture, Close };
    Step(Kind k, int a = 0, int b = 0, std::string name = {}) : kind(k), a(a), b(b), name(std::move(name)) {}
    Kind kind;
    int a, b;
    std::string name;
};

// The SDL machine with a player's hands on the pad: between the game's
// waits it plays the steps, one action a wait so that the machine takes each
// in as an event, and it watches the screens the game enters.
class PadPlayer : public SdlMachine {
public:
    PadPlayer(const MachineConfig& c, const SoundKitMaker& k, std::vector<Step> steps)
        : SdlMachine(c, k), steps_(std::move(steps)), started_(std::chrono::steady_clock::now()) {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        pad_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~PadPlayer() override {
        if (pad_) SDL_JoystickClose(pad_);
    }

    void Idle() override {
        SdlMachine::Idle();
        ++idles_;
        Drive();
    }
    void Present(const uint8_t* frame) override {
        SdlMachine::Present(frame);
        ++frames_;
    }
    void Landmark(const char* where) override { seen_.push_back(where); }

    static inline std::vector<std::string> seen_;
    static inline std::vector<std::vector<uint8_t>> captured_;
    static inline bool timedOut_ = false;
    static inline bool padMissing_ = false;

private:
    void Next() {
        ++pc_;
        phase_ = 0;
        stepFrames_ = frames_;
        stepIdles_ = idles_;
        stepSeen_ = seen_.size();
    }
    bool SeenSinceStep(const std::string& name) const {
        for (size_t i = stepSeen_; i < seen_.size(); ++i)
            if (seen_[i] == name) return true;
        return false;
    }
    void Drive() {
        if (!pad_) {
            padMissing_ = true;
            return Close(1);
        }
        if (std::chrono::steady_clock::now() - started_ > std::chrono::seconds(150)) {
            timedOut_ = true;
            return Close(1);
        }
        if (pc_ >= steps_.size()) return;
        const Step& s = steps_[pc_];
        const auto button = static_cast<SDL_GameControllerButton>(s.a);
        switch (s.kind) {
            case Step::Frames:
                // A screen that shows no frames while it waits (a name, a
                // prompt) is still: a few of the clock's ticks a frame will do.
                if (frames_ - stepFrames_ >= static_cast<uint64_t>(s.a) ||
                    idles_ - stepIdles_ >= static_cast<uint64_t>(4 * s.a + 4))
                    Next();
                break;
            case Step::Idles:
                if (idles_ - stepIdles_ >= static_cast<uint64_t>(s.a)) Next();
                break;
            case Step::Landmark:
                if (SeenSinceStep(s.name)) Next();
                break;
            case Step::Tap:
                // As a typist does, wait while the keyboard buffer is filling.
                if (phase_ == 0 && KeysWaiting() < 8) {
                    SDL_JoystickSetVirtualButton(pad_, button, 1);
                    phase_ = 1;
                } else if (phase_ == 1) {
                    SDL_JoystickSetVirtualButton(pad_, button, 0);
                    Next();
                }
                break;
            case Step::TapUntil:
                if (SeenSinceStep(s.name)) {
                    SDL_JoystickSetVirtualButton(pad_, button, 0);
                    Next();
                } else if (++phase_ % 6 == 1) {
                    SDL_JoystickSetVirtualButton(pad_, button, 1);
                } else if (phase_ % 6 == 3) {
                    SDL_JoystickSetVirtualButton(pad_, button, 0);
                }
                break;
            case Step::Hold: SDL_JoystickSetVirtualButton(pad_, button, 1), Next(); break;
            case Step::Release: SDL_JoystickSetVirtualButton(pad_, button, 0), Next(); break;
            case Step::Axis: SDL_JoystickSetVirtualAxis(pad_, s.a, static_cast<Sint16>(s.b)), Next(); break;
            case Step::Capture:
                captured_.emplace_back(LastFrame(), LastFrame() + kScreenW * kScreenH);
                Next();
                break;
            case Step::Close: Close(0); break;
        }
    }

    std::vector<Step> steps_;
    const std::chrono::steady_clock::time_point started_;
    SDL_Joystick* pad_ = nullptr;
    size_t pc_ = 0;
    int phase_ = 0;
    uint64_t frames_ = 0, idles_ = 0, stepFrames_ = 0, stepIdles_ = 0;
    size_t stepSeen_ = 0;
};

// The keyboard's road from the main menu to the take-off, as pad buttons:
// the d-pad for the cursor keys, A for Space, Start for Enter; the name is
// left empty (a pad types no letters).
std::vector<Step> PadRoad(const std::string& script) {
    std::vector<Step> steps;
    std::istringstream lines(script.substr(script.find("frames 5\n") + 9));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string op, arg;
        words >> op >> arg;
        if (op == "frames") steps.push_back({Step::Frames, std::stoi(arg)});
        if (op != "key") continue;
        const int b = arg == "right"   ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                      : arg == "left"  ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                      : arg == "up"    ? SDL_CONTROLLER_BUTTON_DPAD_UP
                      : arg == "down"  ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                      : arg == "space" ? SDL_CONTROLLER_BUTTON_A
                                       : SDL_CONTROLLER_BUTTON_START;
        steps.push_back({Step::Tap, b});
    }
    return steps;
}

// The top row of the aircraft: the first row under the status bar with
// anything but sky around the screen's middle.
int AircraftTop(const std::vector<uint8_t>& f) {
    for (int y = 22; y < 170; ++y)
        for (int x = 130; x <= 190; ++x)
            if (f[y * kScreenW + x] < 144 || f[y * kScreenW + x] > 159) return y;
    return 999;
}

TEST(PadOnly, ANewPlayerWithAPadAnswersEnlistsFliesAndComesBack) {
    TempDir home;
    EnvGuard xdg("XDG_CONFIG_HOME", home.path().c_str());
    EnvGuard video("SDL_VIDEODRIVER", "dummy");
    EnvGuard audio("SDL_AUDIODRIVER", "dummy");
    const int A = SDL_CONTROLLER_BUTTON_A;
    std::vector<Step> steps = {
        {Step::Landmark, 0, 0, "the joystick question"},
        {Step::Idles, 3},
        {Step::Tap, A},  // yes
        {Step::Idles, 3},
        {Step::Tap, A},  // the stick rests: calibrated
        {Step::Landmark, 0, 0, "the title"},
        {Step::Frames, 3},
        {Step::TapUntil, A, 0, "the main menu"},  // the title, "Press any key"
        {Step::Frames, 5},
    };
    for (const Step& s : PadRoad(ToTheFlight({"-"}))) steps.push_back(s);
    const int down = 32767, centre = 0, y = SDL_CONTROLLER_AXIS_LEFTY;
    for (const Step& s : std::vector<Step>{
             {Step::Landmark, 0, 0, "the flight"},
             {Step::Frames, 2},
             {Step::Capture},
             // The stick pulled back for three frames: the nose comes up.
             {Step::Axis, y, down},
             {Step::Frames, 3},
             {Step::Axis, y, centre},
             {Step::Frames, 4},
             {Step::Capture},
             {Step::Hold, A},  // the gun
             {Step::Frames, 4},
             {Step::Release, A},
             {Step::Frames, 6},
             {Step::Tap, SDL_CONTROLLER_BUTTON_BACK},  // "Quit mission. Are you sure?"
             {Step::Idles, 10},
             {Step::Tap, A},                           // yes
             {Step::TapUntil, A, 0, "the main menu"},  // through the debriefing
             {Step::Frames, 2},
             {Step::Close},
         })
        steps.push_back(s);

    PadPlayer::seen_.clear();
    PadPlayer::captured_.clear();
    MachineFactory windowed = [&steps](const MachineConfig& c, const SoundKitMaker& makeKit) {
        return std::make_unique<PadPlayer>(c, makeKit, steps);
    };
    GameRun r = RunWindowed(windowed, "", {"--scale", "1"});
    ASSERT_FALSE(PadPlayer::padMissing_) << SDL_GetError();
    EXPECT_FALSE(PadPlayer::timedOut_);
    EXPECT_EQ(r.status, 0) << r.err;

    // The screens in the order a player meets them.
    const std::vector<std::string> road = {"the joystick question", "the title",    "the main menu",
                                           "the mission orders",    "enlisting",    "the flight",
                                           "the debriefing",        "the main menu"};
    size_t at = 0;
    for (const std::string& s : PadPlayer::seen_)
        if (at < road.size() && s == road[at]) ++at;
    std::string seen;
    for (const std::string& s : PadPlayer::seen_) seen += s + "; ";
    EXPECT_EQ(at, road.size()) << seen << "\n" << r.err;
    EXPECT_TRUE(std::filesystem::exists(r.save / "pilots.lst"));  // enlisted, and the career kept
    // The stick flies: the aircraft climbed.
    ASSERT_EQ(PadPlayer::captured_.size(), 2u);
    EXPECT_LT(AircraftTop(PadPlayer::captured_[1]), AircraftTop(PadPlayer::captured_[0]) - 3);
}

}  // namespace
}  // namespace sky::test
