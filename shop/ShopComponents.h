#pragma once
// Registers the shop's component types with the data layer.

namespace game {

void RegisterShopComponents();

}  // namespace game
