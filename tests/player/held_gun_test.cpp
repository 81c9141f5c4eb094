/*
 * Builds the soldier from his template in a bare host, without a level, and checks which gun
 * drawing his skeleton holds and where that gun's shots start. Each gun is selected through the
 * player control, frames are run so that the animation can overwrite the slot if it is going to,
 * and the slot's attachment is then read back. Positions are turned into the gun bone's space,
 * where "along the barrel" is simply x and the checks do not depend on the pose of the arm.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/anim/Animations.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Host.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Sprite.h"
#include "game/GameRegistry.h"
#include "game/player/PlayerControl.h"
#include "tests/player/LevelFixture.h"

namespace {

using game::PlayerControl;
using Gun = PlayerControl::BulletType;

// The shipped soldier, built from his template with the real registries.
class HeldGun : public ::testing::Test {
protected:
    // The component registries and the scene loader are set up before the template is loaded and
    // instantiated. The later steps build on each other: the control comes from the player, the
    // skeleton from the control and the slot from the skeleton's data, so each is asserted before
    // the next uses it.
    void SetUp() override {
        mctest::FreshProfile();
        mc::RegisterEngineComponents();
        game::RegisterGameComponents();
        mc::SceneLoader::Install(host);
        std::string error;
        const mc::GameObject* t = host.templates().Load("Players/NewPlayer", error);
        ASSERT_NE(t, nullptr) << error;
        player = host.Instantiate(*t, mc::Vec3{0, 0, 0});
        pc = player->GetComponent<PlayerControl>();
        ASSERT_NE(pc, nullptr);
        anim = pc->anim.get();
        ASSERT_NE(anim, nullptr);
        Frames(3);
        slot = anim->data()->FindSlot("gun");
        // Shown casts the slot to an unsigned index, so a missing slot's negative value must stop
        // the test here.
        ASSERT_GE(slot, 0);
    }
    // Destroys the objects while physics and animations still exist; as members declared after
    // host, those two are destroyed before it.
    void TearDown() override { host.DestroyAll(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(1.0 / 60);
    }
    // Looks the attachment up on each call, because changing the gun or the skin can put another
    // one in the slot.
    const mc::Attachment* Shown() const {
        return anim->skeleton()->slots()[static_cast<size_t>(slot)].attachment;
    }
    /// A point of the world in the gun bone's space (the grip at the origin, the barrel along +x).
    mc::Vec2 InGunSpace(mc::Vec3 p) const {
        mc::BonePose g = anim->FindBone("gun");
        // The factor turns degrees into radians, and the offset from the grip is then rotated back
        // by the bone's angle. With the bone at 90 degrees, a point one unit above the grip (dx 0,
        // dy 1) becomes (1, 0), one unit along the barrel.
        float r = g.rotation * 0.017453293f, dx = p.x - g.position.x, dy = p.y - g.position.y;
        return {dx * std::cos(r) + dy * std::sin(r), -dx * std::sin(r) + dy * std::cos(r)};
    }

    mc::Host host;
    mc::Physics2D physics{host, mc::PhysicsSettings{}};
    mc::Animations animations{host};
    mc::GameObject* player = nullptr;
    PlayerControl* pc = nullptr;
    mc::SkeletonAnimation* anim = nullptr;
    int slot = -1;
};

TEST_F(HeldGun, EachGunHasItsOwnDrawingOnTheArmAndItsFlashAtTheBarrelsEnd) {
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->sprite,
              anim->skeleton()
                  ->ResolveAttachment(
                      slot, anim->data()->FindAttachmentName(pc->heldGuns[static_cast<size_t>(Gun::BulletN)]))
                  ->sprite)
        << "the soldier starts with his own gun in his hands";
    std::vector<std::string> drawings;
    // BulletN comes last, so the starting gun is also checked after five others have been held.
    for (Gun gun : {Gun::BulletM, Gun::BulletS, Gun::BulletD, Gun::BulletL, Gun::BulletC, Gun::BulletN}) {
        SCOPED_TRACE(std::string(PlayerControl::Name(gun)));
        pc->ChangeGun(static_cast<int>(gun));
        Frames(20);  // every frame starts again from the setup pose: the gun must stay
        const mc::Attachment* a = Shown();
        ASSERT_NE(a, nullptr);
        for (const std::string& other : drawings) EXPECT_NE(a->sprite, other) << "two guns share a drawing";
        drawings.push_back(a->sprite);

        // The shots leave and the flash shows at the front of this gun's barrel; the aim point
        // stays on the bone's line, so the shots still fly along the barrel.
        std::string error;
        const mc::Sprite* sprite = mc::Sprite::LoadAsset(a->sprite, error);
        ASSERT_NE(sprite, nullptr) << error;
        // The x of the drawing's right edge: the pivot sits at the attachment's x, and the rest of
        // the width lies in front of it. With x 0.2, pivot 0.25, width 0.8 and scale 1 the front
        // is 0.2 + 0.75 * 0.8 = 0.8.
        float front = a->x + (1 - sprite->pivot().x) * sprite->size().x * a->scaleX;
        mc::Vec2 flash = InGunSpace(pc->gunFireEffect->transform().position());
        mc::Vec2 muzzle = InGunSpace(pc->bulletPos->transform().position());
        mc::Vec2 bone = InGunSpace(anim->FindBone("muzzle").position);
        mc::Vec2 aim = InGunSpace(pc->directionFirePos->transform().position());
        mc::Vec2 shots = InGunSpace(pc->MuzzlePos());
        // The front comes from the picture's size, so it gets a looser tolerance than the checks
        // between two transforms. Shots and flash share the front's x but take their y from the
        // muzzle point, which itself stays on the bone.
        EXPECT_NEAR(flash.x, front, 0.04f) << "the flash is not at the end of the drawn barrel";
        EXPECT_NEAR(shots.x, front, 0.04f) << "the shots do not leave from the end of the drawn barrel";
        EXPECT_NEAR(shots.x, flash.x, 1e-3f);
        EXPECT_NEAR(shots.y, muzzle.y, 1e-3f);
        EXPECT_NEAR(flash.y, muzzle.y, 1e-3f);
        EXPECT_NEAR(muzzle.x, bone.x, 1e-3f);
        EXPECT_NEAR(muzzle.y, bone.y, 1e-3f);
        EXPECT_NEAR(aim.x - muzzle.x, 0.5f, 1e-3f);
        EXPECT_NEAR(aim.y, muzzle.y, 1e-3f) << "the shot must go along the barrel";
    }
    // A new skin keeps the gun in hand.
    pc->ChangeGun(static_cast<int>(Gun::BulletC));
    Frames(1);
    // Copies the name, because the slot may hold another attachment once the skin has changed.
    const std::string tube = Shown()->sprite;
    ASSERT_TRUE(anim->SetSkin("vesna"));
    Frames(2);
    EXPECT_EQ(Shown()->sprite, tube);
}

}  // namespace
