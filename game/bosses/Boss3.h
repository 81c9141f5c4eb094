#pragma once
// The third boss: a hovering gunship that patrols the screen at a constant height, turning near
// each screen edge. After 5 s on screen it lights the two fire poles hanging under it, which stay
// lit until it dies or wakes again; every attackspeed seconds it starts a burst of maxBomb bombs,
// 2.5 s apart, each aimed at the player from its gun. Its death animation calls the two
// explosion sounds.
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "game/enemies/BaseEnemy.h"

namespace game {

class Boss3 : public BaseEnemy {
public:
    static constexpr float kFirePoleDelay = 5;
    static constexpr float kBombEvery = 2.5f;
    static constexpr float kBombForce = 150;
    static constexpr float kShakePower = 0.3f;
    static constexpr float kShakeSeconds = 3;

    static constexpr std::string_view kStart = "start";
    static constexpr std::string_view kIdle = "idle";
    static constexpr std::string_view kAttack = "attack";
    static constexpr std::string_view kDie = "die";

    // ---- Configuration ----
    int maxBomb = 3;
    /// Seconds between burst starts.
    float attackspeed = 5;
    /// Bomb template; copies take its rotation (mirrored when facing right).
    mc::Handle<mc::GameObject> bomb;
    /// Launch point, turned towards the player.
    mc::Handle<mc::GameObject> gun;
    mc::Handle<mc::GameObject> rightFire, leftFire;
    mc::AssetRef<mc::AudioClip> ExplosionSound, miniExp;
    /// It turns this far inside a screen bound. On a screen narrower than twice this, the turning
    /// distance shrinks to a third of the screen's width, so the two turning zones never overlap.
    float turnDistance = 8;

    // ---- Run time ----
    /// Seconds on screen still to go before the fire poles light.
    float _firePoleDelay = kFirePoleDelay;
    int _currentBomb = 0;
    float _currentTime = 0;
    float _currentAttackTime = 0;
    mc::Vec2 gunRotateDirection{};

    // ---- Handlers ----
    void Bind(mc::FieldIO& io) override;
    /// First activation: "start", then the idle.
    void Start() override;
    void OnEnableEnemy() override;
    /// Hovers level towards the facing side, turning near the screen bounds.
    void UpdateMoving() override;
    /// Fire poles, the burst timer, the burst's bombs, then the aim.
    void UpdateAttack() override;
    void Kill() override;

    // ---- Operations (animation events of "die") ----
    void PlayExplosionSound();
    void playMiniDieSound();

    /// The turning distance used on the present screen.
    float TurnDistance() const;
    bool FirePolesLit() const;

    MC_CALLS(BaseEnemy, MC_CALL(Boss3, PlayExplosionSound), MC_CALL(Boss3, playMiniDieSound))

private:
    void SetFirePoles(bool lit);
    void Aim();
};

}  // namespace game
