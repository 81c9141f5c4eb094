/*
 * Looks up characters in a list whose order is their index, and checks that list when it is
 * loaded. LoadAsset goes through CatalogueAsset, which runs Bind and then Validate and turns a
 * thrown error into a refusal. The lookups hand out pointers into skinList, so these hold only
 * while the list is left unchanged.
 */
#include "profile/CharacterDatabase.h"

#include "profile/CatalogueAsset.h"

namespace game {

const SkinData* CharacterDatabase::At(int index) const {
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= Count()) return nullptr;
    return &skinList[static_cast<size_t>(index)];
}

const SkinData* CharacterDatabase::FindById(std::string_view productId) const {
    int i = IndexOf(productId);
    return i < 0 ? nullptr : &skinList[static_cast<size_t>(i)];
}

int CharacterDatabase::IndexOf(std::string_view productId) const {
    for (size_t i = 0; i < skinList.size(); ++i)
        if (skinList[i].inApp.id == productId) return static_cast<int>(i);
    return -1;
}

void CharacterDatabase::Validate() const {
    if (skinList.empty()) throw mc::DataError("field 'skinList': the catalogue needs at least one character");
    // The first entry is the selection of a fresh profile: it must be playable without a purchase.
    if (!skinList[0].isFree && skinList[0].coinPrice >= 0)
        throw mc::DataError(
            "skinList[0]: the first character must be free (isFree, or a negative coinPrice)");
    for (size_t i = 0; i < skinList.size(); ++i) {
        std::string where = "skinList[" + std::to_string(i) + "].";
        try {
            skinList[i].Validate();
        } catch (const mc::DataError& e) {
            // Puts the entry's position in front of its own message, so the text starts with, say,
            // "skinList[2].".
            throw mc::DataError(where + e.what());
        }
        // Each entry is compared with earlier ones only. If entries 1 and 4 share an id, the error
        // blames 4 and names 1.
        for (size_t j = 0; j < i; ++j)
            if (skinList[j].inApp.id == skinList[i].inApp.id)
                throw mc::DataError(where + "field 'inApp.id': '" + skinList[i].inApp.id +
                                    "' is already used by skinList[" + std::to_string(j) + "]");
    }
}

const CharacterDatabase* CharacterDatabase::LoadAsset(std::string_view name, std::string& error) {
    return CatalogueAsset<CharacterDatabase>::Load(name, error);
}

void CharacterDatabase::Bind(mc::FieldIO& io) {
    io("skinList", skinList);
}

}  // namespace game
