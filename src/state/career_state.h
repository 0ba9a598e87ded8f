// The career tables (roster, hall of fame), the active pilot and the orders.
#pragma once

#include <array>
#include <cstdint>

namespace sky {

// 32 bytes in memory and in both career files (little-endian fields).
struct PilotRecord {
    std::array<uint8_t, 24> Name{};
    uint16_t Reserved = 0;
    uint16_t TotalScore = 0;
    uint8_t Medals = 0;
    std::array<uint8_t, 3> Reserved2{};
};

struct Roster {
    std::array<PilotRecord, 8> Pilots{};
    uint8_t PilotCount = 0;
    uint16_t ActivePilotIndex = 0;
    uint8_t PilotSelected = 0;
    int16_t ActiveTotalScore = 0;
};

struct MissionOrders {
    uint16_t Opponent = 0;      // 1..6
    uint8_t MissionTypes = 0;   // bit set of the eight mission kinds
    uint8_t OrdersReceived = 0;
};

struct CareerState {
    Roster roster;
    std::array<PilotRecord, 8> HallOfFame{};
    MissionOrders orders;
    uint8_t AllTargetsDestroyed = 0;
    std::array<char, 32> NameBuffer{};  // the name being typed, zero-terminated
    uint8_t CeremonyVariant = 0;  // 0, 1, 2: every third medal ceremony has extras
    // A career file that exists but could not be read, nor moved aside: it is
    // never written over (see LoadRoster).
    bool KeepRosterFile = false, KeepHallOfFameFile = false;
};

}  // namespace sky
