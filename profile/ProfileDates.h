#pragma once
// The dates the save keeps, read and written in their stored forms: "SaveDate" as the binary date,
// "TimeToGift" as the round-trip text, "TimeToTry" as a plain local text. Writes are not flushed.
#include <optional>
#include <string>

#include "profile/DateTime.h"

namespace game {

class ProfileDates {
public:
    /// The date of the last daily-reward opening in local time; null when absent and also when the
    /// stored text is not a binary date (a damaged value counts as never opened).
    static std::optional<DateTime> ReadSaveDate();
    static void WriteSaveDate(const DateTime& local);

    /// The time the gift was last offered; null when absent or not in the round-trip form (the gift
    /// is then not offered at that check).
    static std::optional<DateTime> ReadTimeToGift();
    static void WriteTimeToGift(const DateTime& local);

    /// "yyyy-MM-dd HH:mm:ss" of the local time: a record only, read by no decision.
    static void WriteTimeToTry(const DateTime& local);
    static std::string PlainText(const DateTime& local);

    /// Whole minutes from `from` to `to`, cut towards zero (negative when `from` is later).
    static long long MinutesBetween(const DateTime& from, const DateTime& to);
};

}  // namespace game
