/*
 * Paints earned stars through alpha alone, so the row keeps its layout: with 2 earned and 3
 * children, two turn opaque white and the third fully transparent.
 */
#include "game/level/EarnedStars.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/level/GameController.h"

namespace game {

void EarnedStars::Paint(mc::Transform& row) {
    int earned = GameController::getNumberStar();
    for (int i = 0; i < row.childCount(); ++i)
        if (auto* image = row.GetChild(i)->gameObject().GetComponent<mc::Image>())
            image->SetColor(i < earned ? mc::Color{1, 1, 1, 1} : mc::Color{1, 1, 1, 0});
}

}  // namespace game
