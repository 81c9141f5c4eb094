/*
 * Counts quick taps and lights a hint label that Update fades out again. OnTap counts up to the
 * limit, and the next tap starts ShowLabel, which makes the label opaque and clears the counter.
 */
#include "frontend/TutBackground.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace game {

void TutBackground::Awake() {
    mc::Transform& t = gameObject().transform();
    if (t.childCount() > 0) Label = t.GetChild(0)->gameObject().GetComponent<mc::Text>();
    if (mc::Text* label = Label.get()) label->SetColor({0, 0, 0, 0});
    if (auto* button = GetComponent<mc::Button>()) button->onClick.AddListener([this] { OnTap(); });
}

void TutBackground::OnTap() {
    if (counter < kQuickTaps) {
        ++counter;
        // Each counted tap restarts the window: taps at 0, 1.5 and 3 s bring the counter to 3, and
        // a fourth before 5 s shows the label.
        CancelInvoke("ResetCounter");
        Invoke("ResetCounter", kTapWindow);
        return;
    }
    StopRoutine(showLabel);
    showLabel = StartRoutine(ShowLabel());
}

mc::Routine TutBackground::ShowLabel() {
    co_await mc::NextFrame();
    mc::Text* label = Label.get();
    if (!label) {
        mc::Log::Error("Label cant null!!");
        co_return;
    }
    label->SetColor({1, 1, 1, 1});
    counter = 0;
}

void TutBackground::Update() {
    mc::Text* label = Label.get();
    if (!label) return;
    mc::Color c = label->color();
    if (c.a <= 0) return;
    // Stopping at exactly 0 lets the test above end the fade.
    c.a = std::max(0.0f, c.a - kFadePerSecond * mc::Time::deltaTime());
    label->SetColor(c);
}

}  // namespace game
