#pragma once
// One gun of the main game with its upgrade levels, lowest first. Its id is the name of a value of
// the player's gun enumeration and the key of its level in the save ("GUN_LEVEL_" + id).
#include <string>
#include <vector>

#include "engine/data/FieldIO.h"
#include "profile/GunLevel.h"

namespace game {

struct GunData {
    std::string id;
    std::string bulletName;
    /// Sprite asset of the gun in the shop list and its large picture.
    std::string previewIcon;
    std::string special;
    std::vector<GunLevel> gunList;

    /// The level that applies now, read from the save on every call: the top level while "max" is 1
    /// or while this gun is the playing character's default gun ("DefaultBullet", the basic
    /// "BulletN" excepted); otherwise the stored upgrade level. Always within 0..MaxIndex (0 for a
    /// gun without levels): a stored level outside the list is read as the nearest end.
    int Index() const;
    /// gunList size - 1 (-1 for a gun without levels).
    int MaxIndex() const { return static_cast<int>(gunList.size()) - 1; }
    /// The entry at Index; a level of zeros for a gun without levels.
    const GunLevel& CurrentLevel() const;
    const GunLevel& MaxLevel() const;
    /// The stored upgrade level ("GUN_LEVEL_" + id, default 0), whatever "max" says.
    int StoredIndex() const;
    /// Stores Index + 1 without a flush. Refused (false, logged) at the top level, so the save never
    /// names a level the gun does not have.
    bool Upgrade() const;

    void Bind(mc::FieldIO& io);
    /// Throws mc::DataError naming the field when the entry cannot be used.
    void Validate() const;

private:
    /// "GUN_LEVEL_" + id, built once: the level is read on every shot.
    const std::string& LevelKey() const;
    mutable std::string _levelKey;
};

}  // namespace game
