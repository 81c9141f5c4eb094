/*
 * Pairs each shop component class with the text name the data layer knows it by.
 */
#include "shop/ShopComponents.h"

#include "engine/core/ComponentTypes.h"
#include "shop/CharacterView.h"
#include "shop/CharacterViewItem.h"
#include "shop/GunItem.h"
#include "shop/GunView.h"
#include "shop/MoneyView.h"
#include "shop/ShopController.h"
#include "shop/ShopModel.h"
#include "shop/ShopTabChoose.h"
#include "shop/ShopTutorial.h"
#include "shop/ShopView.h"

namespace game {

// The names are plain strings, so renaming a class does not change them: data that uses a name
// depends on the string here, not on the class. A new shop component needs its own line to be
// registered with the others.
void RegisterShopComponents() {
    using mc::ComponentTypes;
    ComponentTypes::Register<CharacterView>("CharacterView");
    ComponentTypes::Register<CharacterViewItem>("CharacterViewItem");
    ComponentTypes::Register<GunItem>("GunItem");
    ComponentTypes::Register<GunView>("GunView");
    ComponentTypes::Register<MoneyView>("MoneyView");
    ComponentTypes::Register<ShopController>("ShopController");
    ComponentTypes::Register<ShopModel>("ShopModel");
    ComponentTypes::Register<ShopTabChoose>("ShopTabChoose");
    ComponentTypes::Register<ShopTutorial>("ShopTutorial");
    ComponentTypes::Register<ShopView>("ShopView");
}

}  // namespace game
