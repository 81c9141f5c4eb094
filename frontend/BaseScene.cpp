/*
 * Offers each back press to the open boxes first, then to the scene's own action.
 */
#include "frontend/BaseScene.h"

#include "engine/input/Input.h"
#include "frontend/BaseBox.h"
#include "frontend/PopupController.h"
#include "shop/TryCharacter.h"

namespace game {

void BaseScene::Update() {
    // The popup test comes first, so a press meant for the popup layer stays unclaimed.
    if (!PopupController::isShowing() && BaseBox::ClaimBackPress(*this)) {
        // Closing fails exactly when no box is open.
        if (!BaseBox::CloseCurrentBox(nullptr)) OnPressEscape();
    }
    if (mc::Input::GetKeyDown(mc::Key::Menu)) OnPressMenu();
}

void BaseScene::OnPressEscape() {
    if (TryCharacter* trial = TryCharacter::instance.get()) trial->CloseAllPanel();
}

}  // namespace game
