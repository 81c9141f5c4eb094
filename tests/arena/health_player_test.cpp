// Arena health (limits, death, burns over time) and the player controller.
#include "arena/ArenaControls.h"
#include "arena/NormalGun.h"
#include "arena/PlayerCtrl.h"
#include "profile/Prefs.h"
#include "tests/arena/ArenaFixture.h"

namespace mctest {
namespace {

// Steps characters and a player through the bare host and reads back health, depth, position,
// facing and trigger state. The health tests hurt a Target directly and let frames pass so that
// burns can tick. The player tests build a whole player with MakePlayer, then steer it through
// Direction, injected mouse input, SetTrigger or ArenaControls. Changes made this way show only
// after the frames that carry them out, so the number of frames stepped is part of each check.
// Loops call DestroyAll between rounds so that no earlier character is left in the scene.
class ArenaHealth : public ArenaTest {};

TEST_F(ArenaHealth, HealthStaysWithinItsLimitsAndDeathIsRecordedOnce) {
    auto& h = Target("T", {0, 0}, 50);
    EXPECT_EQ(h.GetCurrentHealth(), 50);
    // Healing at full health is cut off at the maximum: 50 + 30 stays 50.
    h.AddCurrentHealth(30);
    EXPECT_EQ(h.GetCurrentHealth(), 50);
    h.MinusCurrentHealth(20);
    EXPECT_EQ(h.GetCurrentHealth(), 30);
    EXPECT_FALSE(h.isdied);
    // Damage beyond what is left stops at zero: 30 - 1000 gives 0, not -970.
    h.MinusCurrentHealth(1000);
    EXPECT_EQ(h.GetCurrentHealth(), 0);
    EXPECT_TRUE(h.isdied);
    h.SetMaxHealth(20);
    h.SetEnabled(false);
    h.SetEnabled(true);
    EXPECT_EQ(h.GetCurrentHealth(), 20) << "enabling fills the health";
    EXPECT_FALSE(h.isdied);
    // A negative maximum fills to 0 rather than to a negative health.
    h.SetMaxHealth(-5);
    h.SetEnabled(false);
    h.SetEnabled(true);
    EXPECT_EQ(h.GetCurrentHealth(), 0);
}

TEST_F(ArenaHealth, EachFormOfTheBurnTicksItsOwnCountOfTimes) {
    struct Case {
        const char* form;
        int expectedLoss;
        double watch;
    };
    // Each burn is 2 a tick.
    const Case cases[] = {
        {"damage, tick, 3 s, 0.5 s", 10 + 6 * 2, 4},
        {"tick, 3 s, 0.5 s", 6 * 2, 4},
        {"tick, 2 s", 2 * 2, 3},
        {"tick", 5 * 2, 6},
    };
    for (int i = 0; i < 4; ++i) {
        auto& h = Target("T", {0, 0}, 100);
        Frames(1);
        switch (i) {
            case 0:
                // Only this form starts with an immediate hit: 10 at once, then 3 / 0.5 = 6 ticks
                // of 2, a loss of 22. In the other forms the first argument is already the tick.
                h.MinusCurrentHealthOT(10, 2, 3, 0.5f);
                break;
            case 1:
                h.MinusCurrentHealthOT(2, 3, 0.5f);
                break;
            case 2:
                h.MinusCurrentHealthOT(2, 2);
                break;
            case 3:
                h.MinusCurrentHealthOT(2);
                break;
        }
        // Each watch runs longer than its burn, so a tick too many would show up in the loss.
        Seconds(cases[i].watch);
        EXPECT_EQ(100 - h.GetCurrentHealth(), cases[i].expectedLoss) << cases[i].form;
        EXPECT_EQ(h.currentDamageOT, 0) << cases[i].form;
        host.DestroyAll();
    }
}

TEST_F(ArenaHealth, ABurnCanKill) {
    auto& h = Target("T", {0, 0}, 5);
    Frames(1);
    // Three ticks of 3 against 5 health: the first leaves 2, the second would pass zero and is
    // held at 0.
    h.MinusCurrentHealthOT(3, 3, 1);
    Seconds(3.5);
    EXPECT_EQ(h.GetCurrentHealth(), 0);
    EXPECT_TRUE(h.isdied);
}

TEST_F(ArenaHealth, CharactersLowerOnTheFloorAreDrawnInFront) {
    auto& near = Target("Near", {0, -3});
    auto& far = Target("Far", {0, -1});
    // Target places both at z 0; it is the frames that copy the ground height into z, so -3 ends
    // up in front of -1.
    Frames(2);
    EXPECT_LT(near.transform().position().z, far.transform().position().z);
    EXPECT_FLOAT_EQ(near.transform().position().z, -3);
}

class ArenaPlayer : public ArenaTest {
protected:
    /// A player with a body holding two guns, built as the scene builds it.
    NewMode::PlayerCtrl& MakePlayer(mc::Vec2 at) {
        mc::GameObject& p = host.CreateObject("Player");
        // The player stays inactive until its guns, body and floor limits are set, so its
        // components wake with everything in place.
        p.SetActive(false);
        p.transform().SetPosition({at.x, at.y, 0});
        mc::GameObject& body = host.CreateObject("Body", &p.transform());
        // The order matters: the first gun is the one in hand at the start, and the next one is
        // what NextGun brings up.
        for (const char* name : {"Rifle", "Second"}) {
            mc::GameObject& g = host.CreateObject(name, &body.transform());
            mc::GameObject& muzzle = host.CreateObject("Muzzle", &g.transform());
            muzzle.transform().SetLocalPosition({0.6f, 0.9f, 0});
            mc::GameObject& aim = host.CreateObject("Aim", &g.transform());
            aim.transform().SetLocalPosition({12, 0.9f, 0});
            auto& gun = g.AddComponent<NewMode::NormalGun>();
            gun._StartPos = &muzzle;
            gun.EndPos = &aim;
            gun.Accuracy = 1;
            gun.Damage = 7;
        }
        auto& ctrl = p.AddComponent<NewMode::PlayerCtrl>();
        ctrl.body = &body;
        ctrl.floorMin = {-5, -4};
        ctrl.floorMax = {5, -1};
        p.SetActive(true);
        return ctrl;
    }
};

TEST_F(ArenaPlayer, MaximumHealthComesFromTheSave) {
    // The round without a stored value has to come first, because the 150 written in the second
    // stays in the save. With nothing stored the maximum is 100.
    for (int stored : {-1, 150}) {
        if (stored > 0) game::Prefs::SetInt("NEW_MODE_PLAYER_HEALTH", stored);
        auto& ctrl = MakePlayer({0, -2});
        ASSERT_TRUE(ctrl._playerCharacter);
        EXPECT_EQ(ctrl._playerCharacter->GetCurrentHealth(), stored > 0 ? stored : 100);
        ASSERT_TRUE(ctrl.UsingWeapon);
        EXPECT_EQ(ctrl.UsingWeapon->gameObject().name(), "Rifle");
        // The handle is typed as the base weapon. The cast holds because MakePlayer gives the
        // player nothing but NormalGun, and 0.9 is the muzzle's height above the feet.
        EXPECT_NEAR(static_cast<NewMode::BaseGun*>(ctrl.UsingWeapon.get())->DeltaPosY, 0.9f, 1e-5f);
        host.DestroyAll();
    }
}

TEST_F(ArenaPlayer, WalksByDirectionWithinTheFloorAndTurnsToFaceWhereItWalks) {
    auto& ctrl = MakePlayer({0, -2});
    mc::Transform& body = ctrl.body->transform();
    ctrl.Direction = {1, 0};
    Seconds(1);
    // One second moves the player from 0 to 4, a speed of 4 units per second.
    EXPECT_NEAR(ctrl.transform().position().x, 4, 0.05f);
    EXPECT_GT(body.localScale().x, 0);
    ctrl.Direction = {-1, -1};
    Seconds(0.25);
    EXPECT_FALSE(ctrl.isFacingRight);
    EXPECT_LT(body.localScale().x, 0);
    // A diagonal keeps full speed on both axes: 4 * 0.25 = 1 takes y from -2 to -3. A direction
    // scaled to length 1 would reach only about -2.7.
    EXPECT_NEAR(ctrl.transform().position().y, -3, 0.05f);
    Seconds(3);
    EXPECT_FLOAT_EQ(ctrl.transform().position().y, -4) << "kept on the floor";
    ctrl.Direction = {0, 0};
    Frames(3);
    EXPECT_FALSE(ctrl.isFacingRight) << "standing still keeps the facing";
    ctrl.Direction = {1, 0};
    Frames(1);
    EXPECT_TRUE(ctrl.isFacingRight);
}

TEST_F(ArenaPlayer, APressOnTheFloorHoldsTheTriggerAndAPressOnTheUiDoesNot) {
    auto& ctrl = MakePlayer({0, -2});
    auto& target = Target("Dummy", {3, -2}, 100);
    Frames(1);
    // The scene has no UI, so this press counts as one on the floor.
    mc::Input::InjectMouse(mc::PointerAction::Down, {900, 300});
    Frames(2);
    EXPECT_TRUE(ctrl.UsingWeapon->isAttacking);
    mc::Input::InjectMouse(mc::PointerAction::Up, {900, 300});
    Frames(2);
    EXPECT_FALSE(ctrl.UsingWeapon->isAttacking);
    EXPECT_LT(target.GetCurrentHealth(), 100);
    // The fire key does the same.
    ctrl.SetTrigger(true);
    // One frame is enough here, as SetTrigger skips the reading of the button.
    Frames(1);
    EXPECT_TRUE(ctrl.UsingWeapon->isAttacking);
    ctrl.SetTrigger(false);
    Frames(1);
    EXPECT_FALSE(ctrl.UsingWeapon->isAttacking);
}

TEST_F(ArenaPlayer, TheNextGunComesIntoHandAndTheOldOneLetsGo) {
    auto& ctrl = MakePlayer({0, -2});
    mc::GameObject& driver = host.CreateObject("Arena");
    auto& controls = driver.AddComponent<NewMode::ArenaControls>();
    controls.player = &ctrl;
    Frames(1);
    EXPECT_EQ(controls.gunIndex(), 0);
    controls.FireDown();
    Frames(2);  // the button is read on the frame, the trigger on the next physics step
    ASSERT_TRUE(ctrl.UsingWeapon->isAttacking);
    // Kept because UsingWeapon points at the other gun after the switch, which is made with the
    // trigger still held.
    mc::Handle<NewMode::BaseWeapon> first = ctrl.UsingWeapon;
    controls.NextGun();
    Frames(1);
    EXPECT_EQ(ctrl.UsingWeapon->gameObject().name(), "Second");
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(first->isAttacking);
    controls.NextGun();
    EXPECT_EQ(ctrl.UsingWeapon.get(), first.get()) << "wraps round";
}

}  // namespace
}  // namespace mctest
