// The sound kit of our own: the library file, two sound records with fixed
// 64 KB buffers, the effect voice on device 1 and the speaker on device 0.
// One mutex guards everything, since the backend mixes from its own thread.
#include "sound/kit.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/files.h"
#include "sound/library.h"
#include "sound/mixer.h"
#include "sound/song.h"
#include "sound/voc.h"

namespace sky {

namespace {

constexpr int kDeviceMusic = 0;
constexpr int kDeviceEffects = 1;
constexpr uint32_t kBufferSize = 0x10000;  // sizes are 16-bit: every sound is smaller
// Negative and non-zero, so it reads as failure both to callers that test for 0 and to those that
// expect a size.
constexpr int kFail = -1;

// A sound passes through CreateSound, LoadLibrarySound and PlaySound in that order, each refusing
// if the step before has not succeeded. Records own the bytes; channels only say which record a
// voice is playing. Mix advances the effect and Tick advances the song, and both free the channel
// when the sound ends.
class OwnSoundKit : public SoundKit {
public:
    explicit OwnSoundKit(bool outputDevice) : output_(outputDevice) {
        // Sized once and never resized, so a pointer handed to a voice stays valid for the life of
        // the kit.
        for (Record& r : records_) r.buffer.resize(kBufferSize);
        text_.resize(kBufferSize);
    }
    ~OwnSoundKit() override { CloseLibrary(); }

    // Needs no lock, since output_ is const.
    int DetectDigitisedCard() override { return output_ ? 0 : kFail; }

    // Only marks the device as open; PlaySound tests the mark.
    int OpenDevice(int device) override {
        std::lock_guard lock(mutex_);
        if (!output_ || (device != kDeviceMusic && device != kDeviceEffects)) return kFail;
        open_[device] = true;
        return 0;
    }

    int CloseDevice(int device) override {
        std::lock_guard lock(mutex_);
        if (device != kDeviceMusic && device != kDeviceEffects) return kFail;
        // The voice is stopped before the device is marked closed. The record keeps its data and
        // can be played again after a reopen.
        Detach(device == kDeviceEffects ? kKindEffect : kKindSong);
        open_[device] = false;
        return 0;
    }

    int OpenLibrary(const std::string& path) override {
        // Called before the lock is taken: CloseLibrary locks the same mutex, which is not
        // recursive. From here on a failure leaves no library open.
        CloseLibrary();
        std::lock_guard lock(mutex_);
        std::FILE* f = OpenFile(PathFromText(path), "rb");
        if (!f) return kFail;
        uint8_t header[kLibraryHeaderSize];
        int count = -1;
        if (std::fread(header, 1, sizeof header, f) == sizeof header) count = ReadLibraryHeader(header);
        std::vector<LibraryEntry> dir;
        // A bad header leaves count at -1, which is raised to 0 here so that the size cannot wrap.
        // Three entries take 3 x 26 = 78 bytes, read straight after the 128-byte header.
        std::vector<uint8_t> raw(static_cast<size_t>(std::max(count, 0)) * kLibraryEntrySize);
        if (count < 0 || std::fread(raw.data(), 1, raw.size(), f) != raw.size() ||
            std::fseek(f, 0, SEEK_END) != 0) {
            std::fclose(f);
            return kFail;
        }
        // The file is at its end, so this is its length, which ReadMember uses to reject entries
        // pointing outside it.
        long end = std::ftell(f);
        for (int i = 0; i < count; ++i) dir.push_back(ReadLibraryEntry(raw.data() + i * kLibraryEntrySize));
        // The members are set only once the whole directory has been read, so a library is never
        // half open.
        library_ = f;
        librarySize_ = end > 0 ? static_cast<uint64_t>(end) : 0;
        directory_ = std::move(dir);
        return 0;
    }

    // Sounds already loaded play on, since their records hold copies. Closing twice does no harm.
    int CloseLibrary() override {
        std::lock_guard lock(mutex_);
        if (library_) std::fclose(library_);
        library_ = nullptr;
        directory_.clear();
        return 0;
    }

    int32_t LibrarySoundSize(const std::string& member, uint16_t kind) override {
        std::lock_guard lock(mutex_);
        const LibraryEntry* e = Find(member);
        if (!e) return kFail;
        if (kind == kKindEffect) return static_cast<int32_t>(e->size);
        // A song's size is known only by compiling it, so the text is read and run through the
        // compiler with no output buffer.
        if (kind != kKindSong || !ReadMember(*e, text_.data(), kBufferSize)) return kFail;
        return CompileSong(songState_, text_.data(), e->size, nullptr, 0);
    }

    int CreateSound(int slot, uint16_t kind, uint32_t size) override {
        std::lock_guard lock(mutex_);
        // The largest size accepted is 65535, one less than the buffer.
        if (!ValidSlot(slot) || (kind != kKindEffect && kind != kKindSong) || size >= kBufferSize)
            return kFail;
        // Whatever the slot held is stopped and dropped first, so a slot can be reused without
        // FreeSound.
        Release(slot);
        Record& r = records_[slot];
        r.created = true;
        r.kind = kind;
        r.capacity = size;
        return 0;
    }

    int LoadLibrarySound(const std::string& member, int slot) override {
        std::lock_guard lock(mutex_);
        if (!ValidSlot(slot) || !records_[slot].created) return kFail;
        Record& r = records_[slot];
        // The voice must let go before the buffer is overwritten, as the song player reads its
        // steps from there. Clearing filled next means that a failed load leaves nothing playable.
        DetachSlot(slot);
        r.filled = false;
        const LibraryEntry* e = Find(member);
        if (!e) return kFail;
        // The size is tested against the VOC header's length before the header itself is examined,
        // so a tiny member cannot be read past its end.
        if (r.kind == kKindEffect) {
            // Copied whole after its header has been tested.
            if (e->size > r.capacity || e->size < kVocHeaderSize ||
                !ReadMember(*e, r.buffer.data(), r.capacity) ||
                !VocHeaderValid(r.buffer.data(), e->size))
                return kFail;
            r.used = e->size;
        } else {
            if (!ReadMember(*e, text_.data(), kBufferSize)) return kFail;
            // The second compilation, this time writing records. It shares songState_ with the
            // counting pass, and fails rather than exceed the capacity given to CreateSound.
            int32_t n = CompileSong(songState_, text_.data(), e->size, r.buffer.data(), r.capacity);
            if (n < 0) return kFail;
            r.used = static_cast<uint32_t>(n);
        }
        r.filled = true;
        return 0;
    }

    int PlaySound(int slot, uint32_t startOffset, uint16_t repeat) override {
        std::lock_guard lock(mutex_);
        if (!ValidSlot(slot) || !records_[slot].filled || startOffset != 0) return kFail;
        Record& r = records_[slot];
        Channel& c = Chan(r.kind);
        // A busy channel is refused, not replaced: the caller has to stop it first.
        if (!open_[r.kind == kKindEffect ? kDeviceEffects : kDeviceMusic] || c.slot >= 0) return kFail;
        if (r.kind == kKindEffect) {
            if (!effect_.Start(r.buffer.data(), r.used, repeat)) return kFail;
        } else {
            song_.Start(r.buffer.data(), r.used, repeat);
            // Start returns nothing, so a song with nothing to play is recognised by the player
            // not running.
            if (!song_.Playing()) return kFail;
        }
        // Attached only after the voice has started, so a failed start leaves the channel free.
        c.slot = slot;
        c.paused = false;
        return 0;
    }

    int PauseChannel(uint16_t kind) override {
        std::lock_guard lock(mutex_);
        if (!ValidKind(kind)) return kFail;
        // An idle channel is not marked, so a pause cannot carry over to the next sound.
        Chan(kind).paused = Chan(kind).slot >= 0;
        return 0;
    }

    int ResumeChannel(uint16_t kind) override {
        std::lock_guard lock(mutex_);
        if (!ValidKind(kind)) return kFail;
        Channel& c = Chan(kind);
        // Only a song that was really paused restarts its current step; resuming a running one
        // must not lengthen its note.
        if (c.paused && kind == kKindSong) song_.Restart();
        c.paused = false;
        return 0;
    }

    int StopChannel(uint16_t kind) override {
        std::lock_guard lock(mutex_);
        if (!ValidKind(kind)) return kFail;
        Detach(kind);
        return 0;
    }

    int32_t Status(uint16_t kind) override {
        std::lock_guard lock(mutex_);
        if (!ValidKind(kind) || Chan(kind).slot < 0) return kFail;
        uint32_t ahead = kind == kKindEffect ? effect_.BytesAhead() : song_.BytesAhead();
        // At least 1 while a record is attached, even if the last sample is sounding with no bytes
        // ahead. A paused sound counts too; only a free channel gives -1.
        return static_cast<int32_t>(std::max<uint32_t>(ahead, 1));
    }

    int FreeSound(int slot) override {
        std::lock_guard lock(mutex_);
        if (!ValidSlot(slot) || !records_[slot].created) return kFail;
        Release(slot);
        return 0;
    }

    void Mix(int16_t* out, int frames, int rate) override {
        std::lock_guard lock(mutex_);
        if (effectChannel_.slot >= 0 && !effectChannel_.paused) {
            effect_.Mix(out, frames, rate, effectsVolume_);
            // The voice ended within this block, so the channel is freed for the next PlaySound.
            // The record stays filled.
            if (!effect_.Active()) effectChannel_ = {};
        }
        // The frequency is read once per call, so a new note is heard from the first block mixed
        // after the tick.
        if (songChannel_.slot >= 0 && !songChannel_.paused)
            speaker_.Mix(out, frames, rate, song_.Frequency(), musicVolume_);
    }

    void SetVolumes(int effects, int music) override {
        std::lock_guard lock(mutex_);
        effectsVolume_ = std::clamp(effects, 0, 100);
        musicVolume_ = std::clamp(music, 0, 100);
    }

    // Called once per 55 ms clock tick. Skipping it while paused holds the song at its step.
    void Tick() override {
        std::lock_guard lock(mutex_);
        if (songChannel_.slot < 0 || songChannel_.paused) return;
        song_.Tick();
        if (!song_.Playing()) songChannel_ = {};
    }

private:
    struct Record {
        bool created = false;
        bool filled = false;  // only a filled buffer is ever played
        uint16_t kind = 0;
        // The size asked for in CreateSound, which limits loading although the buffer is always 64
        // KB.
        uint32_t capacity = 0;
        // Bytes really loaded, the length given to the voice.
        uint32_t used = 0;
        std::vector<uint8_t> buffer;
    };
    struct Channel {
        int slot = -1;  // the record attached, -1 for none
        bool paused = false;
    };

    static bool ValidSlot(int slot) { return slot == 0 || slot == 1; }
    static bool ValidKind(uint16_t kind) { return kind == kKindEffect || kind == kKindSong; }
    // Any kind other than the effect's gives the song channel, so callers check ValidKind first.
    Channel& Chan(uint16_t kind) { return kind == kKindEffect ? effectChannel_ : songChannel_; }

    // Like the helpers below, it expects the mutex to be held. On an idle channel it changes
    // nothing that matters.
    void Detach(uint16_t kind) {
        if (kind == kKindEffect) effect_.Stop();
        else song_.Stop();
        Chan(kind) = {};
    }
    void DetachSlot(int slot) {
        for (uint16_t kind : {kKindEffect, kKindSong})
            if (Chan(kind).slot == slot) Detach(kind);
    }
    void Release(int slot) {
        DetachSlot(slot);
        // The buffer keeps its memory; only the flags make the record unusable.
        records_[slot].created = records_[slot].filled = false;
    }

    // The pointer leads into directory_, so it is good only while the lock is held.
    const LibraryEntry* Find(const std::string& member) const {
        if (!library_) return nullptr;
        int i = FindMember(directory_.data(), static_cast<int>(directory_.size()), member);
        return i < 0 ? nullptr : &directory_[i];
    }

    // The member's bytes, whole, into a buffer of `capacity`; false when it
    // does not fit, lies outside the file or cannot be read.
    bool ReadMember(const LibraryEntry& e, uint8_t* out, uint32_t capacity) {
        // The sum is made in 64 bits: offset 0xFFFFFFFF plus size 2 would wrap to 1 in 32 bits and
        // pass the test.
        if (e.size > capacity || uint64_t{e.offset} + e.size > librarySize_) return false;
        return std::fseek(library_, static_cast<long>(e.offset), SEEK_SET) == 0 &&
               std::fread(out, 1, e.size, library_) == e.size;
    }

    std::mutex mutex_;
    const bool output_;
    bool open_[2] = {false, false};
    std::FILE* library_ = nullptr;
    uint64_t librarySize_ = 0;
    std::vector<LibraryEntry> directory_;
    Record records_[2];
    std::vector<uint8_t> text_;  // a song's text while it is compiled
    // Lives as long as the kit, so settings left by one song can affect the next one compiled.
    SongCompilerState songState_;
    Channel effectChannel_, songChannel_;
    int effectsVolume_ = 100, musicVolume_ = 100;
    EffectVoice effect_;
    SongPlayer song_;
    SpeakerVoice speaker_;
};

}  // namespace

std::unique_ptr<SoundKit> CreateSoundKit(bool outputDevice) {
    return std::make_unique<OwnSoundKit>(outputDevice);
}

}  // namespace sky
