/*
 * Repairs, extends and updates a string of '0' and '1' flags kept in the preferences. Covering and
 * Granting only compute strings; EnsureStored and GrantStored read the key, pass its text through
 * them and write the result.
 */
#include "profile/KeyCharacter.h"

#include "engine/core/Log.h"
#include "profile/Prefs.h"

namespace game {

std::string KeyCharacter::Covering(std::optional<std::string_view> stored, int count) {
    // Starting from "1" when nothing is stored keeps s[0] valid. A stored "0x1" with count 5
    // becomes "10100".
    std::string s(stored && !stored->empty() ? *stored : std::string_view("1"));
    s[0] = '1';
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] != '0' && s[i] != '1') s[i] = '0';
    if (count > 0 && s.size() < static_cast<size_t>(count))
        s.append(static_cast<size_t>(count) - s.size(), '0');
    return s;
}

std::string KeyCharacter::Granting(std::string_view stored, int index, int count) {
    std::string s = "1";
    for (int i = 1; i < count; ++i) {
        // Stored "101" with index 1 and count 4 gives "1110". For a positive count the result has
        // exactly count characters, so longer stored text is cut.
        bool granted = i == index || IsGranted(stored, i);
        s += granted ? '1' : '0';
    }
    return s;
}

bool KeyCharacter::IsGranted(std::string_view s, int index) {
    return index >= 0 && static_cast<size_t>(index) < s.size() && s[static_cast<size_t>(index)] == '1';
}

void KeyCharacter::EnsureStored(int count) {
    std::optional<std::string> stored;
    if (Prefs::HasKey(kKey)) stored = Prefs::GetString(kKey);
    std::string covering = Covering(stored, count);
    if (!stored || *stored != covering) Prefs::SetString(kKey, covering);
}

void KeyCharacter::GrantStored(int index, int count) {
    if (index < 0 || index >= count) {
        mc::Log::Warning("character grant ", index, " is outside the catalogue of ", count);
        return;
    }
    std::optional<std::string> stored;
    if (Prefs::HasKey(kKey)) stored = Prefs::GetString(kKey);
    Prefs::SetString(kKey, Granting(Covering(stored, count), index, count));
}

}  // namespace game
