/*
 * Maps a catalogue character onto its data fields, rejects entries that cannot be used and answers
 * whether the character is free. Bind does no checking of its own, so Validate has to run after
 * it. _isFree reads the save on each call, so a newly written grant counts without reloading the
 * catalogue.
 */
#include "profile/SkinData.h"

#include "engine/data/Fields.h"
#include "profile/Context.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace game {

bool SkinData::_isFree() const {
    if (isFree) return true;
    if (Prefs::HasKey(SaveKeys::Free(inApp.id))) return true;
    // The zone-target reward writes "Free" + the character's own id, without the product prefix.
    std::string shortId = Context::IdFromProductId(inApp.id);
    // With no prefix to remove, both ids give the key already looked up above, so the second
    // lookup is skipped.
    return shortId != inApp.id && Prefs::HasKey(SaveKeys::Free(shortId));
}

void SkinData::Bind(mc::FieldIO& io) {
    io("SkinName", SkinName);
    io("Decription", Decription);
    io("skeletonDataAsset", skeletonDataAsset);
    io("coinBonus", coinBonus);
    io("skinState", skinState);
    io("isFree", isFree);
    io("shieldAmount", shieldAmount);
    io.Enum("bulletType", bulletType, kBulletTypeNames);
    io("bulletIcon", bulletIcon);
    io("inApp", inApp);
    io("coinPrice", coinPrice);
    io("numberStar", numberStar);
    io("isFemale", isFemale);
    io("HasMark", HasMark);
    io("MarkString", MarkString);
    io("SellOfPercent", SellOfPercent);
    io("isNotAvailable", isNotAvailable);
}

// The first failing field throws, so an entry with several mistakes reports one at a time.
void SkinData::Validate() const {
    auto fail = [](const char* field, const std::string& why) {
        throw mc::DataError(std::string("field '") + field + "': " + why);
    };
    if (inApp.id.empty()) fail("inApp.id", "a character needs a product id");
    if (skinState.empty()) fail("skinState", "a character needs a skin name");
    if (skeletonDataAsset.empty()) fail("skeletonDataAsset", "a character needs its animation data");
    int type = static_cast<int>(bulletType);
    if (type < 0 || type >= kBulletTypeCount)
        fail("bulletType", "no bullet type numbered " + std::to_string(type));
    if (numberStar < 0) fail("numberStar", "cannot be negative");
    if (shieldAmount < 0) fail("shieldAmount", "cannot be negative");
    if (coinBonus < 0) fail("coinBonus", "cannot be negative");
    // Negating the range check also refuses NaN, for which both comparisons are false. A quarter
    // is written 0.25; 25 is refused.
    if (!(SellOfPercent >= 0 && SellOfPercent <= 1)) fail("SellOfPercent", "must be a fraction from 0 to 1");
}

}  // namespace game
