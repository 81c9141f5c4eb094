/*
 * Converts between tick counts, calendar fields and two stored forms, a fixed-width text and a
 * 64-bit integer. A DateTime holds wall-clock ticks counted from 0001-01-01 together with its
 * offset from UTC in minutes. DaysFromCivil and CivilFromTicks are inverses, and the calendar work
 * rests on them. LocalClock turns UTC ticks into local time, using replaceable rules for the
 * present moment and the offset, or the system's when none is set. The binary form depends on that
 * offset rule when read back; the text carries its own offset.
 */
#include "profile/DateTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace game {
namespace {

// Row 1 is for leap years. The thirteenth entry is the length of the year, so December needs no
// special case when two neighbours are subtracted.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};
constexpr int64_t kDaysPer400Years = 146'097;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Days since 0001-01-01 for a valid date.
int64_t DaysFromCivil(int year, int month, int day) {
    // Counts the completed years, then their leap days. For 2024-03-01 y is 2023: 738395 + 505 -
    // 20 + 5 = 738885, plus 60 days before March in a leap year and 0 for day 1, gives 738945.
    int64_t y = year - 1;
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    return days + kDaysBeforeMonth[DateTime::IsLeapYear(year) ? 1 : 0][month - 1] + day - 1;
}

struct Civil {
    int year;
    int month;
    int day;
    int dayOfYear;
};

Civil CivilFromTicks(int64_t ticks) {
    // Splits the days into blocks of 400, 100, 4 and 1 years. Day 738945 gives 5, 0, 5 and 3 with
    // 60 left over, so the year is 2000 + 20 + 3 + 1 = 2024 and the day of the year is 61, which
    // is 1 March.
    int64_t n = ticks / DateTime::kTicksPerDay;  // days since 0001-01-01, ticks are never negative here
    int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int64_t y100 = n / 36'524;
    // Day 146096 is 31 December 400, yet it divides by 36524 exactly 4 times. Without the cap it
    // would come out as 1 January 401.
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * 36'524;
    int64_t y4 = n / 1'461;
    n -= y4 * 1'461;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * 365;
    int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    int dayOfYear = static_cast<int>(n) + 1;
    const int* before = kDaysBeforeMonth[DateTime::IsLeapYear(year) ? 1 : 0];
    // before[month] is the number of days up to the end of that month, so the loop stops at the
    // first month that reaches dayOfYear.
    int month = 1;
    while (month < 12 && before[month] < dayOfYear) ++month;
    return {year, month, dayOfYear - before[month - 1], dayOfYear};
}

LocalClock::NowRule& NowRuleSlot() {
    // Being local to the function, the rule is constructed on first use, so other static
    // initialisers may set it. An empty rule means the system clock.
    static LocalClock::NowRule rule;
    return rule;
}
LocalClock::OffsetRule& OffsetRuleSlot() {
    static LocalClock::OffsetRule rule;
    return rule;
}

int SystemOffsetMinutes(int64_t utcTicks) {
    int64_t since = utcTicks - kUnixEpochTicks;
    int64_t seconds = since / DateTime::kTicksPerSecond;
    // Half a second before 1970 divides to 0 with a negative remainder, and becomes second -1.
    if (since % DateTime::kTicksPerSecond < 0) --seconds;  // floor, for times before 1970
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // When the system can't convert this moment, today's offset stands in for it, and UTC if that
    // fails too.
    if (!localtime_r(&t, &tm)) {
        std::time_t now = std::time(nullptr);
        if (!localtime_r(&now, &tm)) return 0;
    }
    // tm_gmtoff is in seconds east of UTC and includes summer time: 19800 becomes 330 minutes.
    return static_cast<int>(tm.tm_gmtoff / 60);
}

int64_t SystemNowUtcTicks() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    auto hundredNs =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since);
    return kUnixEpochTicks + hundredNs.count();
}

// The caller must make sure that s reaches at + count. Signs and spaces are refused, and after a
// failure out holds only the digits read so far.
bool Digits(std::string_view s, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    // month must be 1 to 12, as it indexes the table directly.
    const int* before = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    return before[month] - before[month - 1];
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int fraction, int offsetMinutes) {
    // The month has to be checked before DaysInMonth uses it on the next line.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (fraction < 0 || fraction >= kTicksPerSecond) return std::nullopt;
    if (offsetMinutes < -kMaxOffsetMinutes || offsetMinutes > kMaxOffsetMinutes) return std::nullopt;
    DateTime d;
    // The parts are taken as wall-clock time. The offset is stored beside them and not subtracted.
    d.ticks = DaysFromCivil(year, month, day) * kTicksPerDay +
              ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * kTicksPerSecond + fraction;
    d.offsetMinutes = offsetMinutes;
    return d;
}

int DateTime::Year() const {
    return CivilFromTicks(ticks).year;
}
int DateTime::Month() const {
    return CivilFromTicks(ticks).month;
}
int DateTime::Day() const {
    return CivilFromTicks(ticks).day;
}
int DateTime::DayOfYear() const {
    return CivilFromTicks(ticks).dayOfYear;
}
int DateTime::Hour() const {
    // At 13:45 the remainder within the day is 49500 seconds' worth of ticks, and dividing by an
    // hour gives 13.
    return static_cast<int>(ticks % kTicksPerDay / (3600 * kTicksPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>(ticks % (3600 * kTicksPerSecond) / kTicksPerMinute);
}
int DateTime::Second() const {
    return static_cast<int>(ticks % kTicksPerMinute / kTicksPerSecond);
}
int DateTime::Fraction() const {
    return static_cast<int>(ticks % kTicksPerSecond);
}

// ---- local clock ----

DateTime LocalClock::Now() {
    auto& rule = NowRuleSlot();
    return FromUtcTicks(rule ? rule() : SystemNowUtcTicks());
}

DateTime LocalClock::FromUtcTicks(int64_t utcTicks) {
    // The offset is looked up for the moment being converted, not for now, so summer and winter
    // dates each get their own.
    int offset = OffsetMinutesAt(utcTicks);
    return DateTime{utcTicks + offset * DateTime::kTicksPerMinute, offset};
}

int LocalClock::OffsetMinutesAt(int64_t utcTicks) {
    auto& rule = OffsetRuleSlot();
    return rule ? rule(utcTicks) : SystemOffsetMinutes(utcTicks);
}

void LocalClock::SetNowRule(NowRule rule) {
    NowRuleSlot() = std::move(rule);
}
const LocalClock::NowRule& LocalClock::CurrentNowRule() {
    return NowRuleSlot();
}
void LocalClock::SetOffsetRule(OffsetRule rule) {
    OffsetRuleSlot() = std::move(rule);
}

// ---- round-trip text ----

std::string RoundTripDate::Format(const DateTime& local) {
    Civil c = CivilFromTicks(local.ticks);
    int offset = local.offsetMinutes;
    char sign = offset < 0 ? '-' : '+';
    // The sign is already kept, so the division works on a positive number: -330 prints as -05:30.
    if (offset < 0) offset = -offset;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", c.year, c.month, c.day,
                  local.Hour(), local.Minute(), local.Second(), local.Fraction(), sign, offset / 60,
                  offset % 60);
    return buf;
}

std::optional<DateTime> RoundTripDate::Parse(std::string_view s) {
    // 0123456789012345678901234567890123
    // yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm
    if (s.size() != 33) return std::nullopt;
    // The length check above makes these fixed positions valid to read.
    if (s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' || s[19] != '.' ||
        (s[27] != '+' && s[27] != '-') || s[30] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second, fraction, offH, offM;
    if (!Digits(s, 0, 4, year) || !Digits(s, 5, 2, month) || !Digits(s, 8, 2, day) ||
        !Digits(s, 11, 2, hour) || !Digits(s, 14, 2, minute) || !Digits(s, 17, 2, second) ||
        !Digits(s, 20, 7, fraction) || !Digits(s, 28, 2, offH) || !Digits(s, 31, 2, offM))
        return std::nullopt;
    // Refused here because the sum below would hide it: +01:75 would turn into a plausible 135
    // minutes.
    if (offM > 59) return std::nullopt;
    int offset = (offH * 60 + offM) * (s[27] == '-' ? -1 : 1);
    return DateTime::FromParts(year, month, day, hour, minute, second, fraction, offset);
}

// ---- binary date ----

int64_t BinaryDate::ToBinary(const DateTime& local) {
    // Only the UTC moment is stored. The offset is dropped, and FromBinary asks LocalClock for it
    // again, so the wall-clock time may differ if the zone rules have changed.
    int64_t utc = local.UtcTicks();
    // A UTC time before year 1 (a local time just after it, east of Greenwich) wraps into the
    // top of the tick field; FromBinary undoes it.
    uint64_t field =
        utc < 0 ? static_cast<uint64_t>(utc + static_cast<int64_t>(kUtcMark)) : static_cast<uint64_t>(utc);
    return static_cast<int64_t>((field & kTicksMask) | kLocalMark);
}

std::optional<DateTime> BinaryDate::FromBinary(int64_t binary) {
    uint64_t bits = static_cast<uint64_t>(binary);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    DateTime local;
    if (bits & kLocalMark) {
        // A value less than a day below kUtcMark is a wrapped negative: -5 was stored as kUtcMark
        // - 5 and comes back as -5.
        if (ticks > static_cast<int64_t>(kUtcMark) - DateTime::kTicksPerDay)
            ticks -= static_cast<int64_t>(kUtcMark);
        local = LocalClock::FromUtcTicks(ticks);
    } else if (bits & kUtcMark) {
        local = LocalClock::FromUtcTicks(ticks);
    } else {
        // No kind mark: already a wall-clock time.
        local = DateTime{ticks, LocalClock::OffsetMinutesAt(ticks)};
    }
    // Checked after the offset is applied, since that can push a time over either end.
    // CivilFromTicks relies on ticks not being negative.
    if (local.ticks < 0 || local.ticks > DateTime::kMaxTicks) return std::nullopt;
    return local;
}

std::optional<DateTime> BinaryDate::Parse(std::string_view text) {
    int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be one number: "12x", a leading space or plus sign, and a value too
    // large for 64 bits are all refused.
    if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
    return FromBinary(value);
}

}  // namespace game
