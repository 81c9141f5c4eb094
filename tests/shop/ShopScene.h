#pragma once
// The shipped shop scene in a bare host, opened on a save a test prepares, with stand-ins for the
// scenes the shop leads to, and the logging message box to read.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Scenes.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "frontend/LoadingController.h"
#include "profile/Context.h"
#include "profile/Prefs.h"
#include "shop/CharacterView.h"
#include "shop/GunView.h"
#include "shop/ShopController.h"
#include "shop/ShopTabChoose.h"
#include "shop/ShopTutorial.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/ShippedScene.h"

namespace mctest {

/// A fresh folder under /tmp, removed with everything in it.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        char tmpl[] = "/tmp/mc-shop-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const char* name) const { return (path / name).string(); }
};

class ShopScene : public ::testing::Test, protected ShippedScene {
protected:
    mc::KeyValueStore store;
    /// The scenes Open replaces with empty ones; a test that starts in a real one takes it out.
    std::vector<std::string> standIns{"Start", "MainMenu", "Loading"};

    ShopScene() { ResetContextRecord(); }
    ~ShopScene() override {
        CloseScene();
        host.SetStore(nullptr);
        ResetContextRecord();
        game::Context::SetConfirmProvider({});
        game::Context::SetWaitingProvider({});
        game::LoadingController::destinationSceneName.clear();
    }

    /// Registers what the shop needs, clears the save (unless `keepSave`), lets `prepare` fill it, loads a
    /// scene.
    ::testing::AssertionResult Open(const std::function<void()>& prepare = {}, const char* scene = "Shop",
                                    int frames = 30, bool keepSave = false) {
        mc::RegisterEngineComponents();
        game::RegisterGameComponents();
        game::Context::SetConfirmProvider({});
        game::Context::SetWaitingProvider({});
        if (!store.isOpen()) store.OpenInMemory();
        host.SetStore(&store);
        mc::Camera::SetScreenSize(1280, 720);
        mc::SceneLoader::Install(host);
        for (const std::string& name : standIns) StandIn(name.c_str());
        if (!keepSave) game::Prefs::DeleteAll();
        if (prepare) prepare();
        if (!host.scenes().LoadNow(scene))
            return ::testing::AssertionFailure() << "scene " << scene << " did not load";
        Frames(frames);
        return ::testing::AssertionSuccess();
    }
    /// An empty scene under `name` in this host: the tests check where the shop leads, and the
    /// real scenes would move on by themselves (the loading scene loads its destination).
    void StandIn(const char* name) {
        mc::SceneSource source;
        source.prepare = [](std::string&) {
            return std::make_shared<const nlohmann::json>(nlohmann::json::object());
        };
        source.build = [](mc::Host&, const nlohmann::json*, std::string&) { return true; };
        host.scenes().Register(name, -1, std::move(source));
    }

    mc::GameObject* At(const std::string& path) {
        mc::GameObject* root = host.Find("Shop");
        if (!root) return nullptr;
        mc::Transform* t = root->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    void Press(const std::string& path) {
        mc::GameObject* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        mc::Button* b = o->GetComponent<mc::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->Click();
    }
    void BackKey() {
        mc::Input::InjectKey(mc::Key::Escape, true);
        Frames(1);
        mc::Input::InjectKey(mc::Key::Escape, false);
        Frames(1);
    }
    game::ShopController* shop() { return game::ShopController::instance.get(); }
    game::CharacterView* characters() { return host.FindObjectOfType<game::CharacterView>(true); }
    game::GunView* guns() { return host.FindObjectOfType<game::GunView>(true); }
    game::ShopTabChoose* tabs() { return host.FindObjectOfType<game::ShopTabChoose>(true); }
    game::ShopTutorial* tutorial() { return host.FindObjectOfType<game::ShopTutorial>(true); }
    static game::LogConfirmBox& box() { return game::Context::LogConfirm(); }
    /// Switches the tab on, as a press on it would, and lets the shop show its page.
    void OpenTab(int tab) {
        tabs()->_toggle[static_cast<size_t>(tab)]->SetIsOn(true);
        Frames(1);
    }
    /// Shows the catalogue character with this product id on the character page.
    const game::SkinData& ShowCharacter(const std::string& id) {
        OpenTab(0);
        game::CharacterView* view = characters();
        const game::SkinData* skin = view->_characterDatabase->FindById(id);
        EXPECT_NE(skin, nullptr) << id;
        view->SelectItem(*skin);
        return *skin;
    }
    const game::GunData& ShowGun(const std::string& id) {
        OpenTab(1);
        game::GunView* view = guns();
        const game::GunData* gun = view->_gunDatabase->FindById(id);
        EXPECT_NE(gun, nullptr) << id;
        view->SelectItem(*gun);
        return *gun;
    }
};

}  // namespace mctest
