// The sound library as the kit reads it: the input is the library file; every
// member it lists is sized, loaded and played as an effect and as a song,
// with some audio mixed and some speaker ticks for each.
#include <string>
#include <vector>

#include "fuzz_game.h"
#include "sound/library.h"

using namespace sky;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::PutFile("dwsm.snd", data, size);
    auto kit = CreateSoundKit(true);
    if (kit->OpenLibrary((fuzz::ScratchDir() / "dwsm.snd").string()) != 0) return 0;
    // The member names the table holds, as the game would ask for them.
    std::vector<std::string> names;
    if (size >= size_t(kLibraryHeaderSize)) {
        const int count = ReadLibraryHeader(data);
        for (int i = 0; i < count && i < 64; ++i) {
            const size_t at = size_t(kLibraryHeaderSize) + size_t(i) * kLibraryEntrySize;
            if (at + kLibraryEntrySize > size) break;
            const LibraryEntry e = ReadLibraryEntry(data + at);
            names.emplace_back(e.name, sizeof e.name);
        }
    }
    names.push_back("estart.voc");
    names.push_back("tipp.sng");
    int16_t out[512];
    for (const std::string& name : names) {
        for (int slot = 0; slot < 2; ++slot) {
            const uint16_t kind = slot == 0 ? kKindEffect : kKindSong;
            const int32_t need = kit->LibrarySoundSize(name, kind);
            if (need < 0 || kit->CreateSound(slot, kind, uint32_t(need)) != 0) continue;
            if (kit->LoadLibrarySound(name, slot) == 0 && kit->PlaySound(slot, 0, 2) == 0) {
                for (int i = 0; i < 8; ++i) {
                    kit->Mix(out, 512, 22050);
                    kit->Tick();
                    kit->Status(kind);
                }
                kit->StopChannel(kind);
            }
            kit->FreeSound(slot);
        }
    }
    kit->CloseLibrary();
    return 0;
}
