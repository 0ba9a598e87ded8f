#include "host/dos_clock.h"

#include <cstdio>

namespace sky {

TimeOfDay ClockTime(uint32_t startHundredths, uint64_t ticks) {
    uint64_t elapsed = (ticks % kTicksPerDay) * kHundredthsPerDay / kTicksPerDay;
    uint32_t h = static_cast<uint32_t>((startHundredths + elapsed) % kHundredthsPerDay);
    TimeOfDay t;
    t.hundredths = static_cast<uint8_t>(h % 100);
    h /= 100;
    t.second = static_cast<uint8_t>(h % 60);
    h /= 60;
    t.minute = static_cast<uint8_t>(h % 60);
    t.hour = static_cast<uint8_t>(h / 60);
    return t;
}

uint32_t ToHundredths(const TimeOfDay& t) { return ((t.hour * 60u + t.minute) * 60u + t.second) * 100u + t.hundredths; }

std::optional<TimeOfDay> ParseClock(std::string_view s) {
    // Exactly HH:MM:SS.hh, two digits per field.
    if (s.size() != 11 || s[2] != ':' || s[5] != ':' || s[8] != '.') return std::nullopt;
    int f[4];
    for (int i = 0; i < 4; ++i) {
        char a = s[i * 3], b = s[i * 3 + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
        f[i] = (a - '0') * 10 + (b - '0');
    }
    if (f[0] > 23 || f[1] > 59 || f[2] > 59) return std::nullopt;
    return TimeOfDay{static_cast<uint8_t>(f[0]), static_cast<uint8_t>(f[1]), static_cast<uint8_t>(f[2]),
                     static_cast<uint8_t>(f[3])};
}

std::string FormatClock(const TimeOfDay& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u:%02u:%02u.%02u", t.hour, t.minute, t.second, t.hundredths);
    return buf;
}

uint64_t TicksToMs(uint64_t ticks) { return ticks * 86400000ull / kTicksPerDay; }

uint64_t MsToTicks(uint64_t ms) { return (ms * kTicksPerDay + 86400000ull - 1) / 86400000ull; }

}  // namespace sky
