#pragma once
// A saved character selection: what Context held before a character trial replaced it.
#include <string>

#include "profile/BulletType.h"

namespace game {

struct DefaultSkinData {
    std::string id;
    std::string _skinstate;
    int numberSheild = 0;
    BulletType _bullet = BulletType::Basic;

    void Set(std::string newId, std::string skinstate, int number, BulletType bullet) {
        id = std::move(newId);
        _skinstate = std::move(skinstate);
        numberSheild = number;
        _bullet = bullet;
    }
};

}  // namespace game
