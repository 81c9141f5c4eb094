/*
 * Decides which upgrade level of a gun applies and raises it one step at a time. The level itself
 * lives in Prefs under a key made from id, not in the object, so const methods can change it.
 * Index turns the stored number into a usable position, and CurrentLevel and Upgrade both build on
 * it.
 */
#include "profile/GunData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace game {
namespace {
// The basic gun keeps its stored level even when it is the character's default gun.
constexpr std::string_view kBasicGun = "BulletN";
const GunLevel kNoLevel{};
}  // namespace

const std::string& GunData::LevelKey() const {
    constexpr size_t kPrefix = 10;  // "GUN_LEVEL_"
    // The cached key is compared with id from character 10 on, so it is rebuilt if id changes
    // after the first call.
    if (_levelKey.size() != kPrefix + id.size() || _levelKey.compare(kPrefix, std::string::npos, id) != 0)
        _levelKey = SaveKeys::GunLevel(id);
    return _levelKey;
}

int GunData::StoredIndex() const {
    return Prefs::GetInt(LevelKey(), 0);
}

int GunData::Index() const {
    // MaxIndex is -1 for an empty list; raising it to 0 keeps the clamp's bounds in order.
    int top = std::max(MaxIndex(), 0);
    if (SaveKeys::max.Get() == 1) return top;
    std::string defaultBullet = SaveKeys::DefaultBullet.Get();
    if (defaultBullet == id && defaultBullet != kBasicGun) return top;
    // With three levels, a stored 7 reads as 2 and a stored -1 as 0.
    return std::clamp(StoredIndex(), 0, top);
}

const GunLevel& GunData::CurrentLevel() const {
    if (gunList.empty()) return kNoLevel;
    return gunList[static_cast<size_t>(Index())];
}

const GunLevel& GunData::MaxLevel() const {
    return gunList.empty() ? kNoLevel : gunList.back();
}

bool GunData::Upgrade() const {
    int next = Index() + 1;
    // While Index is forced to the top this refuses too, and the stored level stays as it was.
    if (next > MaxIndex()) {
        mc::Log::Warning("gun ", id, " is at its top level and cannot be upgraded");
        return false;
    }
    Prefs::SetInt(LevelKey(), next);
    return true;
}

void GunData::Validate() const {
    auto fail = [](const std::string& field, const std::string& why) {
        throw mc::DataError("field '" + field + "': " + why);
    };
    if (id.empty()) fail("id", "a gun needs an id");
    if (gunList.empty()) fail("gunList", "a gun needs at least one level");
    for (size_t i = 0; i < gunList.size(); ++i) {
        const GunLevel& level = gunList[i];
        std::string at = "gunList[" + std::to_string(i) + "].";
        if (level.money < 0) fail(at + "money", "cannot be negative");
        // The last level may cost 0, as there is nothing above it to buy.
        if (i + 1 < gunList.size() && level.money == 0)
            fail(at + "money", "a level below the top needs an upgrade price");
    }
}

void GunData::Bind(mc::FieldIO& io) {
    io("id", id);
    io("bulletName", bulletName);
    io("previewIcon", previewIcon);
    io("special", special);
    io("gunList", gunList);
}

}  // namespace game
