// The sound library "dwsm.snd": a 128-byte header, a directory of 26-byte
// entries and the members stored whole. Members are found by name with the
// fixed-column layout of the directory and "?" / "*" wildcards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sky {

constexpr uint16_t kLibraryMagic = 0xCA01;
constexpr int kLibraryHeaderSize = 128;
constexpr int kLibraryCountOffset = 0x5E;
constexpr int kLibraryEntrySize = 26;
constexpr int kMemberNameColumns = 12;

struct LibraryEntry {
    char name[kMemberNameColumns] = {};  // "MGUN    .VOC"
    uint32_t offset = 0;                 // from the start of the library file
    uint32_t size = 0;
};

// Lays a name out in the directory's 12 columns: upper-cased, base and
// extension blank-padded to 8 and 3 (longer parts are cut), "*" filling the
// rest of its part with "?".
// (Inline so that the data generator can lay names out without the game.)
inline void LayOutMemberName(std::string_view name, char out[kMemberNameColumns]) {
    auto part = [&](size_t pos, char* col, int width) {
        int n = 0;
        bool star = false;
        for (; pos < name.size() && name[pos] != '.'; ++pos) {
            char c = name[pos];
            if (n == width || star) continue;  // the rest of the part is dropped
            if (c == '*') {
                star = true;
                continue;
            }
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            col[n++] = c;
        }
        for (; n < width; ++n) col[n] = star ? '?' : ' ';
        return pos;
    };
    size_t pos = part(0, out, 8);
    out[8] = '.';
    part(pos < name.size() ? pos + 1 : pos, out + 9, 3);
}

// Whether a laid-out pattern ("?" matches anything) matches an entry's name.
bool MemberNameMatches(const char pattern[kMemberNameColumns],
                       const char name[kMemberNameColumns]);

// The first entry, in directory order, whose name matches `name`; -1 if none.
int FindMember(const LibraryEntry* entries, int count, std::string_view name);

// The number of directory entries in a 128-byte header; -1 when the magic is wrong.
int ReadLibraryHeader(const uint8_t* header);

// One 26-byte directory entry.
LibraryEntry ReadLibraryEntry(const uint8_t* p);

}  // namespace sky
