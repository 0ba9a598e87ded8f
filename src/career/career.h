// The roster and the hall of fame, the pilot menus, the headquarters and the
// display of a pilot's medals.
#pragma once

#include <array>
#include <cstdint>

#include "input/input.h"
#include "state/game.h"

namespace sky {

// ---- roster and score files ----
constexpr int kPilotRecordBytes = 32;
constexpr int kRosterSlots = 8;
constexpr int kHallOfFameSlots = 8;
constexpr int kHallOfFamePlaces = 6;  // slots 0..5 are the ranking

// The 32-byte file layout of a record, field by field, little-endian.
void EncodePilotRecord(const PilotRecord& r, uint8_t* out);
PilotRecord DecodePilotRecord(const uint8_t* in);
// The Name field as a zero-terminated text (a 24-character name has no NUL
// inside the field).
std::array<char, 25> PilotNameText(const PilotRecord& r);

bool LoadRoster(Game& g);
bool SaveRoster(Game& g);
bool LoadHallOfFame(Game& g);
bool SaveHallOfFame(Game& g);
PilotRecord& ActivePilot(Game& g);
void RemoveActivePilot(Game& g);
void UpdateHallOfFame(Game& g);

// ---- pilot menus ----
void PilotMenu(Game& g);
void SelectPilot(Game& g);
void EnlistPilot(Game& g);
void ShowHallOfFame(Game& g);
void ShowPilotRecords(Game& g);
void EnterPilotName(Game& g);
void DrawField(Game& g, int16_t x, int16_t y, int16_t w, int16_t h);
// An unsigned value as exactly five characters, right-aligned, padded on the
// left with `pad`, zero-terminated.
std::array<char, 6> FormatNumber5(uint16_t value, char pad);

// ---- headquarters ----
void ReceiveMissionOrders(Game& g);
void IssueOrders(Game& g);

struct Opponent {
    const char* name;
    MenuHotspot zone;
    const char* pictureFile;
};
// Indexed by MissionOrders::Opponent - 1.
extern const std::array<Opponent, 6> kOpponents;
extern const std::array<const char*, 8> kMissionTypeNames;

// ---- medals ----
struct Medal {
    const char* name1;
    const char* name2;
    const char* citation1;
    const char* citation2;
};
// Index = bit of PilotRecord::Medals = image number in "medals.dta".
extern const std::array<Medal, 6> kMedalTable;

// Lays out the medals of the set on the records page (drawn, not yet
// presented) and waits for keys.
void ShowMedals(Game& g, uint8_t medals);

}  // namespace sky
