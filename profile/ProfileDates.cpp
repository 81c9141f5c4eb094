/*
 * Turns dates into the text forms kept under the SaveKeys entries and back. Each key has its own
 * format, so a reader must parse with the partner of the formatter its writer used.
 */
#include "profile/ProfileDates.h"

#include <cstdio>

#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace game {

std::optional<DateTime> ProfileDates::ReadSaveDate() {
    // Absence is settled first, so the key's empty default never reaches the parser.
    if (!SaveKeys::SaveDate.Has()) return std::nullopt;
    return BinaryDate::Parse(SaveKeys::SaveDate.Get());
}

void ProfileDates::WriteSaveDate(const DateTime& local) {
    SaveKeys::SaveDate.Set(BinaryDate::Format(local));
}

std::optional<DateTime> ProfileDates::ReadTimeToGift() {
    if (!SaveKeys::TimeToGift.Has()) return std::nullopt;
    return RoundTripDate::Parse(SaveKeys::TimeToGift.Get());
}

void ProfileDates::WriteTimeToGift(const DateTime& local) {
    SaveKeys::TimeToGift.Set(RoundTripDate::Format(local));
}

std::string ProfileDates::PlainText(const DateTime& local) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", local.Year(), local.Month(), local.Day(),
                  local.Hour(), local.Minute(), local.Second());
    return buf;
}

void ProfileDates::WriteTimeToTry(const DateTime& local) {
    SaveKeys::TimeToTry.Set(PlainText(local));
}

long long ProfileDates::MinutesBetween(const DateTime& from, const DateTime& to) {
    // Integer division drops the part minute: 90 seconds give 1, and -90 seconds give -1.
    return (to.UtcTicks() - from.UtcTicks()) / DateTime::kTicksPerMinute;
}

}  // namespace game
