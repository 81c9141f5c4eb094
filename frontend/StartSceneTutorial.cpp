/*
 * Decides on enable whether the pointer is still needed and, if so, lifts the play button over the
 * backdrop a frame later. Done writes the key that Skipped looks for, so a later enable hides this
 * object instead.
 */
#include "frontend/StartSceneTutorial.h"

#include "engine/data/Fields.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace game {

void StartSceneTutorial::Bind(mc::FieldIO& io) {
    io("StringPref", StringPref);
    io("PlayBtn", PlayBtn);
    io("Bg", Bg);
    io("Hand", Hand);
    io("HandMove", HandMove);
}

bool StartSceneTutorial::Skipped(const std::string& key) {
    // An empty key cannot count as done; TutorialShow alone then decides, and a value other than 1
    // keeps the pointer.
    return (!key.empty() && Prefs::HasKey(key)) ||
           (SaveKeys::TutorialShow.Has() && SaveKeys::TutorialShow.Get() == 1);
}

void StartSceneTutorial::OnEnable() {
    if (Skipped(StringPref)) {
        gameObject().SetActive(false);
        return;
    }
    StartRoutine(Lift());
}

mc::Routine StartSceneTutorial::Lift() {
    // Once the screen has been laid out, so the button's place is known.
    co_await mc::NextFrame();
    mc::GameObject* button = PlayBtn.get();
    mc::GameObject* bg = Bg.get();
    if (!button || !bg) co_return;
    // Drawn above the backdrop, where it was on screen.
    button->transform().SetParent(&bg->transform(), true);
    if (mc::GameObject* holder = HandMove.get()) {
        // The holder moves to the button first, so the hand put under it points there.
        holder->transform().SetPosition(button->transform().position());
        if (mc::GameObject* hand = Hand.get()) hand->transform().SetParent(&holder->transform(), false);
    }
}

void StartSceneTutorial::Done() {
    if (StringPref.empty()) return;
    Prefs::SetInt(StringPref, 1);
    Prefs::Save();
}

}  // namespace game
