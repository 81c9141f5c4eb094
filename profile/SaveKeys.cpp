/*
 * Joins each typed key to Prefs: a key object carries its name and default, and its methods pass
 * them on. Set does not flush, so a caller that needs the value on disk calls Prefs::Save
 * afterwards.
 */
#include "profile/SaveKeys.h"

#include "profile/Prefs.h"

namespace game {

int IntKey::Get() const {
    return Prefs::GetInt(name, def);
}
void IntKey::Set(int value) const {
    Prefs::SetInt(name, value);
}
bool IntKey::Has() const {
    return Prefs::HasKey(name);
}

float FloatKey::Get() const {
    return Prefs::GetFloat(name, def);
}
void FloatKey::Set(float value) const {
    Prefs::SetFloat(name, value);
}
bool FloatKey::Has() const {
    return Prefs::HasKey(name);
}

std::string StringKey::Get() const {
    return Prefs::GetString(name, def);
}
void StringKey::Set(std::string_view value) const {
    Prefs::SetString(name, value);
}
bool StringKey::Has() const {
    return Prefs::HasKey(name);
}

bool PresenceKey::Get() const {
    // A stored 0 also counts as true; the flag goes away only when the key is deleted.
    return Prefs::HasKey(name);
}
void PresenceKey::Set() const {
    Prefs::SetInt(name, 1);
}

namespace SaveKeys {
std::string ProcessBar(int zoneIndex, int targetIndex) {
    // The underscore keeps pairs apart: (1, 12) and (11, 2) would otherwise both end in "112".
    return "ProcessBar" + std::to_string(zoneIndex) + "_" + std::to_string(targetIndex);
}
std::string Free(std::string_view id) {
    return "Free" + std::string(id);
}
std::string SkinID(std::string_view productId) {
    return "SkinID:" + std::string(productId);
}
std::string GunLevel(std::string_view gunId) {
    return "GUN_LEVEL_" + std::string(gunId);
}
}  // namespace SaveKeys

}  // namespace game
