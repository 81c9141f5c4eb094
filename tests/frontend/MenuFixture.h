#pragma once
// Test fixture for the front end's scenes: a host with every service a menu uses (and physics, for
// the level a menu may lead to), an empty memory save, the game's data, the real box kit with the
// message box replaced by a recording one, and every process-wide value the menus set put back.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTypes.h"
#include "engine/anim/Animations.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "frontend/LoadingController.h"
#include "frontend/SharedBoxes.h"
#include "game/GameRegistry.h"
#include "profile/Context.h"
#include "profile/Prefs.h"
#include "profile/ProfileDates.h"
#include "profile/SaveKeys.h"
#include "rewards/RatePanelController.h"
#include "tests/profile/ProfileFixture.h"

namespace mctest {

class MenuTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    MenuTest() {
        mc::Camera::SetScreenSize(1280, 720);
        mc::Canvas::SetSafeArea({});
        store.OpenInMemory();
        host.SetStore(&store);
        mc::RegisterEngineComponents();
        game::RegisterGameComponents();
        mc::SceneLoader::Install(host);
        audio.Open(false);
        mc::AudioMixer::Main().Reset();
        mc::Time::SetTimeScale(1);
        ResetContextRecord();
        game::Context::SetConfirmProvider([this]() -> game::IConfirmBox* { return &confirm; });
        game::LoadingController::destinationSceneName.clear();
        // The bare menu: today's daily reward already opened and the rating prompt answered, so
        // neither board covers it unless a test asks for one.
        game::ProfileDates::WriteSaveDate(game::LocalClock::Now());
        game::SaveKeys::DayRewarded.Set(game::SaveKeys::dailyDay.Get());
        game::SaveKeys::RATING_OPENED_COUNT.Set(game::RatePanelController::kVoted);
    }
    ~MenuTest() override {
        host.DestroyAll();
        game::SharedBoxes::Install();
        game::LoadingController::destinationSceneName.clear();
        mc::Application::SetTargetFrameRate(60);
        mc::AudioMixer::Main().Reset();
        mc::Time::SetTimeScale(1);
        ResetContextRecord();
        store.Close();
    }

    ::testing::AssertionResult Load(const char* scene, int frames = 2) {
        if (!host.scenes().LoadNow(scene)) return ::testing::AssertionFailure() << scene << " did not load";
        Frames(frames);
        return ::testing::AssertionSuccess();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    /// One press of the back key: down in one frame, up in the next.
    void PressBack() {
        mc::Input::InjectKey(mc::Key::Escape, true);
        Frames(1);
        mc::Input::InjectKey(mc::Key::Escape, false);
        Frames(1);
    }
    /// Whether a finger on the middle of the button reaches it (shown, and nothing covers it).
    bool Reachable(mc::GameObject* button) {
        if (!button || !button->activeInHierarchy()) return false;
        auto* rt = button->GetComponent<mc::RectTransform>();
        if (!rt) return false;
        ui.Layout();
        mc::Rect r = rt->screenRect();
        return ui.ControlAt({r.x + r.w / 2, r.y + r.h / 2}) == button->GetComponent<mc::Button>();
    }
    /// A finger down on the middle of the button and up the next frame, as a player taps.
    ::testing::AssertionResult Tap(mc::GameObject* button) {
        if (!Reachable(button)) return ::testing::AssertionFailure() << "covered or hidden";
        ui.ConnectInput();  // the system lets go of the input when it goes
        mc::Rect r = button->GetComponent<mc::RectTransform>()->screenRect();
        mc::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        mc::Input::InjectTouch(3, mc::PointerAction::Down, at);
        Frames(1);
        mc::Input::InjectTouch(3, mc::PointerAction::Up, at);
        Frames(1);
        return ::testing::AssertionSuccess();
    }
    const std::string& active() { return host.scenes().activeName(); }
    template <class T>
    T* Find() {
        return host.FindObjectOfType<T>(true);
    }
    mc::GameObject* Object(std::string_view name) { return host.Find(name); }

    mc::KeyValueStore store;
    mc::Host host;
    mc::Physics2D physics{host, mc::PhysicsSettings::Project()};
    mc::Input input{host};
    mc::Tweens tweens{host};
    mc::Animations animations{host};
    mc::Audio audio{host};
    mc::UiSystem ui{host};
    game::LogConfirmBox confirm;
};

}  // namespace mctest
