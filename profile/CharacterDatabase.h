#pragma once
// The playable characters in display order; a character's position is its catalogue index.
#include <string>
#include <string_view>
#include <vector>

#include "profile/SkinData.h"

namespace game {

struct CharacterDatabase {
    std::vector<SkinData> skinList;

    /// Null when the index is outside the list.
    const SkinData* At(int index) const;
    /// Exact match on the product id; null when none.
    const SkinData* FindById(std::string_view productId) const;
    /// -1 when none.
    int IndexOf(std::string_view productId) const;
    int Count() const { return static_cast<int>(skinList.size()); }

    void Bind(mc::FieldIO& io);
    /// Every entry usable, product ids unique, at least one entry.
    void Validate() const;
    /// The catalogue "catalogue/NAME.json", shared once loaded.
    static const CharacterDatabase* LoadAsset(std::string_view name, std::string& error);
};

}  // namespace game
