#pragma once
// The shop's catalogues, on the shop's root object: the characters, the guns and the coin offers.
#include "engine/core/Component.h"
#include "engine/data/AssetRef.h"
#include "profile/CharacterDatabase.h"
#include "profile/GunDatabase.h"
#include "profile/MoneyDatabase.h"

namespace game {

class ShopModel final : public mc::Component {
public:
    // Configuration.
    mc::AssetRef<CharacterDatabase> characterDatabase;
    mc::AssetRef<GunDatabase> gunDatabase;
    mc::AssetRef<MoneyDatabase> moneyDatabase;

    void Bind(mc::FieldIO& io) override;
};

}  // namespace game
