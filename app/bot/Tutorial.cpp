/*
 * Plays the controls tutorial with one injected finger. Tick looks the tutorial up once per scene,
 * follows its current element and presses that element's centre. _down records a press not yet
 * released, so Lift sends an Up just when one is owed, at the point that was pressed.
 */
#include "app/bot/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace app::bot {

void Tutorial::Reset() {
    Lift();
    _tutorial = nullptr;
    _looked = false;
    _step = -1;
    _wait = 0;
}

void Tutorial::Lift() {
    if (_down) mc::Input::InjectTouch(kFinger, mc::PointerAction::Up, _at);
    _down = false;
}

bool Tutorial::Tick(mc::Host& host) {
    if (!_looked) {
        // Set even when nothing is found, so a scene without a tutorial is searched just once.
        _looked = true;
        _tutorial = host.FindObjectOfType<game::ControllerTutorial>();
    }
    game::ControllerTutorial* t = _tutorial.get();
    if (!t || t->DoneFirstTutorial || !t->gameObject().activeInHierarchy() || t->GetStateTutorial()) {
        Lift();
        return false;
    }
    mc::GameObject* element = t->currentElement();
    auto* rt = element ? element->GetComponent<mc::RectTransform>() : nullptr;
    if (!rt || !element->activeInHierarchy()) {
        Lift();
        return false;
    }
    if (t->indexStep != _step) {
        // A new step: let go and look at it for a moment, as a player reads the instruction.
        Lift();
        _step = t->indexStep;
        _wait = 20;
    }
    if (_wait > 0) {
        --_wait;
        return true;
    }
    const bool tap = t->_Type == game::TypeTuTo::Touch;
    if (_down) {
        if (tap) {
            // A tap lasts from one call to the next, then kTapGapFrames calls pass before the
            // finger goes down again.
            Lift();
            _wait = kTapGapFrames;
        }
        return true;
    }
    _at = rt->screenRect().Center();
    mc::Input::InjectTouch(kFinger, mc::PointerAction::Down, _at);
    _down = true;
    return true;
}

}  // namespace app::bot
