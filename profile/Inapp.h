#pragma once
// The product id of a character: its key in the save ("SkinID:", "Free") and in coin purchases.
#include <string>

#include "engine/data/FieldIO.h"

namespace game {

struct Inapp {
    std::string id;

    Inapp() = default;
    explicit Inapp(std::string productId) : id(std::move(productId)) {}
    const std::string& Id() const { return id; }

    void Bind(mc::FieldIO& io);
};

}  // namespace game
