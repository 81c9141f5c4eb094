/*
 * Runs three weapon cycles from one per-frame call, after turning the turret so that shots leave
 * along this frame's aim. The small guns share one routine working on references to their own
 * counters; the cannon has a separate cycle that ties each shell to an attack animation. Follow-up
 * idles all run under one routine name, so whatever starts a new animation first stops the idle
 * still waiting. Death stops that chain too and plays its own delayed show, and waking puts the
 * sunk body and the hit boxes back.
 */
#include "game/bosses/Boss_01.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "game/enemies/EnemyEffects.h"

namespace game {
namespace {
constexpr std::string_view kChain = "chain";
}  // namespace

void Boss_01::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("gun1_anim", gun1_anim);
    io("gun2_anim", gun2_anim);
    io("gun_1", gun_1);
    io("gun_2", gun_2);
    io("bullet_1", bullet_1);
    io("bullet_2", bullet_2);
    io("bullet_3", bullet_3);
    io("maxBulletGun_1", maxBulletGun_1);
    io("maxBulletGun_2", maxBulletGun_2);
    io("maxBulletGun_3", maxBulletGun_3);
    io("attackSpeed_1", attackSpeed_1);
    io("attackSpeed_2", attackSpeed_2);
    io("attackSpeed_3", attackSpeed_3);
    io("ExplosionSound", ExplosionSound);
    io("miniExp", miniExp);
    io("gun", gun);
    io("_delayAttackTime", _delayAttackTime);
    io("Body", Body);
    io("_boxs", _boxs);
}

void Boss_01::Awake() {
    BaseEnemy::Awake();
    // Boxes set in data win. The fallback takes only those on this object, not on its children.
    if (_boxs.empty()) {
        std::vector<mc::BoxCollider2D*> own;
        gameObject().GetComponents(own);
        for (mc::BoxCollider2D* b : own) _boxs.emplace_back(b);
    }
}

void Boss_01::OnEnable() {
    SetBoxes(true);
    // A scheduled call, not a routine: waking stops the boss's routines right after activation.
    Invoke("PlayStart", kIntroDelay);
}

void Boss_01::Start() {
    BaseEnemy::Start();
    Shooting = false;
    if (mc::GameObject* b = Body.get()) b->transform().SetLocalPosition({0, 0, 0});
}

void Boss_01::OnEnableEnemy() {
    // The base reset comes first: it stops old routines and restores health and facing. The body
    // is then raised in case the last life ended with it sunk.
    BaseEnemy::OnEnableEnemy();
    ReTurnBasePosition();
}

void Boss_01::PlayStart() {
    // Killed before the intro came due: the death show keeps the skeleton.
    if (isDeath) return;
    PlayAnim(kStart, false);
    StopRoutine(kChain);
    // The idle's name is fixed here. Health that falls to half during "start" shows only from the
    // next cannon attack on.
    if (gameObject().activeInHierarchy())
        StartRoutine(kChain, PlayAnimAfterAnim(std::string(kStart), std::string(IdleName()), true));
}

void Boss_01::UpdateAttack() {
    Aim();
    const float dt = mc::Time::deltaTime();
    // The struct holds references, so the counters advanced in UpdateGun are this object's own
    // fields even though it is passed as const.
    UpdateGun({gun_1, bullet_1, gun1_anim, maxBulletGun_1, attackSpeed_1, _currentBulletGun_1,
               _currentTimeGun_1, _currentAttackTime_1, isAttack_Gun_1},
              dt);
    UpdateGun({gun_2, bullet_2, gun2_anim, maxBulletGun_2, attackSpeed_2, _currentBulletGun_2,
               _currentTimeGun_2, _currentAttackTime_2, isAttack_Gun_2},
              dt);
    UpdateCannon(dt);
}

void Boss_01::Aim() {
    mc::GameObject* g = gun.get();
    if (!g) return;
    gunRotateDirection = PlayerPosition().xy() - g->transform().position().xy();
    // Without a player PlayerPosition returns the boss's own position. A zero vector has no
    // direction, so the turret keeps its last angle.
    if (gunRotateDirection.x == 0 && gunRotateDirection.y == 0) return;
    // Mirrored, local +x points the other way: the angle is taken from the mirrored vector.
    float dx = _isfacingLeft ? gunRotateDirection.x : -gunRotateDirection.x;
    // Facing left, a player at offset (-4, 4) gives atan2(4, -4) = 135 degrees; mirrored, one at
    // (4, 4) gives the same 135.
    g->transform().SetRotation(std::atan2(gunRotateDirection.y, dx) * mc::kRad2Deg);
}

// Two timers: burstTime runs all the time and opens bursts, shotTime runs only inside one. With
// the defaults a burst opens at 2 s, fires near 2.5, 3 and 3.5 s, and the next opens at 4 s.
void Boss_01::UpdateGun(const SmallGun& g, float dt) {
    g.burstTime += dt;
    if (g.burstTime >= g.attackSpeed && _currentHp > 0) {
        g.inBurst = true;
        g.burstTime = 0;  // keeps counting during the burst
    }
    if (!g.inBurst) return;
    g.shotTime += dt;
    if (g.shotTime < _delayAttackTime) return;
    g.shotTime = 0;
    FireGun(g);
    // Counted after firing, so a maximum of 0 still gives one shot per burst.
    if (++g.fired >= g.maxBullets) {
        g.inBurst = false;
        g.fired = 0;
    }
}

void Boss_01::FireGun(const SmallGun& g) {
    mc::GameObject* tmpl = g.bullet.get();
    mc::GameObject* shot = CopyAt(tmpl);
    if (mc::Animator* a = g.muzzle.get()) a->Play(kGunAttackState);
    // CopyAt gives null for a null template, so past this check the template can be read as well.
    if (!shot) return;
    shot->SetActive(true);
    mc::Tween::Scale(shot->transform(), kGunShotScale, kGunShotGrow);
    // The muzzle offset, not normalised: the gun's turn sets the direction, its length the speed.
    mc::Vec2 offset = tmpl->transform().position().xy();
    if (mc::GameObject* pivot = g.pivot.get()) offset = offset - pivot->transform().position().xy();
    // A muzzle 0.8 units from its pivot gives a force of 0.8 * 500 = 400 along the barrel.
    if (auto* rb = shot->GetComponent<mc::Rigidbody2D>())
        rb->AddForce(offset * kGunForce, mc::ForceMode2D::Force);
}

// Like a small gun's cycle, but each shell waits for its animation. With the defaults a series
// opens at 2 s and fires near 3.5, 5 and 6.5 s; the series timer also comes due at 4 and 6 s
// without effect, so the next series opens at 8 s.
void Boss_01::UpdateCannon(float dt) {
    _currentAttackTime_3 += dt;
    if (_currentAttackTime_3 >= attackSpeed_3 && _currentHp > 0) {
        isAttack_Gun_3 = true;
        _currentAttackTime_3 = 0;
    }
    if (!isAttack_Gun_3) return;
    // Shooting lets the animation start once per shell; without it every frame of the wait would
    // restart it.
    if (!Shooting) {
        if (mc::Animator* a = _anim.get()) a->SetTrigger(kCannonTrigger);
        // Read once, so the animation played and the one whose length is waited for are the same
        // even if health changes.
        std::string_view attack = AttackName();
        PlayAnim(attack, false);
        // A chain still waiting from the shot before would cut this attack short.
        StopRoutine(kChain);
        StartRoutine(kChain, PlayAnimAfterAnim(std::string(attack), std::string(IdleName()), true));
        Shooting = true;
    }
    _currentTimeGun_3 += dt;
    if (_currentTimeGun_3 < _delayAttackTime + kCannonExtraDelay) return;
    _currentTimeGun_3 = 0;
    FireCannon();
    // If shells remain, the next frame starts the next attack animation.
    Shooting = false;
    if (++_currentBulletGun_3 >= maxBulletGun_3) {
        isAttack_Gun_3 = false;
        _currentBulletGun_3 = 0;
    }
}

void Boss_01::FireCannon() {
    mc::GameObject* shell = CopyAt(bullet_3.get());
    if (!shell) return;
    shell->SetActive(true);
    mc::Tween::Scale(shell->transform(), kShellScale, kShellGrow);
    if (auto* rb = shell->GetComponent<mc::Rigidbody2D>()) rb->AddForce(kCannonForce, mc::ForceMode2D::Force);
}

void Boss_01::Kill() {
    // ApplyDamage sets isDeath before it calls Kill; any other call does nothing.
    if (!isDeath) return;
    BaseEnemy::Kill();
    // An idle still due after an attack must not cut into "die".
    StopRoutine(kChain);
    EnemyEffects::ShakeCamera(kShakePower, kShakeSeconds);
    // Runs outside the chain's name, so stopping the chain leaves it alone. delayDieAnimTime has
    // to exceed kDieDelay for "die" to be seen, since the base then switches the object off.
    if (gameObject().activeInHierarchy()) StartRoutine(DieShow());
}

mc::Routine Boss_01::DieShow() {
    co_await mc::Wait(kDieDelay);
    PlayAnim(kDie, false);
}

void Boss_01::SetBoxes(bool on) {
    // Handles that no longer lead to a collider are passed over.
    for (auto& h : _boxs)
        if (mc::BoxCollider2D* b = h.get()) b->SetEnabled(on);
}

void Boss_01::TransitionBody() {
    if (mc::GameObject* b = Body.get()) b->transform().SetLocalPosition(kSunkBody);
    // The base's Kill switches off only colliders with a material; this covers the listed boxes
    // without one.
    SetBoxes(false);
}

void Boss_01::ReTurnBasePosition() {
    if (mc::GameObject* b = Body.get()) b->transform().SetLocalPosition({0, 0, 0});
    SetBoxes(true);
}

void Boss_01::PlayExplosionSound() {
    PlayShared(ExplosionSound);
}

void Boss_01::playMiniDieSound() {
    PlayShared(miniExp);
}

}  // namespace game
