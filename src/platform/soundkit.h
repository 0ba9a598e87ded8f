// The sound kit of our own: one digitised-effect voice (VOC data from the sound
// library) and one square-wave speaker voice (compiled songs), played in the
// background. The game talks to it only through the kit operations below, from
// its one thread; the machine's backend drives playback: the SDL audio callback
// calls Mix under the device lock, the headless machine calls it as its virtual
// clock moves, and both call Tick on every 55 ms clock tick for the speaker.
#pragma once

#include <cstdint>
#include <string>

namespace sky {

constexpr uint16_t kKindEffect = 0x0101;  // digitised effect, device 1
constexpr uint16_t kKindSong = 0x0001;    // song, device 0 (speaker)

class SoundKit {
public:
    virtual ~SoundKit() = default;
    // The kit operations, with the results the game relies on (0 = success).
    virtual int DetectDigitisedCard() = 0;
    virtual int OpenDevice(int device) = 0;
    virtual int CloseDevice(int device) = 0;
    virtual int OpenLibrary(const std::string& path) = 0;
    virtual int CloseLibrary() = 0;
    // Bytes a member needs: its size for effects, its compiled size for songs;
    // negative on failure.
    virtual int32_t LibrarySoundSize(const std::string& member, uint16_t kind) = 0;
    // slot 0 = the effect record, 1 = the song record.
    virtual int CreateSound(int slot, uint16_t kind, uint32_t size) = 0;
    virtual int LoadLibrarySound(const std::string& member, int slot) = 0;
    virtual int PlaySound(int slot, uint32_t startOffset, uint16_t repeat) = 0;
    virtual int PauseChannel(uint16_t kind) = 0;
    virtual int ResumeChannel(uint16_t kind) = 0;
    virtual int StopChannel(uint16_t kind) = 0;
    virtual int32_t Status(uint16_t kind) = 0;
    virtual int FreeSound(int slot) = 0;

    // Backend side, safe to call from another thread: add `frames` mono
    // samples at `rate` Hz into out (saturating; adds nothing when silent),
    // and step the speaker by one 55 ms tick.
    virtual void Mix(int16_t* out, int frames, int rate) = 0;
    virtual void Tick() = 0;

    // The port's volume controls over what Mix adds, 0..100 percent for the
    // effect voice and for the speaker. A kit without them ignores this.
    virtual void SetVolumes(int effects, int music) {}
};

}  // namespace sky
