/*
 * Runs the tutorial as a loop between per-frame input and a step coroutine. Update passes each
 * change in PlayerHolds to SetTouch, which decides whether it counts, then adds up seconds or
 * presses in countDone until CountMax is reached. Steps then restarts ISteps, which puts back the
 * element lifted before, lifts the next one, moves the hand onto it and calls CheckState for the
 * new goal. What must be undone is kept in one currentIndex and one CurrentFather, so one element
 * is lifted at a time. Saved keys carry the outcome between sessions.
 */
#include "game/player/ControllerTutorial.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "frontend/AudioManager.h"
#include "game/level/GameController.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "profile/Texts.h"

namespace game {

void ControllerTutorial::Bind(mc::FieldIO& io) {
    io("Bg", Bg);
    io("hand", hand);
    io("HandColor", HandColor);
    io("Content", Content);
    io("TutoObj", TutoObj);
    io("_losePanel", _losePanel);
    io("_ItemInfor", _ItemInfor);
}

// The tutorial removes itself when it has ended for good, when TutorialShow is 1 or when there are
// no steps; DoneFirstTutorial is set first in that case. Otherwise Steps starts the routine, and
// CheckState runs here as well because a first step with a delay would reach its own CheckState
// call late.
void ControllerTutorial::OnEnable() {
    timeAllowClick = 0;
    isFirstTime = true;
    if (SaveKeys::FirstTime.Get() || (SaveKeys::TutorialShow.Has() && SaveKeys::TutorialShow.Get() == 1) ||
        _ItemInfor.empty()) {
        if (_ItemInfor.empty()) mc::Log::Error("controls tutorial: no steps");
        DoneFirstTutorial = true;
        if (mc::GameObject* h = hand.get()) h->SetActive(false);
        if (mc::GameObject* b = Bg.get()) b->SetActive(false);
        gameObject().SetActive(false);
        return;
    }
    indexStep = SaveKeys::IndexStep.Has() ? SaveKeys::IndexStep.Get() : 0;
    // Only a tutorial that got as far as its last step resumes; any other starts over.
    if (indexStep != lastStep()) indexStep = 0;
    Steps();
    CheckState();
}

void ControllerTutorial::OnDisable() {
    SaveKeys::IndexStep.Set(indexStep);
}

void ControllerTutorial::Update() {
    bool holds = PlayerHolds();
    // Only changes reach SetTouch, so a key held for a hundred frames is one press. _held is kept
    // apart from IsTouching, which a Touch step clears as soon as it has counted.
    if (holds != _held) {
        _held = holds;
        SetTouch(holds);
    }
    if (!IsTouching) return;
    if (_Type == TypeTuTo::Move) {
        // Holding time adds up over several presses.
        countDone += mc::Time::deltaTime();
    } else {
        IsTouching = false;
        countDone += 1;
    }
    // On a Touch step with CountMax 2, the first press leaves countDone at 1 and the second brings
    // it to 2, which moves on. The index stops at lastStep, and clearing IsTouching keeps the old
    // press from counting toward the new step.
    if (countDone >= static_cast<float>(CountMax)) {
        countDone = 0;
        if (indexStep < lastStep()) ++indexStep;
        Steps();
        IsTouching = false;
    }
}

void ControllerTutorial::SetTouch(bool touched) {
    // This first refresh is needed even when the call is dropped below. Update has already cleared
    // IsTouching for a counted tap, so a release that comes too soon still brings the hand back.
    ShowHandTouching();
    if (SaveKeys::FirstTime.Get()) return;
    float now = mc::Time::time();
    if (indexStep == lastStep()) return;
    // A press counted at 10.0 s makes the release at 10.2 and a press at 10.5 drop out, while a
    // press at 10.8 counts. Losing the release does no harm, since Update clears IsTouching on
    // Touch steps by itself.
    if (_Type == TypeTuTo::Touch && indexStep < 6 && now - timeAllowClick < kTouchGap) return;
    timeAllowClick = now;
    IsTouching = touched;
    ShowHandTouching();
}

void ControllerTutorial::OnFirstDie() {
    // A skipped tutorial stays away from the loss panel too.
    if (!gameObject().activeInHierarchy()) return;
    // The end of the normal run hid both objects, so they are shown again before the last step is
    // replayed.
    if (mc::GameObject* h = hand.get()) h->SetActive(true);
    if (mc::GameObject* b = Bg.get()) b->SetActive(true);
    indexStep = lastStep();
    Steps();
}

bool ControllerTutorial::GetStateTutorial() const {
    // With no steps lastStep is -1, and the emptiness test keeps an index of -1 from passing as
    // the last step.
    return !_ItemInfor.empty() && indexStep == lastStep();
}

void ControllerTutorial::Steps() {
    if (!gameObject().activeInHierarchy() || _ItemInfor.empty()) return;
    // Stopping the earlier routine first keeps a step still waiting out its delay from lifting its
    // element after the next step has begun.
    StopRoutine(_steps);
    _steps = StartRoutine(ISteps());
}

void ControllerTutorial::CheckState() {
    // The unit depends on _Type: step 0 asks for two seconds of holding, step 2 for two presses
    // and step 6 for one second.
    CountMax = indexStep < 4 ? 2 : 1;
    mc::Animator* anim = hand ? hand->GetComponent<mc::Animator>() : nullptr;
    auto play = [&](std::string_view state) {
        if (anim) anim->Play(state);
    };
    switch (indexStep) {
        case 0:
            play("HandSwipe");
            _Type = TypeTuTo::Move;
            break;
        case 1:
            play("Hold");
            _Type = TypeTuTo::Move;
            break;
        case 2:
        case 10:
            play("HandPointTutorial");
            _Type = TypeTuTo::Touch;
            break;
        case 6:
            play("HandSwipe");
            if (mc::GameObject* b = Bg.get()) b->SetActive(true);
            _Type = TypeTuTo::Move;
            break;
        // Other steps keep the type and animation of the step before: 3 to 5 stay Touch after step
        // 2, and 7 to 9 stay Move after step 6. Inserting a step therefore shifts these numbers
        // for all that follow.
        default:
            break;
    }
}

mc::GameObject* ControllerTutorial::currentElement() const {
    if (indexStep < 0 || indexStep > lastStep()) return nullptr;
    return _ItemInfor[indexStep].ItemStep.get();
}

mc::Routine ControllerTutorial::ISteps() {
    const int s = indexStep;
    if (s < 0 || s > lastStep()) co_return;
    const bool last = s == lastStep();
    // This reference lives across the waits below, so _ItemInfor must not be resized while a step
    // is running.
    const ItemInfor& cur = _ItemInfor[s];
    if (mc::Text* t = Content.get())
        t->SetText(last || cur.TextShow.empty() ? std::string_view{}
                                                : std::string_view{Texts::Get(cur.TextShow)});
    // Without isSetParentFirst the delay holds back everything but the text. With it, the previous
    // element goes back at once and the wait comes just before the new one is lifted.
    if (cur.DelayTime != 0 && !cur.isSetParentFirst) co_await mc::Wait(cur.DelayTime);
    SetTouch(false);

    if (!last) {
        if (mc::Joystick* stick = TutoObj.get()) {
            if (s == 1) {
                // The fire step: the stick takes no input and the player's arm points ahead.
                if (stick->activated()) stick->SetActivated(false);
                if (GameController* gc = GameController::instance.get()) {
                    gc->SetRotateHand(false);
                    gc->ResetHandRotation();
                }
            } else {
                stick->SetEnabled(true);
                // Nothing else gives the stick back after the fire step: the next step does.
                if (!stick->activated()) stick->SetActivated(true);
            }
        }
        mc::GameObject* element = cur.ItemStep.get();
        if (cur.isIndexNotFather) {
            // The previous element must go back before currentIndex is overwritten, because that
            // single field still holds its place. The same order protects CurrentFather in the
            // other branch.
            if (s > 0) PutBack(s - 1);
            if (element) {
                currentIndex = element->transform().GetSiblingIndex();
                if (mc::GameObject* b = Bg.get())
                    element->transform().SetSiblingIndex(b->transform().GetSiblingIndex());
            }
        } else {
            if (s > 0) PutBack(s - 1);
            mc::Transform* parent = element ? element->transform().parent() : nullptr;
            CurrentFather = parent ? &parent->gameObject() : nullptr;
            if (cur.DelayTime != 0 && cur.isSetParentFirst) co_await mc::Wait(cur.DelayTime);
            if (element) LiftUnderDimming(*element);
        }
        PlaceHand(cur);
        CheckState();
        Prefs::Save();
    } else if (SaveKeys::IsFirstDie.Get()) {
        mc::GameObject* lose = _losePanel.get();
        if (lose && lose->activeInHierarchy()) {
            // The end is stored before the wait, so leaving the app during that second does not
            // bring the step back next time. It also makes SetTouch ignore further presses.
            SaveKeys::FirstTime.Set();
            Prefs::Save();
            co_await mc::Wait(1);
            if (mc::GameObject* element = cur.ItemStep.get()) LiftUnderDimming(*element);
            PlaceHand(cur);
            ShowHandTouching();
        } else {
            // The first death came and went without the loss panel's step (the app was left in
            // between): the tutorial ends here for good instead of holding the pause back forever.
            SaveKeys::FirstTime.Set();
            DoneFirstTutorial = true;
            if (mc::GameObject* h = hand.get()) h->SetActive(false);
            if (mc::GameObject* b = Bg.get()) b->SetActive(false);
            Prefs::Save();
        }
    } else {
        // Stored at once rather than left to OnDisable, so that the next level start finds the
        // last step and resumes there instead of at step 0.
        SaveKeys::IndexStep.Set(indexStep);
        DoneFirstTutorial = true;
        // On a resumed run isFirstTime is still true here: no element was lifted in this session,
        // and currentIndex and CurrentFather hold nothing to restore.
        if (!isFirstTime && s > 0) PutBack(s - 1);
        if (mc::GameObject* h = hand.get()) {
            // PlaceHand left the hand as a child of a HUD element; it returns to the tutorial's
            // own object before being hidden.
            h->transform().SetParent(&transform(), true);
            h->SetActive(false);
        }
        if (mc::GameObject* b = Bg.get()) b->SetActive(false);
        Prefs::Save();
        if (AudioManager* audio = AudioManager::instance.get()) audio->PlayGoGo();
        mc::Camera* cam = mc::Camera::main();
        if (mc::Transform* go = cam ? cam->transform().Find("GoText") : nullptr) {
            mc::Tween::Scale(*go, 1.0f, 1.0f);
            // The delay lets the sign grow to full size and stay a moment before it shrinks away.
            mc::Tween::Scale(*go, 0.0f, 1.0f).SetDelay(2.0f);
        }
    }
    isFirstTime = false;
}

// Undoes a lift the way that step made it, by sibling index or by parent, so it relies on the
// fields still describing this very step.
void ControllerTutorial::PutBack(int step) {
    if (step < 0 || step > lastStep()) return;
    mc::GameObject* element = _ItemInfor[step].ItemStep.get();
    if (!element) return;
    if (_ItemInfor[step].isIndexNotFather) {
        element->transform().SetSiblingIndex(currentIndex);
    } else if (mc::GameObject* father = CurrentFather.get()) {
        element->transform().SetParent(&father->transform(), true);
    }
}

void ControllerTutorial::LiftUnderDimming(mc::GameObject& element) {
    if (mc::GameObject* b = Bg.get()) element.transform().SetParent(&b->transform(), true);
}

void ControllerTutorial::PlaceHand(const ItemInfor& cur) {
    mc::GameObject* h = hand.get();
    mc::GameObject* element = cur.ItemStep.get();
    if (!h || !element) return;
    h->SetActive(true);
    h->transform().SetParent(&element->transform(), false);
    if (auto* rt = h->GetComponent<mc::RectTransform>())
        rt->SetAnchoredPosition({0, 0});
    else
        h->transform().SetLocalPosition({0, 0, 0});
    h->transform().SetLocalRotation(cur.Zpos);
    // The element's own scale (a resized control) is not the hand's.
    mc::Vec3 s = element->transform().lossyScale();
    // An element scaled to 0.5 gives the hand a local scale of 2, which multiplies out to 1. A
    // zero scale falls back to 1 to avoid dividing by zero.
    h->transform().SetLocalScale({s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1, 1});
}

void ControllerTutorial::ShowHandTouching() {
    if (mc::Image* img = HandColor.get()) {
        mc::Color c = img->color();
        c.a = IsTouching ? 0.0f : 1.0f;
        img->SetColor(c);
    }
}

bool ControllerTutorial::PlayerHolds() const {
    using mc::Input;
    mc::GameObject* element = currentElement();
    if (element && element->activeInHierarchy())
        if (auto* rt = element->GetComponent<mc::RectTransform>()) {
            mc::Rect r = rt->screenRect();
            for (int i = 0; i < Input::pointerCount(); ++i) {
                const mc::Pointer& p = Input::GetPointer(i);
                // The press position is tested rather than the current one, so a finger that
                // slides off, as when dragging the stick, still holds the element.
                if (p.phase != mc::PointerPhase::Ended && p.phase != mc::PointerPhase::Canceled &&
                    r.Contains(p.pressPosition))
                    return true;
            }
        }
    // Keys and pads count whichever element is shown, but only while they are the device last
    // used.
    if (Input::lastDevice() != mc::InputDevice::Buttons) return false;
    return Input::GetAxis("Horizontal") != 0 || Input::GetAxis("Vertical") != 0 || Input::GetButton("Fire") ||
           Input::GetButton("Jump") || Input::GetButton("Grenade") || Input::GetKey(mc::Key::Return);
}

}  // namespace game
