#pragma once
// Local dates as the save keeps them. A DateTime is a local wall-clock time in ticks of 100 ns since
// 0001-01-01 00:00:00 (proleptic Gregorian) together with the UTC offset in force at that time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    /// 9999-12-31 23:59:59.9999999
    static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;
    /// Offsets beyond 14 hours exist nowhere and are refused.
    static constexpr int kMaxOffsetMinutes = 14 * 60;

    int64_t ticks = 0;
    int offsetMinutes = 0;

    /// Null for a date that does not exist (month 13, 30 February, year 0, offset beyond 14 h ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int fraction = 0, int offsetMinutes = 0);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int Year() const;
    int Month() const;
    int Day() const;
    /// 1 on 1 January, up to 366 on 31 December of a leap year.
    int DayOfYear() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    /// The seven fractional digits: ticks within the second.
    int Fraction() const;
    /// The same instant in UTC ticks (may fall outside the local range near year 1 or 9999).
    int64_t UtcTicks() const { return ticks - offsetMinutes * kTicksPerMinute; }

    bool operator==(const DateTime&) const = default;
};

/// The local clock and time zone. Both can be replaced (tests fix a zone and a moment); an empty
/// rule restores the system's.
class LocalClock {
public:
    using NowRule = std::function<int64_t()>;                 // current UTC ticks
    using OffsetRule = std::function<int(int64_t utcTicks)>;  // local offset in minutes at that instant

    static DateTime Now();
    static DateTime FromUtcTicks(int64_t utcTicks);
    static int OffsetMinutesAt(int64_t utcTicks);
    static void SetNowRule(NowRule rule);
    /// The rule in force; empty when the system clock is read.
    static const NowRule& CurrentNowRule();
    static void SetOffsetRule(OffsetRule rule);
};

/// "yyyy-MM-ddTHH:mm:ss.fffffff±hh:mm": written from a local time and read back exactly, offset kept.
class RoundTripDate {
public:
    static std::string Format(const DateTime& local);
    /// Null unless the text is exactly in that form and names a real date.
    static std::optional<DateTime> Parse(std::string_view text);
};

/// The 64-bit binary date: the local time converted to UTC ticks with the top bit marking a local
/// time, so the decimal text is negative. Reading converts back to the local time of the time zone.
class BinaryDate {
public:
    static constexpr uint64_t kLocalMark = 0x8000'0000'0000'0000ULL;
    static constexpr uint64_t kUtcMark = 0x4000'0000'0000'0000ULL;
    static constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;

    static int64_t ToBinary(const DateTime& local);
    /// Null when the value names no time within 0001..9999.
    static std::optional<DateTime> FromBinary(int64_t binary);
    static std::string Format(const DateTime& local) { return std::to_string(ToBinary(local)); }
    /// Null unless the whole text is one decimal integer that FromBinary accepts.
    static std::optional<DateTime> Parse(std::string_view text);
};

}  // namespace game
