#pragma once
// The first-play tutorial of the level's on-screen controls: the screen dims, one HUD element at a
// time is lifted above the dimming with the pointing hand on it and an instruction, and the step
// advances once the element has been held long enough (Move steps) or tapped often enough (Touch
// steps). The end shows the "go" sign; the last step comes back once on the loss panel after the
// first death. The step list is scene data.
//
// Touching an element is read from the pointers (a finger that went down on the element and is
// still held), so elements that are only pictures (hearts, counters) take part too; the scene may
// also bind an element's press and release to SetTouch. Keys and pads count as touching while any
// direction or game button is held, so a keyboard player is walked through the same steps.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "profile/ItemInfor.h"

namespace game {

enum class TypeTuTo { Move = 0, Touch = 1 };

class ControllerTutorial : public mc::Component {
public:
    /// A Touch step below step 6 ignores touch changes closer together than this (scaled seconds).
    static constexpr float kTouchGap = 0.75f;

    // Configuration.
    mc::Handle<mc::GameObject> Bg;    // the dimming; lifted elements go under it
    mc::Handle<mc::GameObject> hand;  // with the states "HandSwipe", "Hold", "HandPointTutorial"
    mc::Handle<mc::Image> HandColor;
    mc::Handle<mc::Text> Content;
    mc::Handle<mc::Joystick> TutoObj;
    mc::Handle<mc::GameObject> _losePanel;
    std::vector<ItemInfor> _ItemInfor;

    // Run time.
    TypeTuTo _Type = TypeTuTo::Move;
    int indexStep = 0;
    int currentIndex = 0;
    mc::Handle<mc::GameObject> CurrentFather;
    float countDone = 0;
    int CountMax = 1;
    bool IsTouching = false;
    bool isFirstTime = true;
    float timeAllowClick = 0;
    /// The tutorial is finished or skipped.
    bool DoneFirstTutorial = false;

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    /// The highlighted element's press (true) and release (false).
    void SetTouch(bool touched);
    /// The loss panel's first showing of the failed board: the last step is shown on it.
    void OnFirstDie();
    /// The current step is the last one.
    bool GetStateTutorial() const;
    /// Runs the step routine for the current step.
    void Steps();
    /// CountMax, the hand's animation and the completion kind for the current step.
    void CheckState();

    int lastStep() const { return static_cast<int>(_ItemInfor.size()) - 1; }
    /// The element the current step highlights, or null.
    mc::GameObject* currentElement() const;

    MC_CALLS(mc::Component, MC_CALL_ARG(ControllerTutorial, SetTouch, bool),
             MC_CALL(ControllerTutorial, OnFirstDie), MC_CALL(ControllerTutorial, Steps))

private:
    mc::Routine ISteps();
    void PutBack(int step);
    void PlaceHand(const ItemInfor& cur);
    void ShowHandTouching();
    void LiftUnderDimming(mc::GameObject& element);
    /// Whether a finger holds the current element, or a key or pad button is held.
    bool PlayerHolds() const;

    mc::RoutineHandle _steps;
    bool _held = false;  // what PlayerHolds said last frame
};

}  // namespace game
