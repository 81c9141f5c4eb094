/*
 * Checks calendar arithmetic, the two stored text forms of a date, and the saved dates that use
 * them. The round-trip text carries its own offset, while the binary number keeps just the instant
 * and regains an offset from the LocalClock rule in force when it is read. That rule and the now
 * rule are shared state, so a test that depends on a zone sets the rule before it parses or asks
 * for the time. Tables of edge values drive most of the checks, usually by formatting, parsing
 * back and comparing.
 */
#include <gtest/gtest.h>

#include <string>

#include "profile/DateTime.h"
#include "profile/ProfileDates.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using game::BinaryDate;
using game::DateTime;
using game::LocalClock;
using game::RoundTripDate;

// The fraction f counts 100 ns ticks, so it has seven decimal digits, and offset is in minutes, so
// -330 means -05:30. Invalid parts record a non-fatal failure and give a default DateTime, which
// lets the test go on without dereferencing an empty optional.
DateTime Make(int y, int mo, int d, int h, int mi, int s, int f, int offset) {
    auto date = DateTime::FromParts(y, mo, d, h, mi, s, f, offset);
    EXPECT_TRUE(date.has_value()) << y << "-" << mo << "-" << d;
    return date.value_or(DateTime{});
}

// Fixed zone: every instant has the same offset.
void FixedZone(int offsetMinutes) {
    // Captured by value because the rule is called after this function has returned.
    LocalClock::SetOffsetRule([offsetMinutes](int64_t) { return offsetMinutes; });
}

class Dates : public mctest::ProfileTest {};

TEST_F(Dates, RoundTripTextIsExactBothWays) {
    struct Case {
        DateTime date;
        const char* text;
    };
    // The rows at years 1 and 9999 are valid local times whose UTC instants fall outside years 1
    // to 9999: one tick after midnight at +14:00 is almost 14 hours before year 1. Text and parser
    // must therefore work on the local fields and the offset, without requiring a UTC date in
    // range.
    const Case cases[] = {
        {Make(2024, 2, 29, 23, 59, 59, 9'999'999, -330), "2024-02-29T23:59:59.9999999-05:30"},
        {Make(2023, 12, 31, 23, 59, 59, 9'999'999, -480), "2023-12-31T23:59:59.9999999-08:00"},
        {Make(2024, 1, 1, 0, 0, 0, 0, 60), "2024-01-01T00:00:00.0000000+01:00"},
        {Make(2025, 6, 15, 12, 30, 5, 1'234'567, 0), "2025-06-15T12:30:05.1234567+00:00"},
        {Make(1, 1, 1, 0, 0, 0, 1, 840), "0001-01-01T00:00:00.0000001+14:00"},
        {Make(9999, 12, 31, 23, 59, 59, 9'999'999, -720), "9999-12-31T23:59:59.9999999-12:00"},
        {Make(2000, 3, 1, 0, 0, 0, 0, 345), "2000-03-01T00:00:00.0000000+05:45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundTripDate::Format(c.date), c.text);
        auto parsed = RoundTripDate::Parse(c.text);
        // ASSERT rather than EXPECT, because the next lines dereference the result.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.date) << c.text << ": value and offset kept";
        EXPECT_EQ(RoundTripDate::Format(*parsed), c.text);
    }
}

TEST_F(Dates, RoundTripTextRefusesEveryOtherForm) {
    // The layout is fixed in width and separators, and the fields must also form a real date. The
    // last entry has the right width but a sign in the year, which a general number parser would
    // let through.
    const char* bad[] = {
        "",
        "not a date",
        "2024-02-29T23:59:59.999999-05:30",    // six fractional digits
        "2024-02-29T23:59:59.9999999",         // no offset
        "2024-02-29T23:59:59.9999999Z",        // zone letter
        "2024-02-29 23:59:59.9999999-05:30",   // space for T
        "2023-02-29T12:00:00.0000000+00:00",   // no 29 February in 2023
        "2024-13-01T12:00:00.0000000+00:00",   // month 13
        "2024-04-31T12:00:00.0000000+00:00",   // 31 April
        "2024-01-01T24:00:00.0000000+00:00",   // hour 24
        "2024-01-01T12:60:00.0000000+00:00",   // minute 60
        "2024-01-01T12:00:00.0000000+15:00",   // no such offset
        "2024-01-01T12:00:00.0000000+01:75",   // offset minutes 75
        "0000-01-01T12:00:00.0000000+00:00",   // year 0
        "2024-01-01T12:00:00.00000a0+00:00",   // letter among the digits
        " 2024-01-01T12:00:00.0000000+00:00",  // leading space
        "2024-01-01T12:00:00.0000000+00:00 ",  // trailing space
        "+024-01-01T12:00:00.0000000+00:00",
    };
    for (const char* text : bad) EXPECT_FALSE(RoundTripDate::Parse(text)) << "'" << text << "'";
}

TEST_F(Dates, BinaryDateIsTheLocalMarkedUtcTickCount) {
    // 2000-01-01 00:00 UTC is 630822816000000000 ticks after 0001-01-01.
    const int64_t expected = static_cast<int64_t>(630'822'816'000'000'000ULL | BinaryDate::kLocalMark);
    EXPECT_EQ(BinaryDate::ToBinary(Make(2000, 1, 1, 0, 0, 0, 0, 0)), expected);
    // 02:00 at +120 minutes and 19:00 the day before at -300 are both midnight UTC, so the number
    // cannot tell which offset it was written with.
    EXPECT_EQ(BinaryDate::ToBinary(Make(2000, 1, 1, 2, 0, 0, 0, 120)), expected) << "same instant";
    EXPECT_EQ(BinaryDate::ToBinary(Make(1999, 12, 31, 19, 0, 0, 0, -300)), expected) << "same instant";
    // The mark sets the top bit, which as a signed number subtracts 2^63: 630822816000000000 -
    // 9223372036854775808 = -8592549220854775808.
    EXPECT_EQ(BinaryDate::Format(Make(2000, 1, 1, 0, 0, 0, 0, 0)), "-8592549220854775808");
    EXPECT_LT(BinaryDate::ToBinary(Make(2024, 7, 1, 9, 0, 0, 0, 0)), 0)
        << "the local mark makes the text negative";
}

TEST_F(Dates, BinaryDateRoundTripsExactlyInTheSameZone) {
    struct Case {
        int offset;
        DateTime local;
        int dayOfYear;
    };
    // Local and UTC dates differ in several rows, so year and day of year show whether the local
    // side came back. At -720 minutes, 11:00 on the last day of 9999 is 23:00 UTC, still in range.
    // At +840 minutes, 06:00 on the first day of year 1 is eight hours before tick 0, so the tick
    // count goes negative and has to be recovered on reading.
    const Case cases[] = {
        {-480, Make(2023, 12, 31, 23, 59, 59, 9'999'999, -480), 365},  // next day in UTC
        {-300, Make(2024, 12, 31, 23, 30, 0, 0, -300), 366},           // leap year's last day
        {330, Make(2024, 1, 1, 0, 0, 0, 1, 330), 1},                   // previous day in UTC
        {0, Make(2024, 3, 1, 0, 0, 0, 0, 0), 61},
        {-720, Make(9999, 12, 31, 11, 0, 0, 0, -720), 365},  // UTC at the very end of the range
        {840, Make(1, 1, 1, 6, 0, 0, 0, 840), 1},            // UTC before year 1: wraps and back
    };
    for (const Case& c : cases) {
        // Must come before Parse: the number holds no offset, so the reader takes it from this
        // rule.
        FixedZone(c.offset);
        std::string text = BinaryDate::Format(c.local);
        auto back = BinaryDate::Parse(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, c.local) << RoundTripDate::Format(c.local);
        EXPECT_EQ(back->Year(), c.local.Year());
        EXPECT_EQ(back->DayOfYear(), c.dayOfYear) << RoundTripDate::Format(c.local);
    }
}

TEST_F(Dates, BinaryDateReadsBackInTheZoneOfTheReadingInstant) {
    // Summer time: UTC-4 from 1 April to 1 October 2024 (UTC), otherwise UTC-5.
    const int64_t summerStart = Make(2024, 4, 1, 0, 0, 0, 0, 0).ticks;
    const int64_t summerEnd = Make(2024, 10, 1, 0, 0, 0, 0, 0).ticks;
    // The rule receives UTC ticks, which is why both limits are built with offset 0. The start is
    // inclusive and the end exclusive.
    LocalClock::SetOffsetRule(
        [=](int64_t utc) { return utc >= summerStart && utc < summerEnd ? -240 : -300; });
    // The third date is the edge: 20:00 on 31 March at -240 is 00:00 UTC on 1 April, exactly
    // summerStart, so it already reads back with -240.
    for (DateTime local : {Make(2024, 6, 10, 23, 45, 0, 0, -240), Make(2024, 1, 10, 23, 45, 0, 0, -300),
                           Make(2024, 3, 31, 20, 0, 0, 0, -240)}) {
        auto back = BinaryDate::FromBinary(BinaryDate::ToBinary(local));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->UtcTicks(), local.UtcTicks()) << "the instant is kept";
        EXPECT_EQ(*back, LocalClock::FromUtcTicks(local.UtcTicks()));
    }
    DateTime summer = Make(2024, 6, 10, 23, 45, 0, 0, -240);
    EXPECT_EQ(*BinaryDate::FromBinary(BinaryDate::ToBinary(summer)), summer);
}

TEST_F(Dates, BinaryDateRefusesTextThatIsNotOneNumberOfTheRange) {
    FixedZone(0);
    // The whole text must be one plain decimal number, with no spaces, plus sign, exponent or hex
    // prefix. The entry ending in x is the value accepted below plus one character, so a parser
    // that stops at the first non-digit would fail here.
    const char* bad[] = {"",
                         "abc",
                         "12 ",
                         " 12",
                         "-8592549220854775808x",
                         "1e9",
                         "+5",
                         "0x10",
                         "99999999999999999999",  // beyond 64 bits
                         "-1",                    // one tick before year 1
                         "4611686018427387903"};  // kind bits clear, too late
    for (const char* text : bad) EXPECT_FALSE(BinaryDate::Parse(text)) << "'" << text << "'";
    EXPECT_TRUE(BinaryDate::Parse("-8592549220854775808"));
}

TEST_F(Dates, StoredDatesReadAsAbsentWhenDamaged) {
    FixedZone(-180);
    EXPECT_FALSE(game::ProfileDates::ReadSaveDate());
    EXPECT_FALSE(game::ProfileDates::ReadTimeToGift());
    DateTime when = Make(2024, 5, 20, 23, 59, 0, 4'200'000, -180);
    game::ProfileDates::WriteSaveDate(when);
    game::ProfileDates::WriteTimeToGift(when);
    // Comparing the optional with a date also checks presence, since an empty optional never
    // equals a value.
    EXPECT_EQ(game::ProfileDates::ReadSaveDate(), when);
    EXPECT_EQ(game::ProfileDates::ReadTimeToGift(), when);
    // The two keys use different forms: TimeToGift holds the round-trip text with its offset,
    // SaveDate the binary number, recognised here by its minus sign.
    EXPECT_EQ(store.GetString("TimeToGift"), "2024-05-20T23:59:00.4200000-03:00");
    EXPECT_EQ(store.GetString("SaveDate")[0], '-');

    struct Case {
        const char* key;
        const char* text;
    };
    // The second and third rows put a well-formed date under the key that uses the other form.
    // Neither reader falls back to the other format.
    for (Case c : {Case{"SaveDate", "yesterday"}, Case{"SaveDate", "2024-05-20T23:59:00.4200000-03:00"},
                   Case{"TimeToGift", "-8592549220854775808"}, Case{"TimeToGift", "2024-05-20"}}) {
        store.SetString(c.key, c.text);
        EXPECT_FALSE(std::string(c.key) == "SaveDate" ? game::ProfileDates::ReadSaveDate().has_value()
                                                      : game::ProfileDates::ReadTimeToGift().has_value())
            << c.key << " = " << c.text;
    }
    store.SetInt("SaveDate", 5);  // wrong kind of value
    EXPECT_FALSE(game::ProfileDates::ReadSaveDate());
}

TEST_F(Dates, ClockAndElapsedMinutes) {
    FixedZone(-300);
    const int64_t utc = Make(2024, 5, 1, 3, 30, 0, 0, 0).ticks;
    LocalClock::SetNowRule([utc] { return utc; });
    DateTime now = LocalClock::Now();
    // 03:30 UTC on 1 May less 300 minutes is 22:30 on 30 April, so the local date is a day behind.
    EXPECT_EQ(now, Make(2024, 4, 30, 22, 30, 0, 0, -300));
    struct Case {
        int64_t laterTicks;
        long long minutes;
    };
    // Partial minutes are cut towards zero: one tick short of five minutes gives 4, and minus one
    // and a half minutes gives -1, where rounding down would give -2.
    const Case cases[] = {{0, 0},
                          {5 * DateTime::kTicksPerMinute - 1, 4},
                          {5 * DateTime::kTicksPerMinute, 5},
                          {-DateTime::kTicksPerMinute * 3 / 2, -1}};
    for (const Case& c : cases) {
        DateTime later = LocalClock::FromUtcTicks(utc + c.laterTicks);
        EXPECT_EQ(game::ProfileDates::MinutesBetween(now, later), c.minutes) << c.laterTicks;
    }
    EXPECT_EQ(game::ProfileDates::PlainText(now), "2024-04-30 22:30:00");

    // The system clock and zone: the current time survives both stored forms.
    LocalClock::SetNowRule({});
    // Both rules are cleared before Now is read, so the date is written and parsed back under the
    // same system zone.
    LocalClock::SetOffsetRule({});
    DateTime system = LocalClock::Now();
    EXPECT_EQ(RoundTripDate::Parse(RoundTripDate::Format(system)), system);
    EXPECT_EQ(BinaryDate::Parse(BinaryDate::Format(system)), system);
}

TEST(DateParts, CalendarFieldsAndRefusals) {
    DateTime d = *DateTime::FromParts(2024, 12, 31, 7, 8, 9, 123, 0);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 12);
    EXPECT_EQ(d.Day(), 31);
    EXPECT_EQ(d.DayOfYear(), 366);
    EXPECT_EQ(d.Hour(), 7);
    EXPECT_EQ(d.Minute(), 8);
    EXPECT_EQ(d.Second(), 9);
    EXPECT_EQ(d.Fraction(), 123);
    // 29 February 2000 is 31 + 29 = 60, and 1 March 1900 is 31 + 28 + 1 = 60. Together they pin
    // the century rule: 1900 has no leap day, 2000 has one because it divides by 400.
    EXPECT_EQ(DateTime::FromParts(2000, 2, 29)->DayOfYear(), 60);
    EXPECT_EQ(DateTime::FromParts(1900, 3, 1)->DayOfYear(), 60) << "1900 is not a leap year";
    EXPECT_FALSE(DateTime::FromParts(1900, 2, 29));
    // The fraction ends at 9,999,999, since one more tick would be a full second, and the year
    // ends at 9999.
    EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 0, 0, 0, 10'000'000));
    EXPECT_FALSE(DateTime::FromParts(10000, 1, 1));
}

}  // namespace
