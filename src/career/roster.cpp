// The roster (pilots.lst) and the hall of fame (scores.lst): loading, atomic
// saving, removing the active pilot and entering a career into the ranking.
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "career/career.h"
#include "platform/files.h"

namespace sky {

namespace {

constexpr int kRosterBytes = kRosterSlots * kPilotRecordBytes;
constexpr int kHallOfFameBytes = kHallOfFameSlots * kPilotRecordBytes;
constexpr int kComparedNameBytes = 16;

bool SameName(const PilotRecord& a, const PilotRecord& b) {
    return std::memcmp(a.Name.data(), b.Name.data(), kComparedNameBytes) == 0;
}

constexpr char kAsideTag[] = "unreadable";

void Report(Game& g, const std::string& line) { g.machine.Report("skymenagerie: " + line); }

// Reads a career file. A file that is not there is simply no careers yet.
// One that is there but cannot be read (no permission, a disk error, a
// folder of that name) still holds careers, so it is never written over: it
// is moved aside under a name that says so, and the game goes on with an
// empty table that it can save. When even the move fails, the file stays as
// it is and `keep` stops every save of that table.
bool LoadCareerFile(Game& g, const char* name, size_t maxBytes, std::vector<uint8_t>& bytes, bool& keep,
                    const char* emptyTable) {
    const std::filesystem::path path = g.machine.SavePath(name);
    std::error_code why;
    if (ReadFileBytes(path, bytes, maxBytes, &why)) return true;
    bytes.clear();
    if (why == std::errc::no_such_file_or_directory || why == std::errc::not_a_directory) return false;
    std::filesystem::path aside;
    std::error_code moveWhy;
    if (MoveAside(path, kAsideTag, aside, moveWhy)) {
        Report(g, "cannot read " + PathText(path) + " (" + why.message() + "); moved it aside as " + PathText(aside) +
                      " and started " + emptyTable);
    } else {
        keep = true;
        Report(g, "cannot read " + PathText(path) + " (" + why.message() + ") nor move it aside (" + moveWhy.message() +
                      "); it is kept as it is and not saved over");
    }
    return false;
}

// Saves a career file, unless it is one that could not be read: that one is
// first moved aside (the folder may have been mended since), or kept.
bool SaveRecords(Game& g, const char* file, const PilotRecord* records, int count, bool& keep, const char* what) {
    const std::filesystem::path path = g.machine.SavePath(file);
    if (keep) {
        std::filesystem::path aside;
        std::error_code why;
        if (MoveAside(path, kAsideTag, aside, why)) {
            Report(g, "moved the unreadable " + PathText(path) + " aside as " + PathText(aside));
        } else if (why != std::errc::no_such_file_or_directory) {
            Report(g, std::string("the ") + what + " was not saved: " + PathText(path) +
                          " could not be read and cannot be moved aside (" + why.message() + ")");
            return false;
        }
        keep = false;
    }
    std::vector<uint8_t> bytes(size_t(count) * kPilotRecordBytes);
    for (int i = 0; i < count; ++i) EncodePilotRecord(records[i], bytes.data() + i * kPilotRecordBytes);
    std::string problem;
    if (WriteFileAtomic(path, bytes.data(), bytes.size(), &problem)) return true;
    Report(g, std::string("the ") + what + " was not saved: " + problem);
    return false;
}

}  // namespace

void EncodePilotRecord(const PilotRecord& r, uint8_t* out) {
    std::memcpy(out, r.Name.data(), 24);
    out[24] = uint8_t(r.Reserved);
    out[25] = uint8_t(r.Reserved >> 8);
    out[26] = uint8_t(r.TotalScore);
    out[27] = uint8_t(r.TotalScore >> 8);
    out[28] = r.Medals;
    std::memcpy(out + 29, r.Reserved2.data(), 3);
}

PilotRecord DecodePilotRecord(const uint8_t* in) {
    PilotRecord r;
    std::memcpy(r.Name.data(), in, 24);
    r.Reserved = uint16_t(in[24] | (in[25] << 8));
    r.TotalScore = uint16_t(in[26] | (in[27] << 8));
    r.Medals = in[28];
    std::memcpy(r.Reserved2.data(), in + 29, 3);
    return r;
}

std::array<char, 25> PilotNameText(const PilotRecord& r) {
    std::array<char, 25> text{};
    std::memcpy(text.data(), r.Name.data(), 24);
    return text;
}

// Only whole records are taken, and every slot above the count stays zero, so
// a damaged file cannot leave stray bytes in the slot the next pilot enlists in.
bool LoadRoster(Game& g) {
    Roster& ro = g.career.roster;
    ro.PilotCount = 0;
    ro.Pilots = {};
    std::vector<uint8_t> bytes;
    if (!LoadCareerFile(g, "pilots.lst", kRosterBytes, bytes, g.career.KeepRosterFile, "with no pilots"))
        return false;
    int count = int(bytes.size()) / kPilotRecordBytes;
    for (int i = 0; i < count; ++i) ro.Pilots[i] = DecodePilotRecord(bytes.data() + i * kPilotRecordBytes);
    ro.PilotCount = uint8_t(count);
    return true;
}

bool SaveRoster(Game& g) {
    Roster& ro = g.career.roster;
    int count = ro.PilotCount > kRosterSlots ? kRosterSlots : ro.PilotCount;
    return SaveRecords(g, "pilots.lst", ro.Pilots.data(), count, g.career.KeepRosterFile, "roster");
}

bool LoadHallOfFame(Game& g) {
    std::vector<uint8_t> bytes;
    const bool ok = LoadCareerFile(g, "scores.lst", kHallOfFameBytes, bytes, g.career.KeepHallOfFameFile,
                                   "with an empty hall of fame");
    uint8_t table[kHallOfFameBytes] = {};
    if (ok) std::memcpy(table, bytes.data(), bytes.size());
    for (int i = 0; i < kHallOfFameSlots; ++i)
        g.career.HallOfFame[i] = DecodePilotRecord(table + i * kPilotRecordBytes);
    return ok;
}

bool SaveHallOfFame(Game& g) {
    return SaveRecords(g, "scores.lst", g.career.HallOfFame.data(), kHallOfFameSlots, g.career.KeepHallOfFameFile,
                       "hall of fame");
}

PilotRecord& ActivePilot(Game& g) {
    uint16_t i = g.career.roster.ActivePilotIndex;
    return g.career.roster.Pilots[i < kRosterSlots ? i : 0];
}

void RemoveActivePilot(Game& g) {
    Roster& ro = g.career.roster;
    int n = ro.PilotCount;
    int i = ro.ActivePilotIndex;
    if (i >= n) return;  // no such pilot: nothing to remove
    for (int k = i; k + 1 < n; ++k) ro.Pilots[k] = ro.Pilots[k + 1];
    for (int k = n - 1; k < kRosterSlots; ++k) ro.Pilots[k] = PilotRecord{};
    ro.PilotCount = uint8_t(n - 1);
    if (ro.PilotCount >= 1 && ro.ActivePilotIndex > ro.PilotCount - 1) ro.ActivePilotIndex = ro.PilotCount - 1;
}

void UpdateHallOfFame(Game& g) {
    auto& hall = g.career.HallOfFame;
    const PilotRecord& pilot = ActivePilot(g);
    const int16_t s = g.career.roster.ActiveTotalScore;

    int place = -1;
    for (int k = 0; k < kHallOfFamePlaces; ++k) {
        if (int16_t(hall[k].TotalScore) <= s) {
            place = k;
            break;
        }
    }
    if (place >= 0) {
        const PilotRecord entry = pilot;
        if (!SameName(hall[place], entry)) {
            for (int k = kHallOfFamePlaces - 1; k > place; --k) hall[k] = hall[k - 1];
        }
        hall[place] = entry;
        // An older entry of the same pilot further down leaves the table; the
        // slots below it, up to the last carried slot, move up.
        for (int k = place + 1; k < kHallOfFamePlaces; ++k) {
            if (SameName(hall[k], entry)) {
                for (int m = k; m + 1 < kHallOfFameSlots; ++m) hall[m] = hall[m + 1];
                break;
            }
        }
    }
    SaveHallOfFame(g);
}

}  // namespace sky
