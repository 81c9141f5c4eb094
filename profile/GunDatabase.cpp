/*
 * Looks up guns in the catalogue by part of an id, by exact id or by position, and checks the list
 * as a whole. The pointers these lookups return point into gunList, so changing the list can
 * invalidate them.
 */
#include "profile/GunDatabase.h"

#include "profile/CatalogueAsset.h"

namespace game {

const GunData* GunDatabase::FindContaining(std::string_view name) const {
    const GunData* found = nullptr;
    // No early exit: a later match replaces an earlier one, and an empty name matches every gun,
    // giving the last.
    for (const GunData& gun : gunList)
        if (gun.id.find(name) != std::string::npos) found = &gun;
    return found;
}

const GunData* GunDatabase::FindById(std::string_view id) const {
    for (const GunData& gun : gunList)
        if (gun.id == id) return &gun;
    return nullptr;
}

const GunData* GunDatabase::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &gunList[static_cast<size_t>(index)];
}

void GunDatabase::Validate() const {
    if (gunList.empty()) throw mc::DataError("field 'gunList': the catalogue needs at least one gun");
    for (size_t i = 0; i < gunList.size(); ++i) {
        std::string where = "gunList[" + std::to_string(i) + "].";
        try {
            gunList[i].Validate();
        } catch (const mc::DataError& e) {
            throw mc::DataError(where + e.what());
        }
        // Comparing with earlier entries alone finds each pair once and reports the later one as
        // the duplicate.
        for (size_t j = 0; j < i; ++j)
            if (gunList[j].id == gunList[i].id)
                throw mc::DataError(where + "field 'id': '" + gunList[i].id +
                                    "' is already used by gunList[" + std::to_string(j) + "]");
    }
}

const GunDatabase* GunDatabase::LoadAsset(std::string_view name, std::string& error) {
    return CatalogueAsset<GunDatabase>::Load(name, error);
}

void GunDatabase::Bind(mc::FieldIO& io) {
    io("gunList", gunList);
}

}  // namespace game
