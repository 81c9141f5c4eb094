#pragma once
// The main menu's first-visit overlay: a dark backdrop with only the play button lifted above it
// and a hand pointing at it. Pressing play marks it done for good (StringPref, "1stMainMenu" in the
// main menu, whose back key works only once that key exists). Boards that open over the menu at
// its start (the daily reward) come first: the overlay keeps out of their way until they close.
#include <string>
#include <vector>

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
    /// Boards shown before the tutorial: while one is active the backdrop and hand are hidden and
    /// play is not lifted yet.
    std::vector<mc::Handle<mc::GameObject>> firstPanels;

    void Bind(mc::FieldIO& io) override;
    /// Hides the overlay when the tutorial is done or switched off; else lifts the play button once
    /// the menu's "Show" animation has played and no first panel is open.
    void OnEnable() override;
    /// Marks the tutorial done; bound to the main menu's play button.
    void Done();

    MC_CALLS(mc::Component, MC_CALL(MainMenuTutorial, Done))

private:
    mc::Routine Lift();
    bool FirstPanelOpen() const;
    void ShowOverlay(bool shown);
};

}  // namespace game
