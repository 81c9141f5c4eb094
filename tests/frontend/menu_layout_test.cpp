// The front end's screens fit the screens players have: on a wide 16:9 screen, a 4:3 tablet and a
// tall phone with a notch on each side, every button of the start screen, the loading screen, the
// main menu and its dialogs lies inside the safe area without covering another, and every text is
// drawn at least 18 pixels high on a 720-pixel-high screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenuScript.h"
#include "profile/DateTime.h"
#include "profile/ProfileDates.h"
#include "profile/SaveKeys.h"
#include "rewards/RatePanelController.h"
#include "tests/frontend/MenuFixture.h"

namespace {

struct Screen {
    const char* name;
    int w, h;
    mc::SafeAreaInsets safe;
};

const Screen kScreens[] = {
    {"16:9", 1280, 720, {}},
    {"4:3", 960, 720, {}},
    {"4:3 large", 2048, 1536, {}},
    {"tall phone with notches", 1560, 720, {80, 30, 80, 0}},
};

class MenuLayoutTest : public mctest::MenuTest {
protected:
    ~MenuLayoutTest() override {
        mc::Camera::SetScreenSize(1280, 720);
        mc::Canvas::SetSafeArea({});
        mc::RectTransform::InvalidateAll();
    }

    /// Every button a press can reach, inside the safe area and apart from the others.
    void CheckButtons(const Screen& s, const std::string& where, size_t atLeast) {
        ui.Layout();
        std::vector<mc::Button*> buttons;
        host.FindObjectsOfType(buttons);
        std::vector<std::pair<mc::Button*, mc::Rect>> shown;
        for (mc::Button* b : buttons) {
            auto* rt = b->gameObject().GetComponent<mc::RectTransform>();
            if (!rt || rt->size().x > 1500) continue;  // a full-screen backdrop
            mc::Rect r = rt->screenRect();
            if (ui.ControlAt({r.x + r.w / 2, r.y + r.h / 2}) != b) continue;  // hidden or covered
            if (b->gameObject().name().find("Hidden") != std::string::npos ||
                b->gameObject().name() == "KeyButton")
                continue;  // unmarked on purpose
            shown.emplace_back(b, rt->screenRect());
        }
        EXPECT_GE(shown.size(), atLeast) << where << ": the buttons a player needs are there to press";
        const float left = s.safe.left - 1, right = static_cast<float>(s.w) - s.safe.right + 1;
        const float bottom = s.safe.bottom - 1, top = static_cast<float>(s.h) - s.safe.top + 1;
        for (auto& [b, r] : shown) {
            SCOPED_TRACE(where + " " + b->gameObject().name());
            EXPECT_GE(r.x, left);
            EXPECT_LE(r.x + r.w, right);
            EXPECT_GE(r.y, bottom);
            EXPECT_LE(r.y + r.h, top);
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const mc::Rect& a = shown[i].second;
                const mc::Rect& b = shown[j].second;
                bool apart = a.x + a.w <= b.x + 1 || b.x + b.w <= a.x + 1 || a.y + a.h <= b.y + 1 ||
                             b.y + b.h <= a.y + 1;
                // A button inside another (the coin page's "+" in the wallet) is fine.
                bool nested = shown[i].first->transform().IsChildOf(shown[j].first->transform()) ||
                              shown[j].first->transform().IsChildOf(shown[i].first->transform());
                EXPECT_TRUE(apart || nested) << where << ": " << shown[i].first->gameObject().name()
                                             << " covers " << shown[j].first->gameObject().name();
            }
    }
    void CheckTexts(const std::string& where) {
        std::vector<mc::Text*> texts;
        host.FindObjectsOfType(texts, true);
        for (mc::Text* t : texts) {
            if (t->text().empty() && t->gameObject().name() != "Percent" &&
                t->gameObject().name() != "Request")
                continue;
            EXPECT_GE(t->fontSize, 18)
                << where << ": " << t->gameObject().name() << " \"" << t->text() << "\"";
        }
    }
    void Use(const Screen& s) {
        mc::Camera::SetScreenSize(s.w, s.h);
        mc::Canvas::SetSafeArea(s.safe);
        mc::RectTransform::InvalidateAll();
    }
};

TEST_F(MenuLayoutTest, EveryScreenFitsWideTabletAndNotchedScreens) {
    game::SaveKeys::FirstMainMenu.Set();
    game::Prefs::SetInt("1stStart", 1);
    // The reward boards open over the menu on their own starts; they are checked on their own below.
    auto dayRewarded = [] {
        game::ProfileDates::WriteSaveDate(game::LocalClock::Now());
        game::SaveKeys::DayRewarded.Set(game::SaveKeys::dailyDay.Get());
    };
    dayRewarded();
    game::SaveKeys::RATING_OPENED_COUNT.Set(game::RatePanelController::kVoted);
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        Use(s);
        for (const char* scene : {"Start", "MainMenu"}) {
            host.DestroyAll();
            ASSERT_TRUE(Load(scene, 60));
            CheckButtons(s, scene, scene == std::string("Start") ? 3 : 8);
            CheckTexts(scene);
        }
        // The main menu's dialogs, one at a time.
        game::MainMenuScript* m = game::MainMenuScript::instance.get();
        ASSERT_NE(m, nullptr);
        for (auto* panel : {&m->settingPanel, &m->resetPanel, &m->resetAllPanel, &m->quitPanel}) {
            mc::GameObject* p = panel->get();
            ASSERT_NE(p, nullptr);
            p->SetActive(true);
            Frames(30);
            CheckButtons(s, "MainMenu " + p->name(), 2);
            p->SetActive(false);
        }
        // A new day's calendar (its claim button), then the rating prompt (five stars, rate, later).
        game::ProfileDates::WriteSaveDate(game::LocalClock::FromUtcTicks(game::LocalClock::Now().UtcTicks() -
                                                                         2 * game::DateTime::kTicksPerDay));
        host.DestroyAll();
        ASSERT_TRUE(Load("MainMenu", 90));
        CheckButtons(s, "MainMenu daily board", 1);
        dayRewarded();
        game::SaveKeys::RATING_OPENED_COUNT.Set(4);
        host.DestroyAll();
        ASSERT_TRUE(Load("MainMenu", 60));
        CheckButtons(s, "MainMenu rating prompt", 7);
        game::SaveKeys::RATING_OPENED_COUNT.Set(game::RatePanelController::kVoted);
        game::LoadingController::destinationSceneName = "MainMenu";
        host.DestroyAll();
        ASSERT_TRUE(host.scenes().LoadNow("Loading"));
        ui.Layout();
        CheckTexts("Loading");
    }
}

}  // namespace
