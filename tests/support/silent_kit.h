// A sound kit that does nothing and succeeds at everything: a test overrides
// only the calls it looks at.
#pragma once

#include <cstdint>
#include <string>

#include "platform/soundkit.h"

namespace sky::test {

class SilentKit : public SoundKit {
public:
    int DetectDigitisedCard() override { return 0; }
    int OpenDevice(int) override { return 0; }
    int CloseDevice(int) override { return 0; }
    int OpenLibrary(const std::string&) override { return 0; }
    int CloseLibrary() override { return 0; }
    int32_t LibrarySoundSize(const std::string&, uint16_t) override { return 0; }
    int CreateSound(int, uint16_t, uint32_t) override { return 0; }
    int LoadLibrarySound(const std::string&, int) override { return 0; }
    int PlaySound(int, uint32_t, uint16_t) override { return 0; }
    int PauseChannel(uint16_t) override { return 0; }
    int ResumeChannel(uint16_t) override { return 0; }
    int StopChannel(uint16_t) override { return 0; }
    int32_t Status(uint16_t) override { return 0; }
    int FreeSound(int) override { return 0; }
    void Mix(int16_t*, int, int) override {}
    void Tick() override {}
};

}  // namespace sky::test
