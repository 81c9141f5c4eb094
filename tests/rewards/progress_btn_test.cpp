// The reward targets of the main menu's progress bar as shipped: each shows its reward's face, and
// a claim opens the gift (the badge empties, the gift rises) before the button goes.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/MainMenuScript.h"
#include "game/level/GameController.h"
#include "rewards/ProgressBtn.h"
#include "tests/frontend/MenuFixture.h"

namespace {

using game::MainMenuScript;
using game::ProgressBtn;

class ProgressBtnTest : public mctest::MenuTest {
protected:
    MainMenuScript& Open(float progress) {
        game::SaveKeys::FirstMainMenu.Set();
        game::Prefs::SetFloat("MISSIONPROGRESS", progress);
        EXPECT_TRUE(Load("MainMenu", 60));
        MainMenuScript* menu = MainMenuScript::instance.get();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    static ProgressBtn& Target(MainMenuScript& m, int j) {
        return *m.TargetPanel->transform().GetChild(j)->gameObject().GetComponent<ProgressBtn>();
    }
    static bool Shown(const mc::Handle<mc::GameObject>& o) { return o && o->activeSelf(); }
    static float GiftY(ProgressBtn& t) {
        return t.gift->GetComponent<mc::RectTransform>()->anchoredPosition().y;
    }
};

TEST_F(ProgressBtnTest, EachTargetShowsItsRewardsFace) {
    MainMenuScript& m = Open(0.1f);
    const auto& targets = m._zoneProperties[0]._zoneTarget;
    ASSERT_EQ(targets.size(), 3u);
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        ProgressBtn& t = Target(m, j);
        const game::ZoneTarget& target = targets[static_cast<size_t>(j)];
        bool character = target._bonusTarget == game::BonusTarget::Character;
        EXPECT_EQ(Shown(t.Character), character);
        EXPECT_EQ(Shown(t.Coin), !character);
        EXPECT_FALSE(Shown(t.gift));
        EXPECT_TRUE(t.PercentText->gameObject().activeSelf());
        EXPECT_FALSE(t.isClick);
        if (character) {
            ASSERT_GE(target.BonusNumber, 1);
            EXPECT_EQ(t.PlayerAvatar->spriteName(),
                      m.Avatars[static_cast<size_t>(target.BonusNumber - 1)].name);
        } else {
            EXPECT_EQ(t.Coin->GetComponentInChildren<mc::Text>()->text(),
                      "+" + std::to_string(target.BonusNumber));
        }
    }
    // Pointing shows the gift over a target not claimed yet, and only then.
    ProgressBtn& first = Target(m, 0);
    first.SetPoint(true);
    Frames(1);
    EXPECT_TRUE(Shown(first.gift));
    first.SetPoint(false);
    Frames(1);
    EXPECT_FALSE(Shown(first.gift));
}

TEST_F(ProgressBtnTest, AClaimOpensTheGiftThenTheButtonGoesAndAReachedTargetOnlyOpens) {
    MainMenuScript& m = Open(0.657f);
    const auto& targets = m._zoneProperties[0]._zoneTarget;
    ProgressBtn& t = Target(m, 0);
    const float home = GiftY(t);
    t.GetComponent<mc::Button>()->Click();
    EXPECT_EQ(game::GameController::GetDollar(), targets[0].BonusNumber);
    EXPECT_TRUE(t.isClick);
    EXPECT_TRUE(t.gameObject().activeSelf()) << "the button stays while its gift opens";
    EXPECT_FALSE(t._myImage->enabled());
    EXPECT_FALSE(t.gift->GetComponent<mc::Image>()->enabled())
        << "the closed gift gives way to the opened one";
    EXPECT_TRUE(Shown(t.gift));
    EXPECT_FALSE(t.PercentText->gameObject().activeSelf());
    t.SetPoint(false);  // the opening is not cut short by the pointer
    Seconds(0.5);
    EXPECT_TRUE(Shown(t.gift));
    EXPECT_GT(GiftY(t), home);
    EXPECT_LT(GiftY(t), home + t.giftRise);
    t.OnClick();  // a second press while it opens changes nothing
    Seconds(0.6);
    EXPECT_FALSE(t.gameObject().activeSelf());
    EXPECT_NEAR(GiftY(t), home + t.giftRise, 0.5f);
    EXPECT_EQ(game::GameController::GetDollar(), targets[0].BonusNumber);

    // A target the progress has not reached neither pays nor opens.
    ProgressBtn& far = Target(m, 2);
    far.GetComponent<mc::Button>()->Click();
    Seconds(1.2);
    EXPECT_FALSE(far.isClick);
    EXPECT_TRUE(far.gameObject().activeSelf());
    EXPECT_TRUE(far._myImage->enabled());

    // Browsing the zones sets the faces up again: the claimed one stays hidden, the gift is home.
    m.ChooZone(true);
    Seconds(2 * m.TransitionTime + 0.1);
    m.ChooZone(false);
    Seconds(2 * m.TransitionTime + 0.1);
    EXPECT_FALSE(t.gameObject().activeSelf());
    ProgressBtn& second = Target(m, 1);
    EXPECT_TRUE(second.gameObject().activeSelf());
    EXPECT_TRUE(second._myImage->enabled());
    EXPECT_FALSE(Shown(second.gift));
}

}  // namespace
