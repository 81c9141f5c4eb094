#pragma once
// The granted-characters string: one character per catalogue entry in catalogue order, '1' for a
// character granted by a zone-target reward, '0' otherwise; entry 0 is always '1'.
#include <optional>
#include <string>
#include <string_view>

namespace game {

class KeyCharacter {
public:
    static constexpr std::string_view kKey = "KeyCharacter";

    /// A string covering `count` entries. Absent (or empty): "1" and a "0" per further entry.
    /// Shorter: padded with "0". Longer: kept as it is. A stored string with a character other than
    /// '0' and '1', or without its leading '1', is repaired in place: the first character becomes
    /// '1', every other unknown character '0', so valid grants survive.
    static std::string Covering(std::optional<std::string_view> stored, int count);
    /// "1" followed, for each index 1..count-1, by '1' at `index` and the stored character elsewhere
    /// (characters missing or other than '1' read as '0').
    static std::string Granting(std::string_view stored, int index, int count);
    static bool IsGranted(std::string_view s, int index);

    /// Writes the covering string when it differs from the stored one (no flush).
    static void EnsureStored(int count);
    /// Grants `index` in the stored string (no flush). Out-of-range indices are logged and ignored.
    static void GrantStored(int index, int count);
};

}  // namespace game
