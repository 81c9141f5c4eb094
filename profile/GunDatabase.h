#pragma once
// The guns of the main game; the level controller hands it to the player and the shop lists it.
#include <string>
#include <string_view>
#include <vector>

#include "profile/GunData.h"

namespace game {

struct GunDatabase {
    std::vector<GunData> gunList;

    /// The player's lookup: the last entry whose id contains `name`; null when none does.
    const GunData* FindContaining(std::string_view name) const;
    /// Exact id; null when none.
    const GunData* FindById(std::string_view id) const;
    /// The shop's lookup by position; null outside the list.
    const GunData* At(int index) const;
    int Count() const { return static_cast<int>(gunList.size()); }

    void Bind(mc::FieldIO& io);
    /// Every entry usable, ids unique, at least one entry.
    void Validate() const;
    /// The catalogue "catalogue/NAME.json", shared once loaded.
    static const GunDatabase* LoadAsset(std::string_view name, std::string& error);
};

}  // namespace game
