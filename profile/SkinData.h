#pragma once
// One playable character of the catalogue.
#include <string>

#include "engine/data/FieldIO.h"
#include "profile/BulletType.h"
#include "profile/Inapp.h"

namespace game {

struct SkinData {
    std::string SkinName;
    std::string Decription;
    /// Skeletal animation data of the character (asset name under data/skeletons/).
    std::string skeletonDataAsset;
    /// Coins granted with the character when it is bought with coins.
    int coinBonus = 0;
    /// Skin name inside the animation data.
    std::string skinState;
    bool isFree = false;
    int shieldAmount = 0;
    BulletType bulletType = BulletType::Basic;
    /// Icon of the character's bullet (sprite asset name).
    std::string bulletIcon;
    Inapp inApp;
    /// Above 0: sold for coins. 0 or below: not sold; below 0: every player has it.
    int coinPrice = -1;
    int numberStar = 1;
    bool isFemale = false;
    bool HasMark = false;
    std::string MarkString;
    float SellOfPercent = 0;
    bool isNotAvailable = false;

    /// Free from the start, or granted by a zone-target reward ("Free" + id in the save).
    bool _isFree() const;

    void Bind(mc::FieldIO& io);
    /// Throws mc::DataError naming the field when the entry cannot be used.
    void Validate() const;
};

}  // namespace game
