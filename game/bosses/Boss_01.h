#pragma once
// The first boss: a stationary war machine with two small guns on an aiming turret and a main
// cannon, drawn as a skeleton on a movable body part. Three weapon cycles run side by side while it
// is on screen: each small gun fires bursts along its barrel, the cannon plays its attack animation
// before every shell and fires it straight to the world's left. Idle and attack animations switch
// to damaged looks at half health. Its death shakes the camera, plays "die" a second later, and
// the animation's events sink the wreck and switch its hit boxes off.
//
// Intro: each activation switches the hit boxes on and plays "start" 0.75 s later, then the idle.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/BaseEnemy.h"

namespace mc {
class Animator;
}  // namespace mc

namespace game {

class Boss_01 : public BaseEnemy {
public:
    /// Local position the wreck sinks to.
    static constexpr mc::Vec3 kSunkBody{-1.15f, -1.81f, 0};
    static constexpr float kIntroDelay = 0.75f;
    static constexpr float kGunForce = 500;
    static constexpr mc::Vec2 kCannonForce{-500, 0};
    static constexpr float kGunShotScale = 0.5f;
    static constexpr float kGunShotGrow = 0.5f;
    static constexpr float kShellScale = 1;
    static constexpr float kShellGrow = 1;
    /// The cannon waits this much longer than a small gun between shots.
    static constexpr float kCannonExtraDelay = 1;
    static constexpr float kShakePower = 0.3f;
    static constexpr float kShakeSeconds = 3;
    static constexpr float kDieDelay = 1;

    static constexpr std::string_view kStart = "start";
    static constexpr std::string_view kNormalIdle = "normal_idle";
    static constexpr std::string_view kHurtIdle = "hurt_idle";
    static constexpr std::string_view kNormalAttack = "normal_attack";
    static constexpr std::string_view kHurtAttack = "hurt_attack";
    static constexpr std::string_view kDie = "die";
    /// Muzzle state of both small guns.
    static constexpr std::string_view kGunAttackState = "Gun1_Attack";
    /// Trigger of the body's frame animator before each cannon shot.
    static constexpr std::string_view kCannonTrigger = "Cannon";

    // ---- Configuration ----
    mc::Handle<mc::Animator> gun1_anim, gun2_anim;
    /// Pivots of the two small guns.
    mc::Handle<mc::GameObject> gun_1, gun_2;
    /// Hidden shot templates at the muzzles of gun 1, gun 2 and the cannon.
    mc::Handle<mc::GameObject> bullet_1, bullet_2, bullet_3;
    int maxBulletGun_1 = 3, maxBulletGun_2 = 3, maxBulletGun_3 = 3;
    /// Seconds between burst starts, per weapon.
    float attackSpeed_1 = 2, attackSpeed_2 = 2, attackSpeed_3 = 2;
    mc::AssetRef<mc::AudioClip> ExplosionSound, miniExp;
    /// Turned towards the player every frame.
    mc::Handle<mc::GameObject> gun;
    /// Seconds between shots of a small-gun burst; the cannon waits one second more.
    float _delayAttackTime = 0.5f;
    /// The movable body; rests at local (0, 0).
    mc::Handle<mc::GameObject> Body;
    /// The hit boxes. Left empty in data, every box collider on the boss's own object.
    std::vector<mc::Handle<mc::BoxCollider2D>> _boxs;

    // ---- Run time ----
    int _currentBulletGun_1 = 0, _currentBulletGun_2 = 0, _currentBulletGun_3 = 0;
    float _currentTimeGun_1 = 0, _currentTimeGun_2 = 0, _currentTimeGun_3 = 0;
    float _currentAttackTime_1 = 0, _currentAttackTime_2 = 0, _currentAttackTime_3 = 0;
    bool isAttack_Gun_1 = false, isAttack_Gun_2 = false, isAttack_Gun_3 = false;
    /// The cannon's attack animation has started for the next shell.
    bool Shooting = false;
    mc::Vec2 gunRotateDirection;

    // ---- Handlers ----
    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    /// Every activation: hit boxes on, the intro 0.75 s later.
    void OnEnable() override;
    void Start() override;
    void OnEnableEnemy() override;
    /// Aim, then the two small guns and the cannon, each on its own timers.
    void UpdateAttack() override;
    void Kill() override;

    // ---- Operations (the skeleton's animation events call them by name) ----
    /// Sinks the wreck and switches its hit boxes off.
    void TransitionBody();
    /// Body back to rest, hit boxes on.
    void ReTurnBasePosition();
    void PlayExplosionSound();
    void playMiniDieSound();
    /// "start", then the idle chosen now once "start" has played through.
    void PlayStart();

    /// At or below half health the damaged looks are used.
    bool IsHurt() const { return 2 * _currentHp <= hp; }
    std::string_view IdleName() const { return IsHurt() ? kHurtIdle : kNormalIdle; }
    std::string_view AttackName() const { return IsHurt() ? kHurtAttack : kNormalAttack; }

    MC_CALLS(BaseEnemy, MC_CALL(Boss_01, TransitionBody), MC_CALL(Boss_01, ReTurnBasePosition),
             MC_CALL(Boss_01, PlayExplosionSound), MC_CALL(Boss_01, playMiniDieSound),
             MC_CALL(Boss_01, PlayStart))

private:
    struct SmallGun {
        mc::Handle<mc::GameObject>& pivot;
        mc::Handle<mc::GameObject>& bullet;
        mc::Handle<mc::Animator>& muzzle;
        int& maxBullets;
        float& attackSpeed;
        int& fired;
        float& shotTime;
        float& burstTime;
        bool& inBurst;
    };
    void Aim();
    void UpdateGun(const SmallGun& g, float dt);
    void UpdateCannon(float dt);
    void FireGun(const SmallGun& g);
    void FireCannon();
    void SetBoxes(bool on);
    mc::Routine DieShow();
};

}  // namespace game
