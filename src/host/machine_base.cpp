/*
 * Stands between the game, which polls for input and presents frames, and whatever drives the
 * machine from outside. Keys, mouse and joystick values are stored here until the game reads them,
 * and the polls check for a closed window or a stop signal and leave by throwing WindowClosed.
 * Frames are kept as colour indices beside a colour table built from the palette registers;
 * captures and screenshots combine the two as they stand at that moment. A script is set first and
 * then pumped repeatedly, feeding the same key queue and device state.
 */
#include "host/machine_base.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "host/dos_clock.h"
#include "host/stop_signals.h"
#include "platform/files.h"

namespace sky {
namespace {

// The longest a script is held up by a game that presents no frame, leaves the key buffer full, or
// does not take the last input.
constexpr uint64_t kMinuteMs = 60000;
constexpr const char* kNoShotsFolder = "a replay saves screenshots only with --shots DIR";

// Ignores case, so PILOTS.LST and pilots.lst both go to the save folder when DataPath asks.
bool IsSaveFile(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "items.dta" || lower == "pilots.lst" || lower == "scores.lst";
}

// A file name in a folder. Only the last component of `name` counts, so no
// name can reach outside the folder; a file that exists only in upper or
// lower case is found as well.
std::filesystem::path InFolder(const std::filesystem::path& dir, std::string_view name) {
    std::filesystem::path leaf = PathFromText(name).filename();
    // A name ending in a separator has an empty last component, and the dots would name a folder,
    // so these get a fixed file name instead.
    if (leaf.empty() || leaf == "." || leaf == "..") leaf = "unnamed";
    std::filesystem::path p = dir / leaf;
    std::error_code ec;
    // The spelling asked for wins over the other two. Only all lower and all upper case are tried
    // after it, so a file in mixed case is found by its exact name alone.
    if (std::filesystem::exists(p, ec)) return p;
    std::string s = PathText(leaf), lower = s, upper = s;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& alt : {lower, upper})
        if (std::filesystem::exists(dir / PathFromText(alt), ec)) return dir / PathFromText(alt);
    // Nothing exists yet: the name as given, for a caller that means to create the file.
    return p;
}

}  // namespace

MachineBase::MachineBase(const MachineConfig& config, std::unique_ptr<SoundKit> kit)
    : config_(config), kit_(std::move(kit)), saved_(config.settings) {
    // Bit 3 of the colour number becomes bit 4 of the register: colour 9 gets 0x11, colour 15 gets
    // 0x17. SetVideoMode restores the same values.
    for (int i = 0; i < 16; ++i) egaRegisters_[i] = static_cast<uint8_t>((i & 7) | (i & 8 ? 0x10 : 0));
    if (!config_.traceFile.empty()) {
        trace_ = OpenFile(config_.traceFile, "wb");
        // The machine runs on without a trace; trace_ stays null and Present then skips it, but
        // the run counts as one with failed outputs.
        if (!trace_) OutputFailed("the trace", config_.traceFile, std::strerror(errno));
    }
}

// In a destructor the virtual call reaches this class's own version, so a derived machine has to
// finish its own outputs before this point. A second call does nothing, as trace_ is null by then.
MachineBase::~MachineBase() { FinishOutputs(); }

void MachineBase::OutputFailed(const std::string& what, const std::filesystem::path& file, const std::string& why) {
    std::fprintf(config_.err, "skymenagerie: cannot write %s %s: %s\n", what.c_str(), PathText(file).c_str(),
                 why.c_str());
    outputFailed_ = true;
}

void MachineBase::CheckOutput(std::FILE*& f, const std::string& what, const std::filesystem::path& file, bool close) {
    if (!f) return;
    bool failed = std::ferror(f) != 0;
    int err = errno;  // just after the writes, so still the reason of one that failed
    if (!failed && !close) return;
    // Closing writes out what is still buffered and so can fail by itself. An earlier failure
    // keeps its own reason, since fclose may change errno.
    if (std::fclose(f) != 0 && !failed) failed = true, err = errno;
    f = nullptr;
    if (failed) OutputFailed(what, file, std::strerror(err));
}

void MachineBase::FinishOutputs() { CheckOutput(trace_, "the trace", config_.traceFile, true); }

// ---- console ----

int MachineBase::ReadConsoleKey() {
    // Events come in before the check, so a close among them ends this very read and not the next
    // one.
    BeforePoll();
    CheckOpen();
    // A two-byte key takes two reads: bytes 0 and 72 give 0 now and 72 on the next call, ahead of
    // any other key in the queue.
    if (pendingScan_ >= 0) {
        int scan = pendingScan_;
        pendingScan_ = -1;
        return scan;
    }
    if (keyCount_ == 0) return -1;
    const KeyBytes& k = keys_[keyHead_];
    // The queue is a ring of 15 slots, so slot 14 is followed by slot 0.
    keyHead_ = (keyHead_ + 1) % keys_.size();
    --keyCount_;
    if (k.count == 2) pendingScan_ = k.bytes[1];
    return k.bytes[0];
}

// Everything typed up to now is discarded, also what a window has not handed
// over yet: otherwise the read that follows a flush would take the first half
// of a key typed just before it.
void MachineBase::FlushConsole() {
    BeforePoll();
    // The head can stay where it is, because QueueKey finds its slot by counting from it.
    keyCount_ = 0;
    pendingScan_ = -1;
}

void MachineBase::WriteConsole(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), config_.out);
    std::fflush(config_.out);
}

bool MachineBase::QueueByte(uint8_t byte, bool repeat) { return QueueKey(KeyBytes{1, {byte, 0}, false}, repeat); }

bool MachineBase::QueueKey(const KeyBytes& key, bool repeat) {
    // The screenshot key is acted on at once and takes no slot, so it works with a full buffer
    // too.
    if (key.screenshot) {
        SaveNumberedShot();
        return true;
    }
    // A key without bytes counts as taken; false would make a script wait to queue it again.
    if (key.count == 0) return true;
    if (repeat && KeysWaiting() > 0) return false;
    if (keyCount_ == keys_.size()) return false;
    // With the head at 13 and 4 keys waiting, the new one goes into slot (13 + 4) % 15 = 2.
    keys_[(keyHead_ + keyCount_) % keys_.size()] = key;
    ++keyCount_;
    return true;
}

// ---- clock ----

TimeOfDay MachineBase::GetTime() {
    // Lets a loop that only watches the clock end when the window is closed.
    CheckOpen();
    return Now();
}

// ---- video ----

bool MachineBase::SetVideoMode(uint8_t mode) {
    mode_ = mode;
    // A capture made before the new mode's first frame shows colour 0 all over, not the old mode's
    // picture.
    lastFrame_.fill(0);
    if (mode == kModeVga) vgaRegisters_ = VgaDefaultRegisters();
    if (mode == kModeEga)
        for (int i = 0; i < 16; ++i) egaRegisters_[i] = static_cast<uint8_t>((i & 7) | (i & 8 ? 0x10 : 0));
    // Comes after the mode and the registers are set, since both decide the table.
    RebuildColours();
    return true;
}

void MachineBase::SetVgaPalette(const uint8_t* rgb, int first, int count) {
    first = std::clamp(first, 0, 256);
    // Keeps the copy inside the 768 register bytes: first 250 with count 20 copies only 6 colours.
    count = std::clamp(count, 0, 256 - first);
    std::memcpy(vgaRegisters_.data() + first * 3, rgb, static_cast<size_t>(count) * 3);
    // A register level has 6 bits, so 64 becomes 0 and does not saturate at 63.
    for (int i = first * 3; i < (first + count) * 3; ++i) vgaRegisters_[i] &= 63;
    RebuildColours();
}

void MachineBase::SetEgaPaletteRegister(int reg, uint8_t value) {
    if (reg < 0 || reg > 15) return;
    egaRegisters_[reg] = value & 0x3F;
    RebuildColours();
}

// Has to run after every change of mode or registers, as captures and screenshots read only this
// table. Any mode but EGA, text included, uses the VGA registers; the entries are 0x00RRGGBB.
void MachineBase::RebuildColours() {
    if (mode_ == kModeEga) {
        for (int i = 0; i < 16; ++i) colours_[i] = EgaRegisterColour(egaRegisters_[i]);
        for (int i = 16; i < 256; ++i) colours_[i] = 0;
    } else {
        for (int i = 0; i < 256; ++i)
            colours_[i] = uint32_t{VgaLevel(vgaRegisters_[i * 3])} << 16 |
                          uint32_t{VgaLevel(vgaRegisters_[i * 3 + 1])} << 8 | VgaLevel(vgaRegisters_[i * 3 + 2]);
    }
}

void MachineBase::Present(const uint8_t* frame) {
    CheckOpen();
    // The frame must hold 320 x 200 = 64000 bytes; it is copied, so the caller may reuse its
    // buffer.
    std::memcpy(lastFrame_.data(), frame, lastFrame_.size());
    ++frames_;
    if (trace_) {
        std::fprintf(trace_, "%llu %s effect=%d song=%d\n", static_cast<unsigned long long>(frames_),
                     FormatClock(Now()).c_str(), traceEffect_, traceSong_);
        // Without the flush a failed write could stay hidden in the buffer, and the check below
        // would find neither the error nor its errno.
        std::fflush(trace_);
        CheckOutput(trace_, "the trace", config_.traceFile, false);
    }
}

void MachineBase::CaptureRgb(uint8_t* rgb) {
    static_assert(kScreenW * kScreenH == 64000);
    std::unique_ptr<uint32_t[]> px(new uint32_t[kScreenW * kScreenH]);
    // Uses the colours of now, so a palette changed since the last Present shows in the capture.
    // The caller's buffer needs 192000 bytes.
    ConvertFrame(lastFrame_.data(), colours_, EgaMode(), px.get());
    for (int i = 0; i < kScreenW * kScreenH; ++i) {
        rgb[i * 3] = static_cast<uint8_t>(px[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(px[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(px[i]);
    }
}

bool MachineBase::WriteShot(const std::string& name, std::string& problem) {
    if (config_.shotsDir.empty()) {
        problem = kNoShotsFolder;
        return false;
    }
    if (!WriteFramePng(config_.shotsDir / (name + ".png"), lastFrame_.data(), colours_, EgaMode(), &problem))
        return false;
    // Told only once the file is written, so a recording notes no screenshot that failed.
    if (onShot_) onShot_(name);
    return true;
}

bool MachineBase::SaveShot(const std::string& name) {
    std::string problem;
    if (WriteShot(name, problem)) return true;
    Report("skymenagerie: the screenshot was not saved: " + problem);
    // A named screenshot that fails makes the whole run count as failed; one taken by key in
    // SaveNumberedShot is only reported.
    outputFailed_ = true;
    return false;
}

void MachineBase::SaveNumberedShot() {
    std::error_code ec;
    // The reason to give if the loop below never gets to a write; a write that fails replaces it.
    std::string problem =
        config_.shotsDir.empty() ? kNoShotsFolder : PathText(config_.shotsDir) + " holds 9999 screenshots already";
    for (int n = 1; n < 10000 && !config_.shotsDir.empty(); ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "skymenagerie-%04d", n);
        const std::filesystem::path p = config_.shotsDir / (std::string(name) + ".png");
        // The link itself is looked at, not its target, so a dangling link also counts as a taken
        // name.
        if (std::filesystem::exists(std::filesystem::symlink_status(p, ec))) continue;
        if (WriteShot(name, problem)) {
            Report("skymenagerie: screenshot saved as " + PathText(p));
            Notice("screenshot saved as " + PathText(p));
            return;
        }
        // A failed write ends the search; the higher numbers are not tried.
        break;
    }
    Report("skymenagerie: the screenshot was not saved: " + problem);
    Notice("the screenshot was not saved: " + problem);
}

void MachineBase::Report(std::string_view line) {
    // The length is passed along because a string_view need not end in a null.
    std::fprintf(config_.err, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(config_.err);
}

// ---- mouse and joystick ----

int MachineBase::MouseReset() {
    if (!config_.mousePresent) return 0;
    // The driver comes up with the sensitivity the player left it at.
    mouse_.Reset();
    const auto s = static_cast<uint16_t>(config_.settings.mouseSensitivity);
    mouse_.SetSensitivity(s, s, s);
    return 0xFFFF;
}

void MachineBase::MouseSetSensitivity(uint16_t h, uint16_t v, uint16_t dbl) {
    mouse_.SetSensitivity(h, v, dbl);
    // Read back so that the settings keep the value the driver holds. Only the horizontal one is
    // stored, and MouseReset later uses it for all three.
    mouse_.GetSensitivity(h, v, dbl);
    ChangeSettings([h](Settings& s) { s.mouseSensitivity = h; });
}

void MachineBase::SetMouseCaptured(bool captured) {
    if (captured) mouse_.ForgetMotion();
}

void MachineBase::JoystickMarginChanged(uint16_t margin) {
    ChangeSettings([margin](Settings& s) { s.joystickDeadZone = margin; });
}

void MachineBase::MouseState(int16_t& x, int16_t& y, uint16_t& buttons) {
    BeforePoll();
    CheckOpen();
    mouse_.State(x, y, buttons);
}

uint16_t MachineBase::MousePresses(int button) {
    // No events are taken in here, so this counts the presses that earlier polls brought in.
    CheckOpen();
    return mouse_.Presses(button);
}

void MachineBase::MouseMotion(int16_t& dx, int16_t& dy) {
    BeforePoll();
    CheckOpen();
    mouse_.Motion(dx, dy);
}

void MachineBase::JoystickPosition(uint16_t& x, uint16_t& y) {
    BeforePoll();
    CheckOpen();
    x = joyX_, y = joyY_;
}

uint8_t MachineBase::JoystickSwitches() {
    CheckOpen();
    return joySwitches_;
}

// ---- files ----

std::filesystem::path MachineBase::DataPath(std::string_view name) {
    return IsSaveFile(name) ? SavePath(name) : InFolder(config_.dataDir, name);
}

std::filesystem::path MachineBase::SavePath(std::string_view name) {
    std::error_code ec;
    // Made on every request, so the folder need not exist beforehand. An error is not reported
    // here and the path is returned all the same.
    std::filesystem::create_directories(config_.saveDir, ec);
    return InFolder(config_.saveDir, name);
}

// ---- settings ----

void MachineBase::NoteFullscreen(bool on) {
    ChangeSettings([on](Settings& s) { s.fullscreen = on; });
}

CrtLook MachineBase::NextCrt() {
    // Steps from this run's look, which the command line may have set apart from the stored one.
    const CrtLook look = config_.crt = NextCrtLook(config_.crt);
    ChangeSettings([look](Settings& s) { s.crt = look; });
    return look;
}

void MachineBase::NoteWindowSize(int w, int h) {
    // A window larger than the file's largest scale is kept as that scale.
    const int scale = std::min(LargestScale(w, h, FourThree()), kLargestScale);
    // Resizing within the same whole scale changes no setting and writes no file.
    if (scale == windowScale_) return;
    windowScale_ = scale;
    ChangeSettings([scale](Settings& s) { s.scale = scale; });
}

void MachineBase::ChangeSettings(const std::function<void(Settings&)>& change) {
    change(config_.settings);
    // Compared with what the file last held, not with the values before this change: setting a
    // value back after a failed save leaves nothing to write. Without a settings file the change
    // lasts for this run only.
    if (config_.settings == saved_ || config_.settingsFile.empty()) return;
    // From what the file was last made to say, so that a change a failed
    // save lost is written with the next one.
    if (SaveSettings(config_.settingsFile, saved_, config_.settings, config_.err)) saved_ = config_.settings;
}

// ---- closing ----

void MachineBase::Close(int exitStatus) {
    // The first status stays: Close(3) followed by Close(0) still ends with 3. Nothing is thrown
    // here; the next CheckOpen does that.
    if (!closed_) closeStatus_ = exitStatus;
    closed_ = true;
}

void MachineBase::CheckOpen() const {
    if (closed_) throw WindowClosed{closeStatus_};
    // Ctrl-C is signal 2 and gives 130. A window already closed goes first, with its own status.
    if (const int sig = PendingStopSignal()) throw WindowClosed{128 + sig};
}

// ---- the script ----

std::optional<ScriptError> MachineBase::LoadScript(std::string_view text, std::string name) {
    Script s;
    s.name = std::move(name);
    // Parsed into a local script, so one with an error leaves the script now playing untouched.
    if (auto e = ParseScript(text, s)) return e;
    SetScript(std::move(s));
    return std::nullopt;
}

void MachineBase::SetScript(Script script) {
    script_ = std::move(script);
    hasScript_ = true;
    endNoted_ = false;
    pc_ = 0;
    keysQueued_ = 0;
    // Comes last, so that the first command's wait starts from the present frame and tick.
    StartCommand();
}

// A wait counts from the moment the command before it was done (for the
// first one, from the start).
void MachineBase::StartCommand() {
    // Restarts the frame count, the tick count and the minute allowed without a frame, all
    // together.
    waitFrames_ = lastFrameSeen_ = frames_;
    waitTicks_ = lastFrameTicks_ = NowTicks();
}

void MachineBase::ScriptFailure(const ScriptCommand& c, const std::string& message, int status) {
    std::fprintf(config_.err, "%s:%d: %s\n", script_.name.c_str(), c.line, message.c_str());
    std::fflush(config_.err);
    Close(status);
    throw WindowClosed{status};
}

// Returns with pc_ still on a command that has to wait, and the next call takes it up again.
// Commands that need no wait run one after another within a single call.
void MachineBase::PumpScript() {
    while (!closed_ && pc_ < script_.commands.size()) {
        const ScriptCommand& c = script_.commands[pc_];
        uint64_t now = NowTicks();
        if (c.op == ScriptOp::Frames || c.op == ScriptOp::Ms) {
            bool done;
            if (c.op == ScriptOp::Frames) {
                // A wait for 2 frames begun at frame 10 is done at frame 12.
                done = frames_ - waitFrames_ >= static_cast<uint64_t>(c.a);
                // Each new frame seen restarts the minute, so a long wait goes on as long as
                // frames keep coming.
                if (frames_ != lastFrameSeen_) lastFrameSeen_ = frames_, lastFrameTicks_ = now;
                if (!done && now - lastFrameTicks_ >= MsToTicks(kMinuteMs))
                    ScriptFailure(c, "frames: no frame was presented for 60 s", 3);
            } else {
                done = now - waitTicks_ >= MsToTicks(static_cast<uint64_t>(c.a));
            }
            if (!done) return;
            ++pc_;
            StartCommand();
            continue;
        }
        switch (c.op) {
            case ScriptOp::Keys:
                // A typist waits while the keyboard buffer is full (for a
                // minute at most: keys nobody reads are lost then).
                while (keysQueued_ < c.keys.size() && QueueKey(c.keys[keysQueued_])) ++keysQueued_;
                // keysQueued_ remembers how far the command got, so the next call goes on with the
                // first key not yet queued. After a minute the rest are dropped and the script
                // moves on.
                if (keysQueued_ < c.keys.size() && now - waitTicks_ < MsToTicks(kMinuteMs)) return;
                keysQueued_ = 0;
                break;
            case ScriptOp::Mouse: mouse_.DevicePlace(static_cast<int>(c.a), static_cast<int>(c.b)); break;
            case ScriptOp::Move: mouse_.DeviceMove(static_cast<int>(c.a), static_cast<int>(c.b)); break;
            case ScriptOp::Down: mouse_.DeviceButton(static_cast<uint16_t>(c.a), true); break;
            case ScriptOp::Up: mouse_.DeviceButton(static_cast<uint16_t>(c.a), false); break;
            case ScriptOp::Click: mouse_.DeviceClick(static_cast<uint16_t>(c.a)); break;
            case ScriptOp::Stick: SetJoystick(static_cast<uint16_t>(c.a), static_cast<uint16_t>(c.b)); break;
            case ScriptOp::Buttons: SetJoystickSwitches(static_cast<uint8_t>(c.a)); break;
            case ScriptOp::Shot: SaveShot(c.name); break;
            // Only marks the machine closed; the loop condition then ends the script without a
            // throw from here.
            case ScriptOp::Quit: Close(0); break;
            default: break;
        }
        ++pc_;
        StartCommand();
    }
}

void MachineBase::CloseAfterScript() {
    if (!ScriptEnded() || closed_) return;
    uint64_t now = NowTicks();
    // The minute runs from the first call that finds the script ended, not from its last command.
    if (!endNoted_) endNoted_ = true, endedTicks_ = now;
    // A scan code still to be read counts as a waiting key, so the game gets both halves of the
    // last key before the close.
    bool taken = KeysWaiting() == 0 && !mouse_.ClickPending();
    if (taken || now - endedTicks_ >= MsToTicks(kMinuteMs)) Close(0);
}

}  // namespace sky
