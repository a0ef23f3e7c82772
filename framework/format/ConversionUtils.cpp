/*
 * Turns amounts and durations into short display texts and rounds numbers to multiples. The
 * functions are independent and keep no state. The timers share one split of the seconds into
 * days, hours, minutes and seconds and differ in which parts they print.
 */
#include "framework/format/ConversionUtils.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdlib>

namespace tf {

namespace {

// Indexed by the power of 1000, so the limit of 6 in ToAA has to match the last entry here.
constexpr std::array<const char*, 7> kPredefinedSuffixes = {"", "K", "M", "B", "T", "aa", "ab"};

struct TimeParts {
    int days, hours, minutes, seconds;
};

// Each part is what remains below the next larger unit: 90061 gives 1 day, 1 hour, 1 minute and 1
// second.
TimeParts Split(int total) {
    return {total / 86400, (total / 3600) % 24, (total / 60) % 60, total % 60};
}

} // namespace

std::string ConversionUtils::ToAA(int64_t value, int maxFractionalDigits) {
    // Integer arithmetic throughout: exact powers of 1000 never fall a step short and the cut
    // fraction never picks up floating-point noise (1150 stays 1.15K).
    int exponent = 0;
    uint64_t divisor = 1;
    // Dividing the value instead of multiplying the divisor keeps the comparison from overflowing.
    // For 1000 the first test is 1 >= 1, so it becomes 1K; 999 gives 0 and stays as it is. Past
    // the last suffix the whole part just grows.
    while (value > 0 && static_cast<uint64_t>(value) / 1000 >= divisor && exponent < 6) {
        divisor *= 1000;
        exponent++;
    }
    std::string text = fmt::format("{}", value / static_cast<int64_t>(divisor));
    if (value > 0) {
        uint64_t rest = static_cast<uint64_t>(value) % divisor;
        std::string fraction;
        // Long division, one digit a turn: 1234 leaves 234 over 1000, then 2340 gives 2 and 3400
        // gives 3, for 1.23K.
        for (int i = 0; i < maxFractionalDigits; ++i) {
            rest *= 10; // rest < divisor <= 10^18, so this stays inside 64 bits
            fraction += static_cast<char>('0' + rest / divisor);
            rest %= divisor;
        }
        // Trailing zeros go, so 1500000 with two digits reads 1.5M and 2000 reads 2K without a
        // point.
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        if (!fraction.empty()) text += "." + fraction;
    }
    return text + kPredefinedSuffixes[static_cast<size_t>(exponent)];
}

std::string ConversionUtils::ToTimer(int seconds) {
    TimeParts t = Split(seconds);
    return fmt::format("{:02d}:{:02d}:{:02d}", t.days * 24 + t.hours, t.minutes, t.seconds);
}

std::string ConversionUtils::ToDynamicTimer(int seconds) {
    TimeParts t = Split(seconds);
    // Only the two largest units are shown: 90061 gives "1d 01h", 3725 gives "01h 02m" and 125
    // gives "02m 05s".
    if (t.days > 0) return fmt::format("{}d {:02d}h", t.days, t.hours);
    if (t.hours <= 0) return fmt::format("{:02d}m {:02d}s", t.minutes, t.seconds);
    return fmt::format("{:02d}h {:02d}m", t.hours, t.minutes);
}

std::string ConversionUtils::ToShortTimer(int seconds) {
    TimeParts t = Split(seconds);
    return fmt::format("{:02d}:{:02d}", t.minutes, t.seconds);
}

std::string ConversionUtils::ToSecondsTimer(float seconds, const std::string& format) {
    std::string text;
    if (!format.empty() && (format[0] == 'F' || format[0] == 'f' || format[0] == 'N' || format[0] == 'n')) {
        // The number after the letter is the count of decimals, two when it is left out.
        int digits = format.size() > 1 ? std::atoi(format.c_str() + 1) : 2;
        text = fmt::format("{:.{}f}", seconds, digits);
    } else {
        // Custom pattern: '0' digits are always shown, '#' digits only when they matter.
        auto point = format.find('.');
        std::string fraction = point == std::string::npos ? "" : format.substr(point + 1);
        int fixed = 0;
        for (char c : fraction)
            fixed += c == '0';
        text = fmt::format("{:.{}f}", seconds, static_cast<int>(fraction.size()));
        // Only as many zeros may be cut as there are '#' places. With "0.##", 2.5 prints as 2.50
        // and becomes 2.5, while 3 prints as 3.00 and loses its point as well.
        int optional = static_cast<int>(fraction.size()) - fixed;
        for (; optional > 0 && text.back() == '0'; --optional)
            text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text + "s";
}

float ConversionUtils::MRound(float number, float multiple) {
    if (number <= 0 || multiple <= 0) return number;
    float r = std::fmod(number, multiple);
    // For a multiple of 5, 7 leaves 2, below 2.5, and goes down to 5; 8 leaves 3 and goes up to
    // 10.
    return r >= multiple / 2 ? number + multiple - r : number - r;
}

int ConversionUtils::MRound(int number, int multiple) {
    // Goes through the float version, and a float holds whole numbers exactly up to 16777216.
    return static_cast<int>(MRound(static_cast<float>(number), static_cast<float>(multiple)));
}

} // namespace tf
