#pragma once
// The war-machine boss: a tank that patrols the screen, turning 4 units inside each edge, and every
// attackSpeed seconds on screen stops, turns to the player and runs one of three skills drawn at
// random: twin guns (skill 1), three mortar volleys lobbed at the player (skill 2), or a rain of
// shells that drop at 7, 5 and 3 units left of the camera (skill 3). Its death stops the skill.
#include <array>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/enemies/BaseEnemy.h"

namespace game {

class BattleTank : public BaseEnemy {
public:
    static constexpr float kEdgeMargin = 4;
    static constexpr float kPause = 0.5f;
    static constexpr float kGunForce = 2000;
    static constexpr float kGunShotScale = 0.5f;
    static constexpr float kGunShotEvery = 0.1f;
    static constexpr float kMortarForce = 30;
    /// Mortar shells are aimed this high above the player.
    static constexpr float kMortarLift = 1;
    /// Sideways spread of the aim points of a volley, between neighbouring shells.
    static constexpr float kMortarSpread = 0.3f;
    static constexpr int kVolleys = 3;
    static constexpr float kRainWait = 3;
    static constexpr float kRainScale = 2;
    /// Shell i drops at kRainFirst - kRainStep·i units left of the camera, kRainHeight above it.
    static constexpr float kRainFirst = 7, kRainStep = 2;
    static constexpr float kRainHeightMin = 7, kRainHeightMax = 9;
    static constexpr float kShakePower = 0.4f;
    static constexpr float kShakeSeconds = 3;

    static constexpr std::string_view kSkill1Open = "skill1_open";
    static constexpr std::string_view kSkill1Attack = "skill1_attack";
    static constexpr std::string_view kSkill1Close = "skill1_close";
    static constexpr std::string_view kSkill2 = "skill2";
    static constexpr std::string_view kSkill3 = "skill3";
    static constexpr std::string_view kMove = "move";
    static constexpr std::string_view kDie = "die";

    BattleTank();

    // ---- Configuration ----
    /// Seconds between skill starts (no default of its own: set in data).
    float attackSpeed = 6;
    /// One per skill: guns, mortar, shell rain.
    std::vector<mc::AssetRef<mc::AudioClip>> skillSounds;
    /// Shot templates at the muzzles of the right and left guns; pivots of the two guns.
    mc::Handle<mc::GameObject> bullet_1, bullet_1_left;
    mc::Handle<mc::GameObject> gun_1_r, gun_1_l;
    int maxBulletGun_1 = 3;
    mc::Handle<mc::GameObject> bullet_2;
    int maxBulletGun_2 = 3;
    /// Falling shell, kinematic until dropped.
    mc::Handle<mc::GameObject> bullet_3;
    int maxBulletGun_3 = 3;

    // ---- Run time ----
    std::array<bool, 3> _isSkills{};
    int _currentSkill = 0;
    float _currentAttackTime = 0;
    // The base's _isAttacked marks a skill running.

    // ---- Handlers ----
    void Bind(mc::FieldIO& io) override;
    void OnEnableEnemy() override;
    void UpdateMoving() override;
    /// The skill timer and draw, then the start of a requested skill.
    void UpdateAttack() override;
    void Kill() override;

    /// Where shell i of the rain starts, for a camera at `camera` and a drawn height `h`.
    static mc::Vec3 RainPoint(mc::Vec3 camera, int i, float h) {
        return {camera.x - (kRainFirst - kRainStep * static_cast<float>(i)), camera.y + h, camera.z + 10};
    }

private:
    mc::Routine TwinGuns();
    mc::Routine MortarVolleys();
    mc::Routine ShellRain();
    void FireGun(mc::GameObject* tmpl, mc::GameObject* pivot);
    void Volley();
    void Halt();
    void PlaySkillSound(size_t skill) const;
    void Resume();
};

}  // namespace game
