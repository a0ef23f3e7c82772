#pragma once

#include <cstdint>
#include <string>

namespace tf {

// Short texts for amounts and timers. Amounts use a fixed decimal point, whatever the device's culture.
class ConversionUtils {
public:
    // 1234 -> "1.23K", 1500000 -> "1.5M"; the fraction is cut, never rounded; negatives are not abbreviated.
    static std::string ToAA(int64_t value, int maxFractionalDigits);
    // "HH:MM:SS" where HH counts whole days as 24 hours.
    static std::string ToTimer(int seconds);
    // "1d 01h", "01h 02m" or "02m 05s", by the largest unit present.
    static std::string ToDynamicTimer(int seconds);
    // "MM:SS" of the minutes within the hour.
    static std::string ToShortTimer(int seconds);
    // The seconds in a number format ("0.0", "0.##", "F1", "N0") followed by "s".
    static std::string ToSecondsTimer(float seconds, const std::string& formatSpecifier);
    // Rounds to the nearest multiple, halves up; numbers or multiples <= 0 come back unchanged.
    static float MRound(float number, float multiple);
    static int MRound(int number, int multiple);
};

} // namespace tf
