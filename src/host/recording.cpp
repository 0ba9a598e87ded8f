/*
 * Records the answers a game run gets from its machine and feeds them back in a replay, checking
 * that the run goes the same way. While recording, a call goes to the real machine first, and its
 * answer then passes through Put and Add to the event writer, which WriteChunk empties into the
 * growing file; Open comes before the run and Finish after it. In a replay the answers come
 * through Take and Peek in recorded order, and the first mismatch goes to Stop, after which calls
 * that may throw end the run with WindowClosed. Both sides route sound kit calls through a KitTap,
 * whose callback records or replaces the result.
 */
#include "host/recording.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <system_error>

#include "host/dos_clock.h"
#include "host/stop_signals.h"
#include "platform/files.h"

namespace sky {
namespace {

// A chunk of the recording is written every so many frames (about a second
// of the game), or sooner when its events grow large.
constexpr uint32_t kChunkFrames = 16;
constexpr size_t kChunkBytes = 64 * 1024;
// The most bytes one event and a repeat after it take (a screen's name).
constexpr size_t kLargestEvent = 2 + 255 + 5;
constexpr size_t kMaxCareerFile = 1u << 20;

// These numbers are stored in a recording's Kit events and index kNames below. Inserting or
// reordering a value would make existing recordings disagree with the game and shift the names in
// messages.
enum KitOp : uint8_t {
    kDetect = 1,
    kOpenDevice,
    kCloseDevice,
    kOpenLibrary,
    kCloseLibrary,
    kSoundSize,
    kCreateSound,
    kLoadSound,
    kPlaySound,
    kPauseChannel,
    kResumeChannel,
    kStopChannel,
    kStatus,
    kFreeSound,
};

// The number may come from a recording, so it is checked at its full 64 bits: 0 and everything
// from 15 up give "?".
const char* KitOpName(uint64_t op) {
    static constexpr const char* kNames[] = {
        "?",
        "DetectDigitisedCard",
        "OpenDevice",
        "CloseDevice",
        "OpenLibrary",
        "CloseLibrary",
        "LibrarySoundSize",
        "CreateSound",
        "LoadLibrarySound",
        "PlaySound",
        "PauseChannel",
        "ResumeChannel",
        "StopChannel",
        "Status",
        "FreeSound",
    };
    return op < std::size(kNames) ? kNames[op] : "?";
}

// A digest of a kit call's arguments, so a replay notices another sound.
uint64_t Args(std::initializer_list<int64_t> numbers, std::string_view text = {}) {
    // The text's hash seeds the hash of the numbers, which go in one after another as 8 raw bytes
    // each, so their order counts, and so does the byte order of the system.
    uint64_t h = Fnv64(text.data(), text.size());
    for (int64_t n : numbers) h = Fnv64(&n, sizeof n, h);
    // Recording and replay both compare this shortened digest, so a change here makes the Kit
    // events of existing recordings mismatch.
    return h & 0xFFFFFFFFu;
}

// Only the low byte is shown: 19 gives "13h", and so would a recorded 0x113.
std::string Hex(uint64_t mode) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02Xh", static_cast<unsigned>(mode & 0xFF));
    return buf;
}

}  // namespace

std::vector<SavedFile> ReadCareerFiles(const std::filesystem::path& saveDir) {
    std::vector<SavedFile> files;
    for (const char* name : kCareerFiles) {
        SavedFile f{name, {}};
        // A file that cannot be read is left out rather than kept as an empty one, so
        // WriteCareerFiles later leaves it absent too.
        if (ReadFileBytes(saveDir / name, f.bytes, kMaxCareerFile)) files.push_back(std::move(f));
    }
    return files;
}

bool WriteCareerFiles(const std::filesystem::path& saveDir, const std::vector<SavedFile>& files) {
    bool ok = true;
    std::error_code ec;
    // Every career name is removed first, so that one absent from the list does not survive from
    // an earlier run. A failed removal is not reported.
    for (const char* name : kCareerFiles) std::filesystem::remove(saveDir / name, ec);
    // Names outside the career list are skipped without counting as a failure. After a failed
    // write the remaining files are still written, and the result is false.
    for (const SavedFile& f : files)
        if (IsCareerFile(f.name)) ok &= WriteFileAtomic(saveDir / f.name, f.bytes.data(), f.bytes.size());
    return ok;
}

// Hashes the colours shown, not the pixel values, so a palette change alters the checksum even
// when the frame's bytes stay the same. In EGA mode only the low four bits pick the colour: a
// pixel of 0x1F takes colour 15.
uint64_t PictureChecksum(const MachineBase& m) {
    const uint8_t* frame = m.LastFrame();
    const DisplayPalette& colours = m.Colours();
    const uint8_t mask = m.EgaMode() ? 0x0F : 0xFF;
    uint64_t h = 0xcbf29ce484222325ull;
    for (int i = 0; i < kScreenW * kScreenH; ++i) h = (h ^ colours[frame[i] & mask]) * 0x100000001b3ull;
    return h;
}

// ---- the sound kit between the game and the real one ----

int KitTap::DetectDigitisedCard() {
    // As in all the calls below, Pass runs the real kit before the callback sees the call. In a
    // replay the kit therefore still plays its sounds, although the game is given the recorded
    // result.
    return Pass(kDetect, Args({}), [](SoundKit& k) { return k.DetectDigitisedCard(); });
}
int KitTap::OpenDevice(int device) {
    return Pass(kOpenDevice, Args({device}), [&](SoundKit& k) { return k.OpenDevice(device); });
}
int KitTap::CloseDevice(int device) {
    return Pass(kCloseDevice, Args({device}), [&](SoundKit& k) { return k.CloseDevice(device); });
}
// Only the library's file name counts: a replay reads it from its own folder.
int KitTap::OpenLibrary(const std::string& path) {
    return Pass(kOpenLibrary, Args({}, PathText(PathFromText(path).filename())),
                [&](SoundKit& k) { return k.OpenLibrary(path); });
}
int KitTap::CloseLibrary() {
    return Pass(kCloseLibrary, Args({}), [](SoundKit& k) { return k.CloseLibrary(); });
}
int32_t KitTap::LibrarySoundSize(const std::string& member, uint16_t kind) {
    return Pass(kSoundSize, Args({kind}, member), [&](SoundKit& k) { return k.LibrarySoundSize(member, kind); });
}
int KitTap::CreateSound(int slot, uint16_t kind, uint32_t size) {
    return Pass(kCreateSound, Args({slot, kind, size}), [&](SoundKit& k) { return k.CreateSound(slot, kind, size); });
}
int KitTap::LoadLibrarySound(const std::string& member, int slot) {
    return Pass(kLoadSound, Args({slot}, member), [&](SoundKit& k) { return k.LoadLibrarySound(member, slot); });
}
int KitTap::PlaySound(int slot, uint32_t startOffset, uint16_t repeat) {
    return Pass(kPlaySound, Args({slot, startOffset, repeat}),
                [&](SoundKit& k) { return k.PlaySound(slot, startOffset, repeat); });
}
int KitTap::PauseChannel(uint16_t kind) {
    return Pass(kPauseChannel, Args({kind}), [&](SoundKit& k) { return k.PauseChannel(kind); });
}
int KitTap::ResumeChannel(uint16_t kind) {
    return Pass(kResumeChannel, Args({kind}), [&](SoundKit& k) { return k.ResumeChannel(kind); });
}
int KitTap::StopChannel(uint16_t kind) {
    return Pass(kStopChannel, Args({kind}), [&](SoundKit& k) { return k.StopChannel(kind); });
}
int32_t KitTap::Status(uint16_t kind) {
    return Pass(kStatus, Args({kind}), [&](SoundKit& k) { return k.Status(kind); });
}
int KitTap::FreeSound(int slot) {
    return Pass(kFreeSound, Args({slot}), [&](SoundKit& k) { return k.FreeSound(slot); });
}

// ---- recording ----

RecordingMachine::RecordingMachine(MachineBase& real, std::vector<SavedFile> files, const std::string& commandTail)
    : MachineBetween(real), kit_(real.Kit(), [this](uint8_t op, uint64_t args, int32_t result) {
          // The cast keeps a negative result within 32 bits: -1 is stored as 4294967295, and the
          // replay's callback turns it back into -1.
          Put(RecEvent::Kit, op, args, static_cast<uint32_t>(result));
          return result;
      }) {
    rec_.program = SKY_VERSION;
    // Kit() goes by this flag, in the replay as well, so a game recorded without a kit finds none
    // on a system that has one.
    rec_.kit = real.Kit() != nullptr;
    try {
        // A replay starts its clock from this reading, for the times in its messages, until the
        // game first asks for the time.
        rec_.start = real.GetTime();
    } catch (const WindowClosed&) {
        // Stopped before it began: the game will hear of it at its first call.
    }
    rec_.commandTail = commandTail;
    rec_.files = std::move(files);
    // The shot becomes an event among the answers, so a replay can retake it at the same point of
    // the run. The callback holds this object, so it must not be called once the object is gone.
    real.OnShot([this](const std::string& name) {
        Event e;
        e.kind = RecEvent::Shot;
        e.text = name;
        Add(e);
    });
}

bool RecordingMachine::Open(const std::filesystem::path& path, std::string& problem) {
    path_ = PathText(path);
    // The header is made from rec_ as the constructor filled it, before any chunk, so later
    // changes to rec_ would not reach the file.
    const std::vector<uint8_t> header = stream_.Header(rec_);
    if (file_.Open(path, &problem) && file_.Append(header.data(), header.size(), &problem)) return true;
    // From here Add drops every event, so the game can still run, unrecorded.
    stopped_ = true;
    return false;
}

bool RecordingMachine::WriteChunk() {
    const std::vector<uint8_t> events = w_.Take();
    if (events.empty()) return !stopped_;  // an empty chunk would be the end
    // A chunk states only the frames added since the one before: with 48 frames so far and 32
    // written, it says 16.
    const std::vector<uint8_t> chunk = stream_.Chunk(events, w_.Frames() - framesWritten_);
    chunkFrames_ = 0;
    framesWritten_ = w_.Frames();
    bytesWritten_ += chunk.size();
    if (!stopped_ && !file_.Append(chunk.data(), chunk.size(), &problem_)) stopped_ = true;
    return !stopped_;
}

bool RecordingMachine::Finish(std::string& problem) {
    // The end mark is written only when everything before it was. A recording that stopped growing
    // gets none.
    if (!stopped_ && WriteChunk()) {
        const std::vector<uint8_t> end = stream_.End(framesWritten_);
        if (!file_.Append(end.data(), end.size(), &problem_)) stopped_ = true;
    }
    // The file is closed in every case, but the reason for a failed close is kept only when there
    // is no earlier one, so the first failure is the one reported.
    if (!file_.Close(problem_.empty() ? &problem_ : nullptr)) stopped_ = true;
    problem = problem_;
    return problem_.empty();
}

void RecordingMachine::Add(const Event& e) {
    if (stopped_) return;
    // A run longer than a recording may be is recorded up to there: the file
    // then replays as one that ends early.
    const uint64_t frames = w_.Frames() + (e.kind == RecEvent::Frame);
    // The event's encoded size is not known yet, so room for the largest one, 262 bytes, is
    // required instead. A Frame event already counts towards the frames that set the event limit.
    if (w_.Events() + 1 > RecordingEventLimit(frames) ||
        bytesWritten_ + w_.Pending() + kLargestEvent > kMaxRecordingEventBytes) {
        // This must come before stopped_ is set, since WriteChunk appends nothing afterwards. It
        // also brings framesWritten_ up to date for the message.
        WriteChunk();
        stopped_ = true;
        m_.Report("skymenagerie: " + path_ + ": the run is longer than a recording holds: recorded up to frame " +
                  std::to_string(framesWritten_));
        return;
    }
    w_.Put(e);
    // Outside Finish and the limit above, chunks are cut only right after a frame: at the
    // sixteenth, or at an earlier one once 64 KiB are pending.
    if (e.kind == RecEvent::Frame && (++chunkFrames_ >= kChunkFrames || w_.Pending() >= kChunkBytes)) WriteChunk();
}

void RecordingMachine::Put(RecEvent kind, uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
    Event e;
    e.kind = kind;
    e.v[0] = a, e.v[1] = b, e.v[2] = c, e.v[3] = d;
    Add(e);
}

// The rethrow skips the caller's Put, so the Closed event stands where the call's answer would
// have been, and Take throws it at that same call in a replay.
template <class F>
auto RecordingMachine::Tap(F&& call) -> decltype(call()) {
    try {
        return call();
    } catch (const WindowClosed& closed) {
        Put(RecEvent::Closed, static_cast<uint32_t>(closed.exitStatus));
        throw;
    }
}

int RecordingMachine::ReadConsoleKey() {
    const int k = Tap([&] { return m_.ReadConsoleKey(); });
    // Signed values are cut to their own width before they widen to 64 bits: -1 is stored as
    // 65535, and the replay casts it back through int16_t.
    Put(RecEvent::Key, static_cast<uint16_t>(k));
    return k;
}

void RecordingMachine::WaitConsoleKey() {
    Tap([&] { m_.WaitConsoleKey(); });
    Put(RecEvent::ConsoleKeyWait);
}

TimeOfDay RecordingMachine::GetTime() {
    const TimeOfDay t = Tap([&] { return m_.GetTime(); });
    Put(RecEvent::Time, t.hour, t.minute, t.second, t.hundredths);
    return t;
}

void RecordingMachine::Idle() {
    // A normal return leaves no event, however often the game idles; only a closed window is
    // recorded.
    Tap([&] { m_.Idle(); });
}

Adapter RecordingMachine::QueryAdapter() {
    // Calls made without Tap are the ones the replay takes with mayThrow false. The two sides must
    // stay paired, or a recorded Closed event would meet a call that cannot throw it.
    const Adapter a = m_.QueryAdapter();
    Put(RecEvent::Adapter, static_cast<uint8_t>(a));
    return a;
}

bool RecordingMachine::SetVideoMode(uint8_t mode) {
    const bool ok = m_.SetVideoMode(mode);
    // The mode is stored beside the answer so that a replay can notice the game asking for another
    // one.
    Put(RecEvent::VideoMode, mode, ok);
    return ok;
}

void RecordingMachine::Present(const uint8_t* frame) {
    Tap([&] { m_.Present(frame); });
    // PictureChecksum reads the real machine's last frame, so it must follow Present.
    Put(RecEvent::Frame, PictureChecksum(m_));
}

bool RecordingMachine::MouseDriverInstalled() {
    const bool installed = m_.MouseDriverInstalled();
    Put(RecEvent::MouseInstalled, installed);
    return installed;
}

int RecordingMachine::MouseReset() {
    const int r = m_.MouseReset();
    Put(RecEvent::MouseReset, static_cast<uint32_t>(r));
    return r;
}

void RecordingMachine::MouseState(int16_t& x, int16_t& y, uint16_t& buttons) {
    Tap([&] { m_.MouseState(x, y, buttons); });
    Put(RecEvent::MouseState, static_cast<uint16_t>(x), static_cast<uint16_t>(y), buttons);
}

uint16_t RecordingMachine::MousePresses(int button) {
    const uint16_t n = Tap([&] { return m_.MousePresses(button); });
    Put(RecEvent::MousePresses, static_cast<uint8_t>(button), n);
    return n;
}

void RecordingMachine::MouseMotion(int16_t& dx, int16_t& dy) {
    Tap([&] { m_.MouseMotion(dx, dy); });
    Put(RecEvent::MouseMotion, static_cast<uint16_t>(dx), static_cast<uint16_t>(dy));
}

void RecordingMachine::MouseGetSensitivity(uint16_t& h, uint16_t& v, uint16_t& dbl) {
    m_.MouseGetSensitivity(h, v, dbl);
    Put(RecEvent::MouseSensitivity, h, v, dbl);
}

void RecordingMachine::JoystickPosition(uint16_t& x, uint16_t& y) {
    Tap([&] { m_.JoystickPosition(x, y); });
    Put(RecEvent::Joystick, x, y);
}

uint8_t RecordingMachine::JoystickSwitches() {
    const uint8_t s = Tap([&] { return m_.JoystickSwitches(); });
    Put(RecEvent::Switches, s);
    return s;
}

void RecordingMachine::Landmark(const char* where) {
    // Nothing is asked of the real machine; the event lets a replay's messages name the screen the
    // recording was at.
    Event e;
    e.kind = RecEvent::Landmark;
    e.text = where;
    Add(e);
}

// ---- replay ----

ReplayMachine::ReplayMachine(MachineBase& real, const Recording& rec, std::string name, bool paced, bool retakeShots,
                             std::FILE* err, bool compareFrames)
    : MachineBetween(real),
      rec_(rec),
      name_(std::move(name)),
      paced_(paced),
      retakeShots_(retakeShots),
      compareFrames_(compareFrames),
      err_(err),
      reader_(rec.events),
      kit_(real.Kit(),
           [this](uint8_t op, uint64_t args, int32_t actual) {
               // A kit call cannot throw WindowClosed. After a mismatch the game goes on with the
               // real kit's result until its next call that may throw ends the run.
               const Event* e = Take(RecEvent::Kit, false);
               if (!e) return actual;
               if (e->v[0] != op) {
                   Stop(std::string("the game calls the sound kit's ") + KitOpName(op) + " where the recording has " +
                            KitOpName(e->v[0]),
                        kReplayDiffers);
                   return actual;
               }
               if (e->v[1] != args) {
                   Stop(std::string("the game calls the sound kit's ") + KitOpName(op) + " with other arguments",
                        kReplayDiffers);
                   return actual;
               }
               return static_cast<int32_t>(static_cast<uint32_t>(e->v[2]));
           }),
      time_(rec.start),
      screenStart_(rec.start) {}

const Event* ReplayMachine::Peek() {
    // An event stays in next_ until Take clears havePeek_, so peeking twice neither loses an
    // answer nor retakes a shot. The pointer returned is to next_ itself and holds only until the
    // next event is read.
    while (!havePeek_ && !atEnd_) {
        if (!reader_.Next(next_)) {
            atEnd_ = true;
        } else if (next_.kind == RecEvent::Landmark) {
            recordedScreen_ = next_.text;
        } else if (next_.kind == RecEvent::Shot) {
            if (retakeShots_) m_.SaveShot(next_.text);
        } else {
            havePeek_ = true;
        }
    }
    return havePeek_ ? &next_ : nullptr;
}

const Event* ReplayMachine::Take(RecEvent want, bool mayThrow) {
    // Ctrl-C and SIGTERM end a replay however fast it runs.
    if (const int sig = PendingStopSignal()) Stop("the replay was stopped", 128 + sig);
    if (!stopped_) {
        const Event* e = Peek();
        // Only a call that can see the window closed can have seen it.
        if (e && e->kind == RecEvent::Closed && mayThrow) {
            // A recorded close is a matching event, so stopped_ stays false and Finish can still
            // report that all frames match.
            havePeek_ = false;
            throw WindowClosed{static_cast<int>(static_cast<uint32_t>(e->v[0]))};
        }
        if (e && e->kind == want) {
            havePeek_ = false;
            return e;
        }
        // Running out of events is a difference only when the recording is complete; otherwise its
        // own run was cut short.
        if (!e && !rec_.complete) StopAtEarlyEnd();
        else
            Stop(std::string("the game asks for ") + DescribeEvent(want) +
                     (e ? std::string(" where the recording has ") + DescribeEvent(e->kind)
                        : std::string(" after the end of the recording")),
                 kReplayDiffers);
    }
    // Reached when the replay stops here and on every later call. With mayThrow true the result is
    // therefore never null, and those callers use it unchecked; the others need an answer of their
    // own for null.
    if (mayThrow) throw WindowClosed{stopStatus_};
    return nullptr;
}

std::string ReplayMachine::Where() const {
    const uint32_t day = kHundredthsPerDay;
    // Adding a day first keeps the unsigned difference from going below zero past midnight: a
    // screen begun at 23:59:59.00 and a clock at 00:00:01.50 give 150 + 8640000 - 8639900 = 250,
    // printed as 2.5 s.
    const uint32_t in = (ToHundredths(time_) + day - ToHundredths(screenStart_)) % day;
    char buf[96];
    std::snprintf(buf, sizeof buf, " (after frame %llu, %s, ", static_cast<unsigned long long>(frames_),
                  FormatClock(time_).c_str());
    std::string s = buf + screen_;
    std::snprintf(buf, sizeof buf, ", %u.%u s in", in / 100, in % 100 / 10);
    s += buf;
    if (recordedScreen_ != screen_) s += "; the recording was at " + recordedScreen_;
    if (rec_.program != SKY_VERSION) s += "; recorded by version " + rec_.program;
    return s + ")";
}

void ReplayMachine::Stop(const std::string& why, int status) {
    // The first reason wins: later calls change neither the message nor the status. Stop itself
    // does not throw; that is left to the caller.
    if (stopped_) return;
    stopped_ = true;
    stopStatus_ = status;
    differs_ = status == kReplayDiffers;
    std::fprintf(err_, "skymenagerie: %s: %s%s\n", name_.c_str(), why.c_str(), Where().c_str());
    std::fflush(err_);
}

template <class F>
void ReplayMachine::Real(F&& call) {
    try {
        call();
    } catch (const WindowClosed& closed) {
        Stop("the replay was stopped", closed.exitStatus);
        throw;
    }
}

void ReplayMachine::StopAtEarlyEnd() {
    Stop("the recording ends early (its run was cut short while it was recorded): the " + std::to_string(frames_) +
             " frames it holds match",
         kReplayEndsEarly);
}

int ReplayMachine::Finish(int gameStatus) {
    // Peek first passes over trailing landmarks and shots, so only an answer the game never asked
    // for counts as a difference.
    if (!stopped_ && Peek())
        Stop("the run ends where the recording goes on to frame " + std::to_string(rec_.frames), kReplayDiffers);
    if (differs_) return kReplayDiffers;
    if (!stopped_ && !rec_.complete) StopAtEarlyEnd();
    // A replay stopped by a signal or by the viewer closing the window falls through to the game's
    // status, without the line saying that all frames match.
    if (stopped_ && stopStatus_ == kReplayEndsEarly) return kReplayEndsEarly;
    if (!stopped_)
        std::fprintf(err_, "skymenagerie: %s: all %llu frames match the recording\n", name_.c_str(),
                     static_cast<unsigned long long>(frames_));
    return gameStatus;
}

int ReplayMachine::ReadConsoleKey() { return static_cast<int16_t>(Take(RecEvent::Key)->v[0]); }

void ReplayMachine::WaitConsoleKey() { Take(RecEvent::ConsoleKeyWait); }

TimeOfDay ReplayMachine::GetTime() {
    const Event* e = Take(RecEvent::Time);
    // Kept in time_ as well, since Where and Landmark measure by the recorded clock and not the
    // real one.
    time_ = TimeOfDay{static_cast<uint8_t>(e->v[0]), static_cast<uint8_t>(e->v[1]), static_cast<uint8_t>(e->v[2]),
                      static_cast<uint8_t>(e->v[3])};
    return time_;
}

void ReplayMachine::Idle() {
    // Without this a game that only idles in a loop would never learn that the replay has stopped.
    if (stopped_) throw WindowClosed{stopStatus_};
    if (paced_) Real([&] { m_.Idle(); });
    // Idle has no event of its own, so anything but Closed is left for the call that will ask for
    // it. Take throws here.
    if (const Event* e = Peek(); e && e->kind == RecEvent::Closed) Take(RecEvent::Closed);
}

Adapter ReplayMachine::QueryAdapter() {
    const Event* e = Take(RecEvent::Adapter, false);
    return e ? static_cast<Adapter>(e->v[0]) : m_.QueryAdapter();
}

bool ReplayMachine::SetVideoMode(uint8_t mode) {
    // The real machine changes mode whatever the recording says, so that the frames can be shown,
    // but the game is told the recorded outcome.
    const bool real = m_.SetVideoMode(mode);
    const Event* e = Take(RecEvent::VideoMode, false);
    if (!e) return real;
    if (e->v[0] != mode) {
        Stop("the game asks for video mode " + Hex(mode) + " where the recording has " + Hex(e->v[0]), kReplayDiffers);
        return real;
    }
    return e->v[1] != 0;
}

void ReplayMachine::Present(const uint8_t* frame) {
    const uint64_t recorded = Take(RecEvent::Frame)->v[0];
    // The frame is shown before it is compared because the checksum is read back from the real
    // machine, so a differing frame is already on the screen when the replay stops.
    Real([&] { m_.Present(frame); });
    if (compareFrames_ && PictureChecksum(m_) != recorded) {
        // frames_ counts the frames already accepted, so the one at fault is the next: a
        // difference in the very first is reported as frame 1.
        Stop("frame " + std::to_string(frames_ + 1) + " differs from the recording", kReplayDiffers);
        throw WindowClosed{kReplayDiffers};
    }
    ++frames_;
}

bool ReplayMachine::MouseDriverInstalled() {
    const Event* e = Take(RecEvent::MouseInstalled, false);
    return e ? e->v[0] != 0 : m_.MouseDriverInstalled();
}

int ReplayMachine::MouseReset() {
    const Event* e = Take(RecEvent::MouseReset, false);
    // Once stopped, the answer is 0 and the real mouse is not reset, unlike the neighbouring
    // calls, which then ask the real machine.
    return e ? static_cast<int>(static_cast<uint32_t>(e->v[0])) : 0;
}

void ReplayMachine::MouseState(int16_t& x, int16_t& y, uint16_t& buttons) {
    const Event* e = Take(RecEvent::MouseState);
    x = static_cast<int16_t>(e->v[0]);
    y = static_cast<int16_t>(e->v[1]);
    buttons = static_cast<uint16_t>(e->v[2]);
}

uint16_t ReplayMachine::MousePresses(int button) {
    const Event* e = Take(RecEvent::MousePresses);
    // The button was cut to 8 bits when it was recorded, so the game's is cut in the same way
    // before comparing.
    if (e->v[0] != static_cast<uint8_t>(button)) {
        Stop("the game asks for the presses of another mouse button", kReplayDiffers);
        throw WindowClosed{kReplayDiffers};
    }
    return static_cast<uint16_t>(e->v[1]);
}

void ReplayMachine::MouseMotion(int16_t& dx, int16_t& dy) {
    const Event* e = Take(RecEvent::MouseMotion);
    dx = static_cast<int16_t>(e->v[0]);
    dy = static_cast<int16_t>(e->v[1]);
}

void ReplayMachine::MouseGetSensitivity(uint16_t& h, uint16_t& v, uint16_t& dbl) {
    const Event* e = Take(RecEvent::MouseSensitivity, false);
    if (!e) return m_.MouseGetSensitivity(h, v, dbl);
    h = static_cast<uint16_t>(e->v[0]);
    v = static_cast<uint16_t>(e->v[1]);
    dbl = static_cast<uint16_t>(e->v[2]);
}

void ReplayMachine::JoystickPosition(uint16_t& x, uint16_t& y) {
    const Event* e = Take(RecEvent::Joystick);
    x = static_cast<uint16_t>(e->v[0]);
    y = static_cast<uint16_t>(e->v[1]);
}

uint8_t ReplayMachine::JoystickSwitches() { return static_cast<uint8_t>(Take(RecEvent::Switches)->v[0]); }

void ReplayMachine::Landmark(const char* where) {
    // The screen's name is not checked against the recording: a difference only shows up in the
    // text of Where. recordedScreen_ moves separately, when Peek reads past the recorded landmark.
    screen_ = where;
    screenStart_ = time_;
}

}  // namespace sky
