// dwsm.snd: the 24 effects and 8 songs of the game, in the order of the
// game's tables. Effects are synthesised here, except the spoken lines, which
// were recorded once (assets/sound/voice/record.sh); songs are the texts in
// assets/sound/songs.
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include "paint.h"
#include "sound/library_write.h"
#include "sound_effects.h"

namespace {

// Every effect stays below 32 KB: the game reads the kit's count of bytes
// still to play as a signed 16-bit number.
constexpr size_t kMaxEffect = 0x7FFF;
constexpr uint8_t kVoiceTimeConstant = 131;  // the recordings' 8000 Hz

std::vector<uint8_t> ReadAsset(const mk::Out& out, const std::string& rel) {
    std::ifstream f(out.assetDir / rel, std::ios::binary);
    if (!f) throw std::runtime_error("missing asset " + rel);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Effect(mk::snd::Buffer b, uint32_t seed) {
    return sky::BuildVoc(mk::snd::ToUnsigned8(b, seed), mk::snd::kTimeConstant);
}

}  // namespace

MK_GENERATOR(SoundLibrary, "sound") {
    using namespace mk::snd;
    const std::pair<const char*, std::function<Buffer()>> synthesised[] = {
        {"ns.voc", [] { return Buffer(Samples(0.05)); }},
        {"estart.voc", EngineStart}, {"erun.voc", EngineRun},     {"estop.voc", EngineStop},
        {"mgun.voc", MachineGun},    {"crash.voc", Crash},        {"bdive.voc", DiveWhistle},
        {"bmix.voc", Blast},         {"bhits.voc", Hits},         {"anvil.voc", Anvil},
        {"pop.voc", Pop},            {"farm.voc", Farm},          {"pigs.voc", Pigs},
        {"battle.voc", Battle},      {"cheer.voc", Cheer},        {"poink.voc", Poink},
        {"chirppk.voc", Birds},
    };
    const char* spoken[] = {"mission", "chinup", "careful", "accomp", "fruit", "awfulpk", "kandc"};
    const char* songs[] = {"medley", "pomp", "rulebrit", "picardy", "tipp", "lilim", "madem"};

    std::vector<sky::LibraryMember> members;
    uint32_t seed = 1;
    for (const auto& [name, make] : synthesised) members.push_back({name, Effect(make(), seed++)});
    for (const char* name : spoken) {
        std::vector<uint8_t> samples = ReadAsset(out, std::string("sound/voice/") + name + ".ub");
        members.push_back({std::string(name) + ".voc", sky::BuildVoc(samples, kVoiceTimeConstant)});
    }
    const char* kNoSong = "; no song: the channel is only silenced\r\n";
    members.push_back({"ns.sng", std::vector<uint8_t>(kNoSong, kNoSong + std::strlen(kNoSong))});
    for (const char* name : songs)
        members.push_back({std::string(name) + ".sng",
                           sky::WithCrLf(ReadAsset(out, std::string("sound/songs/") + name + ".sng"))});
    for (const auto& m : members) {
        bool effect = m.name.ends_with(".voc");
        if (m.bytes.size() > (effect ? kMaxEffect : 0xFFFF))
            throw std::runtime_error(m.name + " is too large: " + std::to_string(m.bytes.size()));
    }
    out.WriteData("dwsm.snd", sky::BuildLibrary(members));
}
