/*
 * Converts a moment with its UTC offset to and from ISO 8601 text and to a tick count. Parse walks
 * the text with one shared position that Digits and Char advance only on success, then checks
 * ranges and turns local time into UTC. ToString and Ticks add the offset back, and the JSON
 * functions go through the text form.
 */
#include "framework/save/DateTime.h"

#include "engine/core/Clock.h"

#include <charconv>
#include <cstdlib>
#include <fmt/core.h>

namespace tf {

namespace {

using namespace std::chrono;
using TickDuration = duration<int64_t, std::ratio<1, 10'000'000>>;

// Falls before 1970, so its distance from the clock's epoch is negative and subtracting it in
// Ticks adds the missing years.
constexpr sys_days TickZero = sys_days{year{1} / January / 1};

// Reads exactly `digits` decimal digits at `at`.
bool Digits(std::string_view text, size_t& at, size_t digits, int& out) {
    // The position never passes the end of the text, so this unsigned subtraction cannot wrap.
    if (text.size() - at < digits) return false;
    auto first = text.data() + at, last = first + digits;
    // Needed because from_chars would accept a minus sign, letting "-1" pass as a two-digit field.
    for (auto p = first; p != last; ++p)
        if (*p < '0' || *p > '9') return false;
    std::from_chars(first, last, out);
    at += digits;
    return true;
}

bool Char(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

} // namespace

DateTime DateTime::Now() {
    return DateTime{engine::Clock::Now(), engine::Clock::LocalOffset()};
}

std::string DateTime::ToString() const {
    auto local = floor<TickDuration>(utc + offset);
    // Rounding down rather than towards zero keeps the time of day positive for moments before
    // 1970.
    auto day = floor<days>(local);
    year_month_day date{day};
    hh_mm_ss time{local - day};
    // The sign is printed apart from the absolute value: -90 minutes gives "-01:30", and -30 gives
    // "-00:30" although its hour part is zero.
    int off = static_cast<int>(offset.count());
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", int(date.year()),
                       unsigned(date.month()), unsigned(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(), time.subseconds().count(),
                       off < 0 ? '-' : '+', std::abs(off) / 60, std::abs(off) % 60);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    size_t at = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!(Digits(text, at, 4, y) && Char(text, at, '-') && Digits(text, at, 2, mo) && Char(text, at, '-') &&
          Digits(text, at, 2, d) && Char(text, at, 'T') && Digits(text, at, 2, h) && Char(text, at, ':') &&
          Digits(text, at, 2, mi) && Char(text, at, ':') && Digits(text, at, 2, s)))
        return std::nullopt;
    year_month_day date{year{y}, month(unsigned(mo)), day(unsigned(d))};
    // The ok check refuses days the month lacks, such as 30 February.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;

    nanoseconds fraction{0};
    if (Char(text, at, '.')) {
        size_t digits = 0;
        // The first digit is worth 100,000,000 ns and each next one a tenth of that, so ".5" adds
        // 500,000,000 ns. After nine digits the scale is zero, and longer fractions are refused
        // below.
        int64_t scale = 100'000'000;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits, scale /= 10)
            fraction += nanoseconds{(text[at] - '0') * scale};
        if (digits == 0 || digits > 9) return std::nullopt;
    }

    minutes offset{0};
    // A 'Z' leaves the offset at zero; without it a signed hh:mm offset is required.
    if (!Char(text, at, 'Z')) {
        if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
        int sign = text[at++] == '-' ? -1 : 1;
        int oh = 0, om = 0;
        if (!(Digits(text, at, 2, oh) && Char(text, at, ':') && Digits(text, at, 2, om)) || oh > 14 ||
            om > 59)
            return std::nullopt;
        offset = minutes{sign * (oh * 60 + om)};
    }
    // Text left over after the offset refuses the whole value.
    if (at != text.size()) return std::nullopt;

    // The clock's nanoseconds reach only some 292 years from 1970; count in ticks until in range.
    auto utc = floor<TickDuration>(sys_days{date}.time_since_epoch() + hours{h} + minutes{mi} + seconds{s} -
                                   offset) +
               floor<TickDuration>(fraction);
    // Checked while still in ticks, because the cast to the clock's finer unit could overflow. By
    // now the offset is subtracted: 14:05+01:00 is held as 13:05 UTC.
    if (abs(utc) > floor<TickDuration>(system_clock::duration::max())) return std::nullopt;
    return DateTime{system_clock::time_point{duration_cast<system_clock::duration>(utc)}, offset};
}

int64_t DateTime::Ticks() const {
    // Local midnight on 1970-01-01 is 719,162 days of 864,000,000,000 ticks, which gives
    // 621,355,968,000,000,000.
    return (floor<TickDuration>((utc + offset).time_since_epoch()) - TickZero.time_since_epoch()).count();
}

void to_json(nlohmann::json& j, const DateTime& d) {
    j = d.ToString();
}

void from_json(const nlohmann::json& j, DateTime& d) {
    auto parsed = DateTime::Parse(j.get<std::string>());
    // Thrown as a JSON exception so that FromJson catches it and reports the value as unreadable.
    if (!parsed)
        throw nlohmann::json::other_error::create(501, "not an ISO 8601 date-time: " + j.get<std::string>(),
                                                  &j);
    d = *parsed;
}

} // namespace tf
