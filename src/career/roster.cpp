// The roster (pilots.lst) and the hall of fame (scores.lst): loading, atomic
// saving, removing the active pilot and entering a career into the ranking.
#include <cstring>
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

bool SaveRecords(Game& g, const char* file, const PilotRecord* records, int count) {
    std::vector<uint8_t> bytes(size_t(count) * kPilotRecordBytes);
    for (int i = 0; i < count; ++i) EncodePilotRecord(records[i], bytes.data() + i * kPilotRecordBytes);
    return WriteFileAtomic(g.machine.SavePath(file), bytes.data(), bytes.size());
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
    if (!ReadFileBytes(g.machine.SavePath("pilots.lst"), bytes, kRosterBytes)) return false;
    int count = int(bytes.size()) / kPilotRecordBytes;
    for (int i = 0; i < count; ++i) ro.Pilots[i] = DecodePilotRecord(bytes.data() + i * kPilotRecordBytes);
    ro.PilotCount = uint8_t(count);
    return true;
}

bool SaveRoster(Game& g) {
    Roster& ro = g.career.roster;
    int count = ro.PilotCount > kRosterSlots ? kRosterSlots : ro.PilotCount;
    return SaveRecords(g, "pilots.lst", ro.Pilots.data(), count);
}

bool LoadHallOfFame(Game& g) {
    std::vector<uint8_t> bytes;
    bool ok = ReadFileBytes(g.machine.SavePath("scores.lst"), bytes, kHallOfFameBytes);
    uint8_t table[kHallOfFameBytes] = {};
    if (ok) std::memcpy(table, bytes.data(), bytes.size());
    for (int i = 0; i < kHallOfFameSlots; ++i)
        g.career.HallOfFame[i] = DecodePilotRecord(table + i * kPilotRecordBytes);
    return ok;
}

bool SaveHallOfFame(Game& g) {
    return SaveRecords(g, "scores.lst", g.career.HallOfFame.data(), kHallOfFameSlots);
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
