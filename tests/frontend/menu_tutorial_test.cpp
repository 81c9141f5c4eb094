// The main menu's first-visit overlay: shown until play is pressed, the play button lifted above
// the backdrop once the menu has shown, and the backdrop's hint flashing on the fourth quick tap.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "frontend/MainMenuScript.h"
#include "frontend/MainMenuTutorial.h"
#include "frontend/TutBackground.h"
#include "profile/SaveKeys.h"
#include "tests/frontend/MenuFixture.h"

namespace {

class MenuTutorialTest : public mctest::MenuTest {};

TEST_F(MenuTutorialTest, FirstVisitLiftsPlayAndPlayEndsItForGood) {
    ASSERT_TRUE(Load("MainMenu", 1));
    auto* tutorial = Find<game::MainMenuTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->StringPref, "1stMainMenu");
    ASSERT_TRUE(tutorial->gameObject().activeSelf());
    mc::GameObject* play = tutorial->PlayBtn.get();
    ASSERT_NE(play, nullptr);
    EXPECT_NE(play->transform().parent(), &tutorial->Bg->transform()) << "lifted only after the menu shows";
    float show = game::MainMenuScript::instance->GetFirstShowTime();
    ASSERT_GT(show, 0);
    Seconds(show + 0.1);
    EXPECT_EQ(play->transform().parent(), &tutorial->Bg->transform());
    mc::Vec3 at = play->transform().position();
    EXPECT_NEAR(tutorial->Hand->transform().position().x, at.x, 0.01f);
    EXPECT_NEAR(tutorial->Bg->transform().position().y, at.y, 0.01f);

    // Play is bound to the tutorial's Done.
    bool bound = false;
    for (const auto& call : play->GetComponent<mc::Button>()->onClick.bound)
        bound = bound || (call.component == "MainMenuTutorial" && call.call == "Done");
    EXPECT_TRUE(bound);
    tutorial->Done();
    EXPECT_TRUE(game::SaveKeys::FirstMainMenu.Get());
    host.DestroyAll();
    ASSERT_TRUE(Load("MainMenu", 1));
    EXPECT_FALSE(Find<game::MainMenuTutorial>()->gameObject().activeSelf()) << "no overlay once done";
}

TEST_F(MenuTutorialTest, FourQuickTapsOnTheBackdropFlashTheHint) {
    ASSERT_TRUE(Load("MainMenu", 1));
    auto* backdrop = Find<game::TutBackground>();
    ASSERT_NE(backdrop, nullptr);
    mc::Text* label = backdrop->Label.get();
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->color().a, 0);
    auto* button = backdrop->GetComponent<mc::Button>();
    ASSERT_NE(button, nullptr);
    auto tap = [&] {
        button->Click();
        Seconds(0.5);
    };
    for (int i = 0; i < 3; ++i) tap();
    EXPECT_FLOAT_EQ(label->color().a, 0) << "three taps show nothing";
    tap();
    EXPECT_GT(label->color().a, 0.7f) << "the fourth quick tap shows the hint";
    EXPECT_EQ(backdrop->counter, 0);
    Seconds(2.2);
    EXPECT_FLOAT_EQ(label->color().a, 0) << "faded out within 2 s";

    // A 2 s pause between taps starts the count again.
    tap();
    tap();
    Seconds(2.1);
    EXPECT_EQ(backdrop->counter, 0);
    tap();
    tap();
    EXPECT_FLOAT_EQ(label->color().a, 0);
}

}  // namespace
