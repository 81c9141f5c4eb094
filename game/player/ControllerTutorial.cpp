#include "game/player/ControllerTutorial.h"

#include "engine/data/Fields.h"
#include "profile/SaveKeys.h"

namespace game {

void ControllerTutorial::Bind(mc::FieldIO& io) {
    io("_ItemInfor", _ItemInfor);
}

void ControllerTutorial::OnEnable() {
    if (SaveKeys::FirstTime.Get() || (SaveKeys::TutorialShow.Has() && SaveKeys::TutorialShow.Get() == 1))
        DoneFirstTutorial = true;
}

bool ControllerTutorial::GetStateTutorial() const {
    return !_ItemInfor.empty() && indexStep == static_cast<int>(_ItemInfor.size()) - 1;
}

void ControllerTutorial::OnFirstDie() {
    ++firstDieReplays;
    gameObject().SetActive(true);
}

}  // namespace game
