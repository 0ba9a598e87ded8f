// Sound library directory and member lookup.
#include "sound/library.h"

#include <cstring>

namespace sky {

namespace {

// Reads header and directory fields low byte first from single bytes, so alignment and host byte
// order do not matter, and finds a member by laying the wanted name out in directory columns and
// comparing entry by entry.
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) { return Get16(p) | static_cast<uint32_t>(Get16(p + 2)) << 16; }

}  // namespace

bool MemberNameMatches(const char pattern[kMemberNameColumns], const char name[kMemberNameColumns]) {
    for (int i = 0; i < kMemberNameColumns; ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

int FindMember(const LibraryEntry* entries, int count, std::string_view name) {
    char pattern[kMemberNameColumns];
    LayOutMemberName(name, pattern);
    for (int i = 0; i < count; ++i)
        if (MemberNameMatches(pattern, entries[i].name)) return i;
    return -1;
}

int ReadLibraryHeader(const uint8_t* header) {
    // The caller supplies the whole header, since the count lies far behind the magic; -1 stays
    // distinct from 0, a library without members.
    if (Get16(header) != kLibraryMagic) return -1;
    return Get16(header + kLibraryCountOffset);
}

LibraryEntry ReadLibraryEntry(const uint8_t* p) {
    LibraryEntry e;
    std::memcpy(e.name, p + 1, kMemberNameColumns);
    e.offset = Get32(p + 14);
    e.size = Get32(p + 18);
    return e;
}

}  // namespace sky
