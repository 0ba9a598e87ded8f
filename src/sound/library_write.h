// Writing sound libraries, VOC members and song texts: used by the data generator and by
// skytool. Header-only, so the generator needs none of the game's code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/library.h"
#include "sound/voc.h"

namespace sky {

inline void WriteLibraryEntry(const LibraryEntry& e, uint8_t* p) {
    for (int i = 0; i < kLibraryEntrySize; ++i) p[i] = 0;
    for (int i = 0; i < kMemberNameColumns; ++i) p[1 + i] = static_cast<uint8_t>(e.name[i]);
    for (int i = 0; i < 4; ++i) {
        p[14 + i] = static_cast<uint8_t>(e.offset >> (8 * i));
        p[18 + i] = static_cast<uint8_t>(e.size >> (8 * i));
    }
}

struct LibraryMember {
    std::string name;
    std::vector<uint8_t> bytes;
};

// A library with the members in the order given, each stored whole.
inline std::vector<uint8_t> BuildLibrary(const std::vector<LibraryMember>& members) {
    static const char kSignature[] = "Sky Menagerie sound library";
    std::vector<uint8_t> out(kLibraryHeaderSize + kLibraryEntrySize * members.size());
    out[0] = kLibraryMagic & 0xFF;
    out[1] = kLibraryMagic >> 8;
    for (size_t i = 0; i + 1 < sizeof kSignature; ++i) out[2 + i] = static_cast<uint8_t>(kSignature[i]);
    out[kLibraryCountOffset] = static_cast<uint8_t>(members.size());
    out[kLibraryCountOffset + 1] = static_cast<uint8_t>(members.size() >> 8);
    for (size_t i = 0; i < members.size(); ++i) {
        LibraryEntry e;
        LayOutMemberName(members[i].name, e.name);
        e.offset = static_cast<uint32_t>(out.size());
        e.size = static_cast<uint32_t>(members[i].bytes.size());
        WriteLibraryEntry(e, out.data() + kLibraryHeaderSize + kLibraryEntrySize * i);
        out.insert(out.end(), members[i].bytes.begin(), members[i].bytes.end());
    }
    return out;
}

// A voice file of 8-bit unsigned mono samples in one sound-data block,
// version 1.10, with its end block. The version comes before its check word,
// as other programs write them (the test of the pair reads the same either way).
inline std::vector<uint8_t> BuildVoc(const std::vector<uint8_t>& samples, uint8_t timeConstant) {
    static const char kId[] = "Creative Voice File\x1A";
    std::vector<uint8_t> out(kId, kId + 20);
    const uint16_t version = 0x010A, check = static_cast<uint16_t>(~version + 0x1234);
    for (uint16_t v : {uint16_t{kVocHeaderSize}, version, check}) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    uint32_t length = static_cast<uint32_t>(samples.size() + 2);
    out.push_back(1);
    for (int i = 0; i < 3; ++i) out.push_back(static_cast<uint8_t>(length >> (8 * i)));
    out.push_back(timeConstant);
    out.push_back(0);
    out.insert(out.end(), samples.begin(), samples.end());
    out.push_back(0);
    return out;
}

// A song text with every bare line feed made CR LF: song lines must end in both.
inline std::vector<uint8_t> WithCrLf(const std::vector<uint8_t>& text) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace sky
