/*
 * Runs the overlay that leaves only the play button in front of the backdrop. Enabling it either
 * switches its own object off, when StartSceneTutorial reports the pref as skipped, or starts
 * Lift. That routine polls the first panels each frame and moves the button at the end; Done
 * stores the pref.
 */
#include "frontend/MainMenuTutorial.h"

#include "engine/core/Time.h"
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
    io("firstPanels", firstPanels);
}

void MainMenuTutorial::OnEnable() {
    if (StartSceneTutorial::Skipped(StringPref)) {
        gameObject().SetActive(false);
        return;
    }
    StartRoutine(Lift());
}

bool MainMenuTutorial::FirstPanelOpen() const {
    for (const mc::Handle<mc::GameObject>& panel : firstPanels)
        if (const mc::GameObject* p = panel.get(); p && p->activeInHierarchy()) return true;
    return false;
}

void MainMenuTutorial::ShowOverlay(bool shown) {
    if (mc::GameObject* bg = Bg.get(); bg && bg->activeSelf() != shown) bg->SetActive(shown);
    if (mc::GameObject* hand = Hand.get(); hand && hand->activeSelf() != shown) hand->SetActive(shown);
}

mc::Routine MainMenuTutorial::Lift() {
    MainMenuScript* menu = MainMenuScript::instance.get();
    // Frame by frame rather than one wait: the daily board opens in the menu's first frame and the
    // backdrop must never cover it (its day would be lost behind play).
    float show = menu ? menu->GetFirstShowTime() : 0.0f;
    double waited = 0;
    // The body runs before the test, so at least one frame passes even when the show time is 0.
    // With a show time of 0.5 and frames of 0.2, it leaves after the third frame (0.6), provided
    // no first panel is open by then.
    do {
        co_await mc::NextFrame();
        waited += mc::Time::deltaTime();
        ShowOverlay(!FirstPanelOpen());
    } while (waited < show || FirstPanelOpen());
    mc::GameObject* button = PlayBtn.get();
    mc::GameObject* bg = Bg.get();
    if (!button || !bg) co_return;
    // The position is read before the button changes parent, because the backdrop and the hand are
    // both placed by it. The backdrop keeps its own z.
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
