// The DOS time of day: the BIOS counts 1,573,040 timer ticks a day (about
// 18.2 a second) and DOS turns the count into hours, minutes, seconds and
// hundredths, so the hundredths advance in steps of 5 or 6.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace sky {

constexpr uint32_t kTicksPerDay = 1573040;
constexpr uint32_t kHundredthsPerDay = 8640000;

// The time `ticks` clock ticks after a start given in hundredths since
// midnight (0 for a count since midnight, as DOS keeps it). Wraps at midnight.
TimeOfDay ClockTime(uint32_t startHundredths, uint64_t ticks);

uint32_t ToHundredths(const TimeOfDay& t);
// "HH:MM:SS.hh", each field in range; nothing otherwise.
std::optional<TimeOfDay> ParseClock(std::string_view text);
std::string FormatClock(const TimeOfDay& t);

// Milliseconds covered by a number of ticks (rounded down), and the fewest
// ticks that cover at least `ms` milliseconds.
uint64_t TicksToMs(uint64_t ticks);
uint64_t MsToTicks(uint64_t ms);

}  // namespace sky
