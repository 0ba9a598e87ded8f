// The program's layer over the sound kit: opening and closing the two devices
// and the library, the effect and song tables, the start, stop, pause and
// status operations of the two channels.
#include "sound/sound.h"

#include "platform/files.h"
#include "platform/soundkit.h"

namespace sky {

namespace {

// One row of the effect or song table. PlayEffect and PlaySong use the caller's number as the
// index, copy the repeat count into the game's sound state and pass the member name to
// LoadAndPlay.
struct TableEntry {
    const char* member;
    // 0 plays until stopped, n plays n times.
    uint16_t repeat;
};

// Indexed directly by effect number, so the order of the rows is part of the interface. Row 0 only
// fills the place of "no effect": PlayEffect returns before it would read it.
constexpr TableEntry kEffectTable[] = {
    {"ns.voc", 1},      {"estart.voc", 1},  {"erun.voc", 0},     {"estop.voc", 1},
    {"mgun.voc", 1},    {"crash.voc", 1},   {"bdive.voc", 0},    {"bmix.voc", 1},
    {"bhits.voc", 1},   {"anvil.voc", 1},   {"pop.voc", 1},      {"farm.voc", 0},
    {"pigs.voc", 0},    {"battle.voc", 0},  {"cheer.voc", 1},    {"poink.voc", 1},
    {"chirppk.voc", 0}, {"mission.voc", 1}, {"chinup.voc", 1},   {"careful.voc", 1},
    {"accomp.voc", 1},  {"fruit.voc", 1},   {"awfulpk.voc", 1},  {"kandc.voc", 1},
};
// Highest valid index, to be kept in step with the table: 24 rows, numbered 0 to 23.
constexpr int kLastEffect = 23;

constexpr TableEntry kSongTable[] = {
    {"ns.sng", 0},   {"medley.sng", 0}, {"pomp.sng", 2},  {"rulebrit.sng", 1},
    {"picardy.sng", 1}, {"tipp.sng", 1}, {"lilim.sng", 1}, {"madem.sng", 1},
};
constexpr int kLastSong = 7;

// Device and slot numbers run opposite ways: effects use device 1 but slot 0, music device 0 but
// slot 1.
constexpr int kEffectDevice = 1;
constexpr int kMusicDevice = 0;
constexpr int kEffectSlot = 0;
constexpr int kSongSlot = 1;

// Loads a member into a slot and starts it in the background. Any failure on
// the way is silent; true when it plays.
bool LoadAndPlay(SoundKit& kit, int slot, uint16_t kind, const char* member, uint16_t repeat,
                 uint8_t& loaded) {
    // For a song this is the compiled size, not the length of its text, and it becomes the
    // capacity of the record created next.
    int32_t size = kit.LibrarySoundSize(member, kind);
    if (size < 0) return false;
    if (kit.CreateSound(slot, kind, static_cast<uint32_t>(size)) != 0) return false;
    // Set as soon as the record exists, before the load can fail, so that StopEffect or StopSong
    // still frees a record whose load or start went wrong.
    loaded = 1;
    if (kit.LoadLibrarySound(member, slot) != 0) return false;
    return kit.PlaySound(slot, 0, repeat) == 0;
}

}  // namespace

// Only tests for a card. OpenEffectsDevice must follow, and it does nothing when this has left the
// flag at 0.
void DetectEffectsDevice(Game& g) {
    g.sound.EffectsAvailable = 1;
    SoundKit* kit = g.machine.Kit();
    if (!kit || kit->DetectDigitisedCard() != 0) g.sound.EffectsAvailable = 0;
}

void OpenEffectsDevice(Game& g) {
    if (!g.sound.EffectsAvailable) return;
    SoundKit* kit = g.machine.Kit();
    if (!kit || kit->OpenDevice(kEffectDevice) != 0) g.sound.EffectsAvailable = 0;
}

// The kit detaches the channel as it closes the device. With the flag at 0 the other effect calls
// return early.
void CloseEffectsDevice(Game& g) {
    if (!g.sound.EffectsAvailable) return;
    if (SoundKit* kit = g.machine.Kit()) kit->CloseDevice(kEffectDevice);
    g.sound.EffectsAvailable = 0;
}

// Music has no detection step: the flag follows directly from whether the device opened.
void OpenMusicDevice(Game& g) {
    SoundKit* kit = g.machine.Kit();
    g.sound.MusicAvailable = (kit && kit->OpenDevice(kMusicDevice) == 0) ? 1 : 0;
}

void CloseMusicDevice(Game& g) {
    if (!g.sound.MusicAvailable) return;
    if (SoundKit* kit = g.machine.Kit()) kit->CloseDevice(kMusicDevice);
    g.sound.MusicAvailable = 0;
}

// The result is not kept. Without a library each member lookup fails later, and LoadAndPlay then
// stays silent.
void OpenSoundLibrary(Game& g) {
    if (SoundKit* kit = g.machine.Kit()) kit->OpenLibrary(PathText(g.machine.DataPath("dwsm.snd")));
}

void CloseSoundLibrary(Game& g) {
    if (SoundKit* kit = g.machine.Kit()) kit->CloseLibrary();
}

void PlayEffect(Game& g, int n) {
    SoundState& s = g.sound;
    SoundKit* kit = g.machine.Kit();
    if (!s.EffectsAvailable || !kit) return;
    // The kit refuses to start a sound on an occupied channel, so the old effect goes first. This
    // also happens for a number out of range, which makes PlayEffect(g, 0) a plain stop.
    if (s.CurrentEffect != 0) StopEffect(g);
    if (n < 1 || n > kLastEffect) return;
    s.CurrentEffect = static_cast<uint16_t>(n);
    s.EffectRepeat = kEffectTable[n].repeat;
    g.machine.SetTraceSound(s.CurrentEffect, s.CurrentSong);
    // With the player's switch off the effect is still loaded and started, then paused at once, so
    // that ResumeEffects can let it be heard. The pause has to come after the start, because
    // PlaySound clears it.
    if (LoadAndPlay(*kit, kEffectSlot, kKindEffect, kEffectTable[n].member, s.EffectRepeat,
                    s.EffectLoaded) &&
        s.EffectsOn == 0)
        PauseEffects(g);
}

// CurrentEffect keeps its number. A second call does nothing, since EffectLoaded is 0 once the
// record has been freed.
void StopEffect(Game& g) {
    SoundState& s = g.sound;
    SoundKit* kit = g.machine.Kit();
    if (!s.EffectsAvailable || !s.EffectLoaded || !kit) return;
    kit->StopChannel(kKindEffect);
    if (kit->FreeSound(kEffectSlot) == 0) s.EffectLoaded = 0;
}

// 0 without a device, -1 when the channel is idle, otherwise the low 16 bits of the bytes still
// ahead. The sign does not tell playing from idle: 40000 bytes ahead come back as -25536.
int16_t EffectPlaying(Game& g) {
    SoundKit* kit = g.machine.Kit();
    if (!g.sound.EffectsAvailable || !kit) return 0;
    return static_cast<int16_t>(static_cast<uint16_t>(kit->Status(kKindEffect) & 0xFFFF));
}

void PauseEffects(Game& g) {
    SoundKit* kit = g.machine.Kit();
    if (g.sound.EffectsAvailable && kit) kit->PauseChannel(kKindEffect);
}

void ResumeEffects(Game& g) {
    SoundKit* kit = g.machine.Kit();
    if (g.sound.EffectsAvailable && kit) kit->ResumeChannel(kKindEffect);
}

void PlaySong(Game& g, int n) {
    SoundState& s = g.sound;
    SoundKit* kit = g.machine.Kit();
    if (!s.MusicAvailable || !kit) return;
    // As with effects, the old song is stopped before the number is tested, so 0 just ends the
    // music.
    if (s.CurrentSong != 0) StopSong(g);
    if (n < 1 || n > kLastSong) return;
    s.CurrentSong = static_cast<uint16_t>(n);
    s.SongRepeat = kSongTable[n].repeat;
    g.machine.SetTraceSound(s.CurrentEffect, s.CurrentSong);
    if (LoadAndPlay(*kit, kSongSlot, kKindSong, kSongTable[n].member, s.SongRepeat, s.SongLoaded) &&
        s.MusicOn == 0)
        PauseMusic(g);
}

void StopSong(Game& g) {
    SoundState& s = g.sound;
    SoundKit* kit = g.machine.Kit();
    if (!s.MusicAvailable || !s.SongLoaded || !kit) return;
    kit->StopChannel(kKindSong);
    kit->FreeSound(kSongSlot);
    s.SongLoaded = 0;
}

void PauseMusic(Game& g) {
    SoundKit* kit = g.machine.Kit();
    if (g.sound.MusicAvailable && kit) kit->PauseChannel(kKindSong);
}

void ResumeMusic(Game& g) {
    SoundKit* kit = g.machine.Kit();
    if (g.sound.MusicAvailable && kit) kit->ResumeChannel(kKindSong);
}

// Song 1 has repeat 0 in the table, so it goes round until stopped. A call while it is playing
// starts it again from the beginning.
void StartFlightMusic(Game& g) {
    StopSong(g);
    PlaySong(g, 1);
}

}  // namespace sky
