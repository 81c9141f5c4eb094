// The start scene as shipped: the chosen character comes back into Context, the stored music and
// sound switches are applied before the title music starts, play leads to the main menu, the shop
// button refuses kindly while there is no shop, the back key asks before quitting (and closes an
// open box first), and the first-run pointer lifts the play button until play is pressed.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "frontend/AudioManager.h"
#include "frontend/BaseBox.h"
#include "frontend/SettingBox.h"
#include "frontend/StartScene.h"
#include "frontend/StartSceneTutorial.h"
#include "profile/SaveKeys.h"
#include "tests/frontend/MenuFixture.h"

namespace {

using game::Context;
using game::StartScene;

class StartSceneTest : public mctest::MenuTest {
protected:
    // A parameter the mixer does not know fails the test here, through GetFloat's false result, so
    // callers can compare the returned level without a check of their own.
    float Db(std::string_view parameter) {
        float db = 123;
        EXPECT_TRUE(mc::AudioMixer::Main().GetFloat(parameter, db));
        return db;
    }
};

// Each case fills Context with "kept" values before the load, so a field the scene writes can be
// told from one it leaves alone. Page 99 is the case that needs this: all four fields must come
// out as they went in.
TEST_F(StartSceneTest, RestoresTheChosenCharacter) {
    struct Case {
        int page;  // -1: absent
        const char* id;
        const char* skin;
        int shield;
        game::BulletType bullet;
    };
    const Case cases[] = {
        {-1, "character1", "rook", 0, game::BulletType::Basic},  // fresh install: the first one
        {1, "character2", "vesna", 1, game::BulletType::CType},
        {3, "character4", "tamsin", 2, game::BulletType::DType},
        {99, "kept", "kept-skin", 7, game::BulletType::MType},  // beyond the catalogue: as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        host.DestroyAll();
        // The page stored by the case before would otherwise still be there, and the -1 case would
        // not be a fresh install.
        game::Prefs::DeleteAll();
        Context::Id = "kept";
        Context::skinState = "kept-skin";
        Context::shieldAmount = 7;
        Context::bulletType = game::BulletType::MType;
        // Cleared so that finding it true after the load proves this load set it, not an earlier
        // case.
        Context::IsInit = false;
        // Pages count from zero: a stored 1 brings back "character2" and a stored 3 "character4".
        // With -1 nothing is written, and the scene falls back to "character1".
        if (c.page >= 0) game::SaveKeys::CURRENT_PAGE.Set(c.page);
        ASSERT_TRUE(Load("Start"));
        EXPECT_TRUE(Context::IsInit);
        EXPECT_EQ(Context::Id, c.id);
        EXPECT_EQ(Context::skinState, c.skin);
        EXPECT_EQ(Context::shieldAmount, c.shield);
        EXPECT_EQ(Context::bulletType, c.bullet);
    }
    EXPECT_EQ(mc::Application::targetFrameRate(), StartScene::kFrameRate);
}

// Music is stored as off, so the order shows in the result: right after the load the title music
// is still silent, and 0.3 seconds later the mixer holds the off level and the source is playing.
TEST_F(StartSceneTest, AppliesTheStoredSwitchesThenStartsTheTitleMusic) {
    game::SaveKeys::music.Set(0);
    ASSERT_TRUE(Load("Start", 1));
    auto* bgm = Object("TitleMusic")->GetComponent<mc::AudioSource>();
    ASSERT_NE(bgm, nullptr);
    EXPECT_FALSE(bgm->isPlaying()) << "the music waits for the switches";
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Db(game::AudioManager::kMusicParameter), game::AudioManager::kOffDb);
    EXPECT_FLOAT_EQ(Db(game::AudioManager::kSoundParameter), game::AudioManager::kOnDb);
    EXPECT_TRUE(bgm->isPlaying()) << "muted in the mix, the title music still plays";
    // The silence has to come from the mixer's level alone. A source with its own mute flag set
    // would stay silent after the music switch went back on.
    EXPECT_FALSE(bgm->mute);
}

// Runs with or without a "Shop" scene in the host: it expects the refusal message in one case and
// the scene change in the other, and both paths end on the start scene with a valid pointer for
// the play press.
TEST_F(StartSceneTest, PlayLeadsToTheMainMenuAndShopRefusesWithoutAShop) {
    ASSERT_TRUE(Load("Start"));
    auto* start = Find<StartScene>();
    ASSERT_NE(start, nullptr);
    start->OnClickShopButton();
    Frames(2);
    // The scene the player came from is recorded on the press itself, even when the shop then
    // refuses.
    EXPECT_EQ(Context::currentScene, "Start");
    if (!host.scenes().Has("Shop")) {
        EXPECT_EQ(active(), "Start");
        EXPECT_EQ(confirm.message(), "The shop is not open yet.");
        // Answers the refusal so that no open box is left over when play is pressed.
        confirm.PressYes();
    } else {
        EXPECT_EQ(active(), "Shop");
        ASSERT_TRUE(Load("Start"));
        // Loading the scene again makes new objects, so the earlier StartScene pointer must not be
        // used any more.
        start = Find<StartScene>();
    }
    // Visiting or being refused the shop does not count as a first start; only the play press
    // below sets the mark.
    EXPECT_FALSE(game::SaveKeys::FirstTimeStart.Get());
    start->OnClickPlayButton();
    Frames(2);
    EXPECT_TRUE(game::SaveKeys::FirstTimeStart.Get());
    EXPECT_EQ(active(), "MainMenu");
}

// One back press does one thing: the first closes the settings box and must not also bring up the
// quit question, which the second press does.
TEST_F(StartSceneTest, BackKeyClosesAnOpenBoxElseAsksBeforeQuitting) {
    ASSERT_TRUE(Load("Start"));
    Find<StartScene>()->OnClickSettingButton();
    // Gives the box time to open before it is looked up as the current one.
    Frames(40);
    ASSERT_NE(game::BaseBox::currentBaseBox(), nullptr) << "the settings box is open";
    PressBack();
    EXPECT_EQ(game::BaseBox::currentBaseBox(), nullptr);
    EXPECT_EQ(confirm.shownCount(), 0) << "closing the box took the key";

    PressBack();
    ASSERT_TRUE(confirm.isOpen());
    EXPECT_EQ(confirm.message(), "Do you want to quit?");
    EXPECT_EQ(confirm.yesLabel(), "Yes");
    EXPECT_EQ(confirm.noLabel(), "No");
    confirm.PressNo();
    Frames(1);
    EXPECT_FALSE(host.quitRequested());
    // Asking again after a "No" shows that the refusal left the back key working. The quit request
    // is then read straight after "Yes", with no frame in between.
    PressBack();
    confirm.PressYes();
    EXPECT_TRUE(host.quitRequested());
}

// The lift is done by reparenting: play becomes a child of the tutorial's Bg while the pointer is
// up, so its parent tells whether it is lifted. The hand hangs under HandMove, and it is HandMove
// that must sit on the button.
TEST_F(StartSceneTest, FirstRunPointerLiftsPlayUntilPlayIsPressed) {
    ASSERT_TRUE(Load("Start"));
    auto* tutorial = Find<game::StartSceneTutorial>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->gameObject().activeSelf());
    mc::GameObject* play = tutorial->PlayBtn.get();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->transform().parent(), &tutorial->Bg->transform()) << "drawn above the backdrop";
    EXPECT_EQ(tutorial->Hand->transform().parent(), &tutorial->HandMove->transform());
    mc::Vec3 hand = tutorial->HandMove->transform().position();
    mc::Vec3 button = play->transform().position();
    EXPECT_NEAR(hand.x, button.x, 0.01f);
    EXPECT_NEAR(hand.y, button.y, 0.01f);

    // Pressing play marks it done (and leaves for the menu); the next start shows no pointer.
    play->GetComponent<mc::Button>()->Click();
    // The mark is written during the click, before any frame runs, so it is stored by the time the
    // scene changes.
    EXPECT_EQ(game::Prefs::GetInt(tutorial->StringPref, 0), 1);
    // Lets the change to the menu happen first, so that it cannot land on top of the start scene
    // loaded next.
    Frames(2);
    ASSERT_TRUE(Load("Start"));
    tutorial = Find<game::StartSceneTutorial>();
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
    EXPECT_NE(tutorial->PlayBtn->transform().parent(), &tutorial->Bg->transform());
}

// A stored 1 in TutorialShow means off. Play is never pressed in this test, so the switch is what
// keeps the pointer hidden.
TEST_F(StartSceneTest, TutorialsStayHiddenWhenSwitchedOff) {
    game::SaveKeys::TutorialShow.Set(1);
    ASSERT_TRUE(Load("Start"));
    EXPECT_FALSE(Find<game::StartSceneTutorial>()->gameObject().activeSelf());
}

}  // namespace
