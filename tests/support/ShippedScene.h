#pragma once
// A shipped scene in a bare host with the services a level needs, stepped a frame at a time: the
// common ground of the tests that play the game's own data.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/anim/Animations.h"
#include "engine/core/Host.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/GameRegistry.h"
#include "profile/Prefs.h"

namespace mctest {

class ShippedScene {
public:
    static constexpr double kDt = 1.0 / 60;

    mc::Host host;
    mc::Physics2D physics{host, mc::PhysicsSettings::Project()};
    mc::Input input{host};
    mc::Tweens tweens{host};
    mc::Animations animations{host};
    mc::UiSystem ui{host};

    /// A clean profile, every component type known, a 1280x720 screen; then `beforeLoad` (a test's
    /// own stand-ins for what registration installs) and the scene, left to settle.
    ::testing::AssertionResult LoadScene(const char* name, int settleFrames = 90,
                                         const std::function<void()>& beforeLoad = {}) {
        mc::RegisterEngineComponents();
        game::RegisterGameComponents();
        if (beforeLoad) beforeLoad();
        game::Prefs::DeleteAll();
        mc::Camera::SetScreenSize(1280, 720);
        mc::SceneLoader::Install(host);
        if (!host.scenes().LoadNow(name))
            return ::testing::AssertionFailure() << "scene " << name << " did not load";
        Frames(settleFrames);
        return ::testing::AssertionSuccess();
    }
    /// Everything destroyed and the profile cleared, for the next test.
    void CloseScene() {
        host.DestroyAll();
        game::Prefs::DeleteAll();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(kDt);
    }
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> out;
        host.FindObjectsOfType(out, true);
        return out;
    }
};

}  // namespace mctest
