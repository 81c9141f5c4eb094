#include "frontend/MainMenuTutorial.h"

#include "engine/data/Fields.h"
#include "frontend/MainMenuScript.h"
#include "frontend/StartSceneTutorial.h"
#include "profile/Prefs.h"

namespace game {

void MainMenuTutorial::Bind(mc::FieldIO& io) {
    io("StringPref", StringPref);
    io("PlayBtn", PlayBtn);
    io("Bg", Bg);
    io("Hand", Hand);
}

void MainMenuTutorial::OnEnable() {
    if (StartSceneTutorial::Skipped(StringPref)) {
        gameObject().SetActive(false);
        return;
    }
    StartRoutine(Lift());
}

mc::Routine MainMenuTutorial::Lift() {
    MainMenuScript* menu = MainMenuScript::instance.get();
    co_await mc::Wait(menu ? menu->GetFirstShowTime() : 0.0f);
    mc::GameObject* button = PlayBtn.get();
    mc::GameObject* bg = Bg.get();
    if (!button || !bg) co_return;
    mc::Vec3 at = button->transform().position();
    bg->transform().SetPosition({at.x, at.y, bg->transform().position().z});
    button->transform().SetParent(&bg->transform(), true);
    if (mc::GameObject* hand = Hand.get()) hand->transform().SetPosition(at);
}

void MainMenuTutorial::Done() {
    if (StringPref.empty()) return;
    Prefs::SetInt(StringPref, 1);
    Prefs::Save();
}

}  // namespace game
