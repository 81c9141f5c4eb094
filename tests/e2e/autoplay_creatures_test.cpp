// The built-in player meets each creature, drone, tank and the turret of the test level on its
// own, headless and in-process: it starts a little short of the kind's encounter trigger with the
// other triggers switched off, and must kill what the trigger brings without dying.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Autoplay.h"
#include "app/AutoplayBot.h"
#include "app/Session.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/EnableEnemy.h"
#include "game/level/GameController.h"
#include "game/player/PlayerHealth.h"

namespace {

// Plays a table of encounters one after another, building a new session, render system and bot for
// each row. Within a row the order matters: the scene is thinned to one trigger before any frame
// runs, the player settles and is moved, and only then does the bot exist. From there the loop
// steps a frame at a time, tracking deaths, whether an enemy has appeared and whether one is still
// alive, until the fight is won or the row's time runs out.
struct Meeting {
    const char* kind;  // the trigger's enemy name
    float seconds;     // within which everything it brings is dead
};

// Each name is used twice: matched whole against a trigger's name, and as a prefix of the enemy
// objects' names.
const Meeting kMeetings[] = {
    {"Turret", 40}, {"Predator", 40}, {"Dog", 40},     {"Bug_1", 40}, {"FlyWorm", 40},
    {"UFO1", 60},   {"Girida", 60},   {"D-Cokka", 60}, {"Tara", 60},
};

class AutoplayCreatures : public ::testing::Test {
protected:
    void SetUp() override {
        profile = std::filesystem::temp_directory_path() /
                  ("marrowcrest_creatures_" + std::to_string(::getpid()) + ".db");
        std::filesystem::remove(profile);
    }
    void TearDown() override { std::filesystem::remove(profile); }
    std::filesystem::path profile;
};

TEST_F(AutoplayCreatures, TheBotBeatsEachKindWithoutDying) {
    for (const Meeting& m : kMeetings) {
        SCOPED_TRACE(m.kind);
        // The save is emptied for each row, so nothing stored in one encounter carries over into
        // the next.
        std::filesystem::remove(profile);
        app::SessionConfig config;
        config.profile = profile.string();
        config.loadSounds = false;
        config.seed = 7;
        app::Session session(config);
        mc::RenderSystem render(session.host(), 1280, 720);
        app::SyncSafeArea();
        ASSERT_TRUE(session.host().scenes().LoadNow("TestLevel"));
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) session.host().Frame(1.0 / 60);
        };
        game::GameController* gc = game::GameController::instance.get();
        ASSERT_NE(gc, nullptr);
        game::EnableEnemy* trigger = nullptr;
        std::vector<game::EnableEnemy*> triggers;
        session.host().FindObjectsOfType(triggers);
        // If two triggers shared the name, both would stay active and the last one found would be
        // watched.
        for (game::EnableEnemy* s : triggers) {
            if (s->name == m.kind)
                trigger = s;
            else
                s->gameObject().SetActive(false);
        }
        ASSERT_NE(trigger, nullptr);
        frames(120);
        mc::GameObject* player = gc->_playerTrans.get();
        ASSERT_NE(player, nullptr);
        auto* health = player->GetComponent<game::PlayerHealth>();
        // A trigger at x = 50 with a distance of 8 puts the player at 50 - 8 - 4 = 38.
        const float x = trigger->transform().position().x - trigger->distanceToPlayer - 4;
        mc::Vec3 p = player->transform().position();
        player->transform().SetPosition({x, p.y + 0.5f, p.z});
        if (auto* rb = player->GetComponent<mc::Rigidbody2D>()) rb->SetVelocity({0, 0});
        frames(60);  // the camera catches up

        app::AutoplayBot bot(session.host(), nullptr);
        std::vector<game::BaseEnemy*> live;
        int deaths = 0;
        bool wasDead = false, brought = false, beaten = false;
        for (int i = 0; i < static_cast<int>(m.seconds * 60) && !beaten; ++i) {
            frames(1);
            bool dead = health && health->isDied;
            // Only the change from alive to dead counts, so a death lasting many frames adds one.
            deaths += dead && !wasDead;
            wasDead = dead;
            // Latched, because the trigger's current enemy may be gone again by a later frame.
            brought = brought || trigger->_currentEnemy;
            // While the trigger's number is above zero, a cleared field is not yet a win.
            if (!brought || trigger->number > 0) continue;
            live.clear();
            session.host().FindObjectsOfType(live);
            // Presumed beaten until a living enemy of the kind refutes it, so an empty list also
            // counts as beaten.
            beaten = true;
            for (game::BaseEnemy* e : live)
                if (e->gameObject().name().rfind(m.kind, 0) == 0 && !e->isDeath) beaten = false;
        }
        EXPECT_TRUE(brought) << "the trigger never woke its enemy";
        EXPECT_TRUE(beaten) << "not beaten in " << m.seconds << " s";
        EXPECT_EQ(deaths, 0);
    }
}

}  // namespace
