// The shipped arena played through its own controls: a dummy shot down with each gun that deals
// damage, the menu and its panels opened and closed, and a spin of the wheel.
#include <gtest/gtest.h>

#include "arena/ArenaControls.h"
#include "arena/BaseWeapon.h"
#include "arena/CharacterHealthSlant.h"
#include "arena/MainMenuController.h"
#include "arena/PanelLuckyWheel.h"
#include "arena/PlayerCtrl.h"
#include "arena/TrainingDummy.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "profile/Prefs.h"
#include "tests/support/ShippedScene.h"

namespace mctest {
namespace {

// Drives the loaded Arena scene by injected keys, button clicks and stepped frames, then reads the
// results from its components. Find resolves an object by path, and Click presses its button and
// runs one frame so the effect can be seen. The shooting tests hold J while placing the player
// relative to a drifting dummy, once on its ground line and once below it. The menu test opens and
// closes the panels in turn and waits out a spin of the wheel.
class ArenaScene : public ::testing::Test, protected ShippedScene {
protected:
    void SetUp() override { ASSERT_TRUE(LoadScene("Arena", 10)); }
    void TearDown() override {
        // A failed assertion can leave a test with J still held. Releasing it here and running a
        // frame before the scene closes keeps the key from staying down in the next test.
        mc::Input::InjectKey(mc::Key::J, false);
        Frames(1);
        CloseScene();
    }
    /// "Root/Child/..." from a root object, inactive children included.
    mc::GameObject* Find(std::string_view path) {
        // With no slash, npos makes substr return the whole path, and the root object itself is
        // the result.
        size_t slash = path.find('/');
        mc::GameObject* root = host.Find(path.substr(0, slash));
        if (!root || slash == std::string_view::npos) return root;
        mc::Transform* t = root->transform().Find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }
    void Click(std::string_view path) {
        mc::GameObject* o = Find(path);
        // An assertion in a helper returns only from the helper: the test is marked failed, but
        // the caller carries on with its next step.
        ASSERT_NE(o, nullptr) << path;
        auto* b = o->GetComponent<mc::Button>();
        ASSERT_NE(b, nullptr) << path;
        // Calls the button directly, so neither pointer position nor what covers the button on
        // screen plays a part.
        b->Click();
        Frames(1);
    }
};

TEST_F(ArenaScene, EveryDamagingGunKnocksADummyDownWhenLinedUpWithIt) {
    auto players = All<NewMode::PlayerCtrl>();
    auto controls = All<NewMode::ArenaControls>();
    ASSERT_EQ(players.size(), 1u);
    ASSERT_EQ(controls.size(), 1u);
    NewMode::PlayerCtrl& player = *players[0];
    mc::GameObject* dummyObject = Find("Dummy2");
    ASSERT_NE(dummyObject, nullptr);
    auto* dummy = dummyObject->GetComponent<NewMode::CharacterHealthSlant>();
    ASSERT_NE(dummy, nullptr);
    // Each name must be among the guns that NextGun steps through, because the loop below ends
    // only on a match.
    for (const char* gun : {"Rifle", "Flamer", "Beam"}) {
        while (player.UsingWeapon->gameObject().name() != gun) controls[0]->NextGun();
        // Wait for the dummy to stand, full.
        for (int i = 0; i < 400 && (dummy->isdied || dummy->GetCurrentHealth() < dummy->MaxHealth); ++i)
            Frames(1);
        // The previous gun has just knocked this dummy down, so the next one may start only once
        // it stands again at full health.
        ASSERT_FALSE(dummy->isdied);
        mc::Input::InjectKey(mc::Key::J, true);
        int frames = 0;
        // At most 60 * 30 = 1800 frames, which is 30 seconds at 60 frames a second; the loop ends
        // early once the dummy is down.
        for (; frames < 60 * 30 && !dummy->isdied; ++frames) {
            // Keep on the dummy's ground line as it drifts, a few units to its left.
            mc::Vec3 d = dummyObject->transform().position();
            player.transform().SetPosition({d.x - 3, d.y, 0});
            Frames(1);
        }
        // The trigger is let go before the next gun is chosen, so the dummy is not shot at while
        // it recovers.
        mc::Input::InjectKey(mc::Key::J, false);
        Frames(2);
        EXPECT_TRUE(dummy->isdied) << gun << " did not knock it down in 30 s";
    }
}

TEST_F(ArenaScene, OffItsGroundLineTheSameShotsMiss) {
    NewMode::PlayerCtrl& player = *All<NewMode::PlayerCtrl>()[0];
    mc::GameObject* dummyObject = Find("Dummy2");
    auto* dummy = dummyObject->GetComponent<NewMode::CharacterHealthSlant>();
    mc::Input::InjectKey(mc::Key::J, true);
    for (int i = 0; i < 120; ++i) {
        mc::Vec3 d = dummyObject->transform().position();
        // The distance to the left is the same 3 units as in the test above, so the 0.5 drop is
        // the only difference in aim.
        player.transform().SetPosition({d.x - 3, d.y - 0.5f, 0});  // below it, inside the floor
        Frames(1);
    }
    // An exact comparison after 120 frames of fire: any health missing at this point fails the
    // test.
    EXPECT_EQ(dummy->GetCurrentHealth(), dummy->MaxHealth);
}

TEST_F(ArenaScene, TheMenuOpensEachPanelShowsBothCurrenciesAndTheWheelSpins) {
    // Written before the menu opens, so the label has to show a stored value and not a default;
    // the other currency is left unset and reads 0.
    game::Prefs::SetInt("USER_DATA_DOLLAR", 321);
    Click("ArenaUI/Menu");
    auto* menu = NewMode::MainMenuController::instance.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->txtCoin->text(), "321");
    EXPECT_EQ(menu->txtMoney->text(), "0");
    EXPECT_TRUE(Find("ArenaUI/MainPanel")->activeSelf());
    // Pairs are needed because a button's name does not always match its panel, as with GameShop
    // and GunShopPanel.
    const std::pair<const char*, const char*> panels[] = {{"Mission", "MissionPanel"},
                                                          {"GameShop", "GunShopPanel"},
                                                          {"AddMoney", "MoneyShopPanel"},
                                                          {"Setting", "SettingPanel"}};
    for (auto [button, panel] : panels) {
        Click(std::string("ArenaUI/MainPanel/") + button);
        std::string path = std::string("ArenaUI/") + panel;
        EXPECT_TRUE(Find(path)->activeSelf()) << panel;
        // Each panel is closed before the next button is pressed, so every pass starts from the
        // main panel.
        Click(path + "/Back");
        EXPECT_FALSE(Find(path)->activeSelf()) << panel;
    }
    Click("ArenaUI/MainPanel/LuckyWheel");
    ASSERT_TRUE(Find("ArenaUI/WheelPanel")->activeSelf());
    auto* wheel = Find("ArenaUI/WheelPanel")->GetComponent<NewMode::PanelLuckyWheel>();
    ASSERT_NE(wheel, nullptr);
    Frames(2);
    Click("ArenaUI/WheelPanel/Spin");
    EXPECT_TRUE(wheel->isSpining);
    // Gives the wheel 300 frames, 5 seconds at 60 frames a second, to come to rest.
    Frames(60 * 5);
    EXPECT_FALSE(wheel->isSpining);
    auto* reward = Find("ArenaUI/WheelPanel/Reward")->GetComponent<mc::CanvasGroup>();
    // The reward is shown and hidden through its group's alpha, so that is read here and not
    // whether the object is active.
    EXPECT_EQ(reward->alpha, 1);
    Click("ArenaUI/WheelPanel/Reward");
    EXPECT_EQ(reward->alpha, 0);
    Click("ArenaUI/WheelPanel/Back");
    EXPECT_FALSE(Find("ArenaUI/WheelPanel")->activeSelf());
    Click("ArenaUI/MainPanel/Back");
    EXPECT_FALSE(Find("ArenaUI/MainPanel")->activeSelf());
}

}  // namespace
}  // namespace mctest
