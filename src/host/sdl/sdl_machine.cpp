// The SDL machine: its start and end, its waits, and a clock that sleeps
// between ticks. The window is in sdl_video.cpp, the input in sdl_input.cpp,
// the sound in sdl_audio.cpp.
#include "host/sdl/sdl_machine_impl.h"

#include <chrono>
#include <ctime>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

#include "host/key_card.h"
#include "host/stop_signals.h"

namespace sky {
namespace {

// Microseconds since local midnight, now.
uint64_t LocalTimeOfDayUs() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    return (static_cast<uint64_t>(tm.tm_hour) * 3600 + tm.tm_min * 60 + tm.tm_sec) * 1000000ull +
           static_cast<uint64_t>(us);
}

}  // namespace

SdlMachine::SdlMachine(const MachineConfig& config, const SoundKitMaker& makeKit)
    : MachineBase(config, makeKit(true)),
      startUs_(LocalTimeOfDayUs()),
      start_(std::chrono::steady_clock::now()),
      cardKey_(KeyName(config.keyCardKey)),
      firstStart_(!CareerFilesExist(config.saveDir)) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
#ifdef _WIN32
    // Whole pixels on a scaled Windows desktop too: the window is sized in
    // the display's own pixels rather than stretched by the system.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
    // The program has its own main (SDL_MAIN_HANDLED where SDL has one).
    SDL_SetMainReady();
    SDL_Init(0);
    // No sound card: the kit says so to the game, which then stays silent.
    if (!OpenAudio()) kit_ = makeKit(false);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        controllers_ = true;
        LoadPadMappings(config_.padMappings, config_.err);
        OpenPads();
    }
}

SdlMachine::~SdlMachine() {
    if (audio_) SDL_CloseAudioDevice(audio_);
    while (!pads_.empty()) ClosePad(pads_.back().id);
    DestroyWindow();
    SDL_Quit();
}

void SdlMachine::Idle() {
    CheckOpen();
    EndNotice();
    if (dirty_) Render();
    uint64_t nowUs = ClockUs();
    uint64_t tick = nowUs * kTicksPerDay / kUsPerDay;
    uint64_t nextUs = ((tick + 1) * kUsPerDay + kTicksPerDay - 1) / kTicksPerDay;
    int ms = static_cast<int>((nextUs - nowUs + 999) / 1000);
    // Sleep to the tick, then take the events, rather than wait on SDL for
    // them: SDL 2.26's event wait sends itself a wake-up over a second X
    // connection, and one still in flight when the window is destroyed makes
    // Xlib end the program (BadWindow) as it leaves. The game reads its input
    // once a tick at most, so nothing waits longer for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms > 0 ? ms : 1));
    if (window_ || controllers_) PumpEvents();
    PumpScript();
    CheckOpen();
}

void SdlMachine::WaitConsoleKey() {
    CheckOpen();
    if (window_) {
        while (KeysWaiting() == 0) Idle();
        ReadConsoleKey();
        return;
    }
    // No window: the key comes from the terminal, if there is one.
#ifdef _WIN32
    // A key pressed in the console; a stop request ends the wait too.
    HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (in == INVALID_HANDLE_VALUE || !in || !::GetConsoleMode(in, &mode)) return;
    ::FlushConsoleInputBuffer(in);
    while (!PendingStopSignal()) {
        if (::WaitForSingleObject(in, 100) != WAIT_OBJECT_0) continue;
        INPUT_RECORD r;
        DWORD n = 0;
        if (!::ReadConsoleInputW(in, &r, 1, &n)) return;
        if (n == 1 && r.EventType == KEY_EVENT && r.Event.KeyEvent.bKeyDown) return;
    }
#else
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
#endif
}

void SdlMachine::SetPaused(bool paused) {
    paused_ = paused;
    dirty_ = true;
    UpdateTitle();
}

void SdlMachine::MouseSetSensitivity(uint16_t h, uint16_t v, uint16_t dbl) {
    MachineBase::MouseSetSensitivity(h, v, dbl);
    MouseGetSensitivity(h, v, dbl);
    Notice(MouseSpeedNotice(h));
}

void SdlMachine::JoystickMarginChanged(uint16_t margin) {
    MachineBase::JoystickMarginChanged(margin);
    Notice(DeadZoneNotice(margin));
}

uint64_t SdlMachine::NowTicks() {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_);
    return static_cast<uint64_t>(us.count()) * kTicksPerDay / kUsPerDay;
}

// Microseconds since the local midnight before the start, on a clock that
// never jumps, so ticks and Idle's sleeps agree.
uint64_t SdlMachine::ClockUs() const {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_);
    return startUs_ + static_cast<uint64_t>(us.count());
}

uint64_t SdlMachine::NowMs() const {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

bool SdlMachine::CareerFilesExist(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const char* name : {"pilots.lst", "PILOTS.LST", "scores.lst", "SCORES.LST"})
        if (std::filesystem::exists(dir / name, ec)) return true;
    return false;
}

TimeOfDay SdlMachine::Now() { return ClockTime(0, ClockUs() % kUsPerDay * kTicksPerDay / kUsPerDay); }

std::unique_ptr<MachineBase> CreateSdlMachine(const MachineConfig& config, const SoundKitMaker& makeKit) {
    return std::make_unique<SdlMachine>(config, makeKit);
}

uint64_t SdlPicturesDrawn(const MachineBase& machine) {
    const auto* sdl = dynamic_cast<const SdlMachine*>(&machine);
    return sdl ? sdl->PicturesDrawn() : 0;
}

}  // namespace sky
