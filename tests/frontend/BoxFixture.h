#pragma once
// Test fixture for the message boxes and the popup layer: a host with tweens, input and the UI,
// an empty save in a scratch folder, the game's real templates from the data folder, and Context handing out
// the real boxes. Frames are 1/64 s, so tween times fall on whole frames.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "frontend/BaseScene.h"
#include "frontend/SharedBoxes.h"
#include "tests/profile/ProfileFixture.h"

namespace mctest {

class BoxTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64;

    BoxTest() {
        mc::Camera::SetScreenSize(1280, 720);
        mc::Canvas::SetSafeArea({});
        char folder[] = "/tmp/mc-boxes-XXXXXX";
        if (mkdtemp(folder)) _folder = folder;
        store.Open(_folder + "/profile.db");
        host.SetStore(&store);
        mc::SceneLoader::Install(host);
        mc::AudioMixer::Main().Reset();
        mc::Time::SetTimeScale(1);
        ResetContextRecord();
        game::SharedBoxes::Install();
    }
    ~BoxTest() override {
        host.DestroyAll();
        game::Context::SetConfirmProvider({});
        game::Context::SetWaitingProvider({});
        mc::AudioMixer::Main().Reset();
        mc::Time::SetTimeScale(1);
        store.Close();
        std::error_code ec;
        if (!_folder.empty()) std::filesystem::remove_all(_folder, ec);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 64 + 0.5)); }
    /// One press of the device back key: down in one frame, up in the next.
    void PressBack() {
        mc::Input::InjectKey(mc::Key::Escape, true);
        Frames(1);
        mc::Input::InjectKey(mc::Key::Escape, false);
        Frames(1);
    }
    /// A copy of one of the game's templates, as the app makes its persistent objects.
    mc::GameObject& Make(std::string_view path) {
        std::string error;
        mc::GameObject* original = host.templates().Load(path, error);
        EXPECT_NE(original, nullptr) << path << ": " << error;
        if (!original) return host.CreateObject("missing");
        return *host.Instantiate(*original);
    }

    std::string _folder;
    mc::KeyValueStore store;
    mc::Host host;
    mc::Tweens tweens{host};
    mc::Input input{host};
    mc::UiSystem ui{host};
};

}  // namespace mctest
