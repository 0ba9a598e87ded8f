#include "host/headless/headless_machine.h"

#include <cerrno>
#include <cstring>

#include "host/dos_clock.h"
#include "platform/files.h"

namespace sky {
namespace {

void Put16(std::FILE* f, uint16_t v) {
    std::fputc(v & 0xFF, f);
    std::fputc(v >> 8, f);
}

void Put32(std::FILE* f, uint32_t v) {
    Put16(f, static_cast<uint16_t>(v & 0xFFFF));
    Put16(f, static_cast<uint16_t>(v >> 16));
}

// A 16-bit mono PCM header for `bytes` bytes of samples.
void WriteWavHeader(std::FILE* f, uint32_t bytes, int rate) {
    std::fwrite("RIFF", 1, 4, f);
    Put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, static_cast<uint32_t>(rate));
    Put32(f, static_cast<uint32_t>(rate) * 2);
    Put16(f, 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, bytes);
}

}  // namespace

HeadlessMachine::HeadlessMachine(const MachineConfig& config, std::unique_ptr<SoundKit> kit)
    : MachineBase(config, std::move(kit)), startHundredths_(ToHundredths(config.clock)) {
    if (!config_.audioOut.empty()) {
        wav_ = OpenFile(config_.audioOut, "wb");
        if (wav_) WriteWavHeader(wav_, 0, kAudioRate);
        else OutputFailed("the audio", config_.audioOut, std::strerror(errno));
    }
}

HeadlessMachine::~HeadlessMachine() { HeadlessMachine::FinishOutputs(); }

void HeadlessMachine::FinishOutputs() {
    MachineBase::FinishOutputs();
    if (!wav_) return;
    long end = std::ftell(wav_);
    uint32_t bytes = end > 44 ? static_cast<uint32_t>(end - 44) : 0;
    std::fseek(wav_, 0, SEEK_SET);
    WriteWavHeader(wav_, bytes, kAudioRate);
    CheckOutput(wav_, "the audio", config_.audioOut, true);
}

TimeOfDay HeadlessMachine::Now() { return ClockTime(startHundredths_, ticks_); }

void HeadlessMachine::PassTick() {
    ++ticks_;
    // The samples that play up to this tick, then the tick itself.
    uint64_t upTo = ticks_ * kAudioRate * 86400ull / kTicksPerDay;
    int n = static_cast<int>(upTo - samples_);
    samples_ = upTo;
    if (!kit_ && !wav_) return;
    mix_.fill(0);
    if (kit_) {
        kit_->Mix(mix_.data(), n, kAudioRate);
        kit_->Tick();
    }
    if (wav_) {
        for (int i = 0; i < n; ++i) Put16(wav_, static_cast<uint16_t>(mix_[i]));
        CheckOutput(wav_, "the audio", config_.audioOut, false);
    }
}

void HeadlessMachine::Idle() {
    CheckOpen();
    PassTick();
    PumpScript();
    CloseAfterScript();
    CheckOpen();
}

void HeadlessMachine::WaitConsoleKey() {
    CheckOpen();
    while (KeysWaiting() == 0) {
        if (!ScriptPlaying()) return;
        Idle();
    }
    ReadConsoleKey();
}

}  // namespace sky
