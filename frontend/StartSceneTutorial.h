#pragma once
// The start scene's first-run pointer: a dark backdrop with the play button lifted above it and a
// hand pointing at it, until play has been pressed once (the key named by StringPref).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class StartSceneTutorial final : public mc::Component {
public:
    // Configuration.
    /// The key that marks this pointer done.
    std::string StringPref;
    mc::Handle<mc::GameObject> PlayBtn;
    /// Dark full-screen backdrop.
    mc::Handle<mc::GameObject> Bg;
    mc::Handle<mc::GameObject> Hand;
    /// The hand's animated holder.
    mc::Handle<mc::GameObject> HandMove;

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override;
    /// Marks the pointer done; bound to the play button.
    void Done();

    /// The key exists, or every tutorial is switched off ("TutorialShow" present and 1).
    static bool Skipped(const std::string& key);

    MC_CALLS(mc::Component, MC_CALL(StartSceneTutorial, Done))

private:
    mc::Routine Lift();
};

}  // namespace game
