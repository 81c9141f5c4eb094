#pragma once
// One row of a weighted reward table.
#include <string>

#include "engine/data/FieldIO.h"
#include "profile/ItemVRType.h"

namespace game {

struct ListItem {
    /// Weight of the row among its table.
    int percent = 0;
    ItemVRType _item = ItemVRType::error;
    /// Sprite asset shown in the reward label.
    std::string _image;

    void Bind(mc::FieldIO& io);
};

}  // namespace game
