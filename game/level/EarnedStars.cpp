#include "game/level/EarnedStars.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/level/GameController.h"

namespace game {

void EarnedStars::Refresh() {
    int earned = GameController::getNumberStar();
    mc::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* image = t.GetChild(i)->gameObject().GetComponent<mc::Image>())
            image->SetColor(i < earned ? mc::Color{1, 1, 1, 1} : mc::Color{0, 0, 0, 1});
}

}  // namespace game
