#pragma once
// The main menu's first-visit overlay: a dark backdrop with only the play button lifted above it
// and a hand pointing at it. Pressing play marks it done for good (StringPref, "1stMainMenu" in the
// main menu, whose back key works only once that key exists).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MainMenuTutorial final : public mc::Component {
public:
    // Configuration.
    std::string StringPref;
    mc::Handle<mc::GameObject> PlayBtn;
    /// The dark backdrop (it carries a TutBackground).
    mc::Handle<mc::GameObject> Bg;
    mc::Handle<mc::GameObject> Hand;

    void Bind(mc::FieldIO& io) override;
    /// Hides the overlay when the tutorial is done or switched off; else lifts the play button once
    /// the menu's "Show" animation has played.
    void OnEnable() override;
    /// Marks the tutorial done; bound to the main menu's play button.
    void Done();

    MC_CALLS(mc::Component, MC_CALL(MainMenuTutorial, Done))

private:
    mc::Routine Lift();
};

}  // namespace game
