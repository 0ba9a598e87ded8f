// The scripted machine: no window and no audio device. Its clock is virtual
// and moves one tick each time the game idles, so a run depends on nothing but
// its script: the same script gives the same frames, trace and sound.
#pragma once

#include <array>
#include <cstdio>
#include <memory>

#include "host/machine_base.h"

namespace sky {

class HeadlessMachine : public MachineBase {
public:
    static constexpr int kAudioRate = 22050;

    explicit HeadlessMachine(const MachineConfig& config, std::unique_ptr<SoundKit> kit = nullptr);
    ~HeadlessMachine() override;

    // One clock tick passes (with its sound), then the script plays on.
    void Idle() override;
    void FinishOutputs() override;
    // The key comes from the script; without one, or when it has none left,
    // this returns at once.
    void WaitConsoleKey() override;
    void SetMouseCaptured(bool) override {}  // no window: nothing to capture

protected:
    uint64_t NowTicks() override { return ticks_; }
    TimeOfDay Now() override;

private:
    void PassTick();

    uint32_t startHundredths_;
    uint64_t ticks_ = 0;
    uint64_t samples_ = 0;  // audio samples mixed so far
    std::FILE* wav_ = nullptr;
    std::array<int16_t, 4096> mix_{};
};

}  // namespace sky
