#include "game/enemies/UFO1.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/data/Fields.h"
#include "engine/tween/Tween.h"
#include "game/level/GameController.h"

namespace game {

void UFO1::Bind(mc::FieldIO& io) {
    BaseEnemy::Bind(io);
    io("maxBomb", maxBomb);
    io("bullet", bullet);
    io("gun", gun);
    io("smokeeffect", smokeeffect);
}

void UFO1::OnEnableEnemy() {
    BaseEnemy::OnEnableEnemy();
    // A glide left over from an earlier life would carry the woken drone away from its spot.
    mc::Tween::KillTweensOf(transform());
    RestartWander();
    for (auto& h : smokeeffect)
        if (h && !h->activeSelf()) h->SetActive(true);
}

void UFO1::RestartWander() {
    StopAllRoutines();
    if (!isDeath) StartRoutine(Wander());
}

void UFO1::UpdateAttack() {
    mc::GameObject* g = gun.get();
    if (!g) return;
    gunRotateDirection = PlayerPosition().xy() - g->transform().position().xy();
    if (gunRotateDirection.x == 0 && gunRotateDirection.y == 0) return;
    float deg = std::atan2(gunRotateDirection.y, gunRotateDirection.x) * mc::kRad2Deg;
    g->transform().SetRotation(_isfacingLeft ? deg : deg + 180);
}

mc::Routine UFO1::Wander() {
    // One pass per volley; a loop rather than a restart, so the routines of a drone that dies
    // during a glide (switching it off, dropping its coins) are left running.
    while (!isDeath) {
        PlayAnim(AnimationName::move, true);
        co_await mc::Wait(1);
        PlayAnim(AnimationName::attack, true);
        co_await mc::Wait(0.3f);
        for (int i = 0; i < maxBomb; ++i) {
            if (const mc::GameObject* tmpl = bullet.get()) {
                float angle = tmpl->transform().rotation();
                if (!_isfacingLeft) angle = -angle;
                if (mc::GameObject* shot = CopyAt(tmpl, tmpl->transform().position(), angle))
                    Push(*shot, gunRotateDirection.Normalized() * kShotForce);
            }
            co_await mc::Wait(kShotEvery);
        }
        PlayAnim(AnimationName::move, true);
        co_await mc::Wait(0.5f);
        GameController* gc = Level();
        mc::Vec3 pos = transform().position();
        mc::Vec3 c = gc ? gc->transform().position() : pos;
        mc::Random& rng = mc::Random::Global();
        _desPos = {rng.Range(c.x + kWanderLeft, c.x + kWanderRight),
                   rng.Range(c.y + kWanderLow, c.y + kWanderHigh), pos.z};
        // Without a travel speed the drone holds its place and fires again.
        _timeToMoving = runSpeed > 0 ? mc::Vec3::Distance(pos, _desPos) / runSpeed : 0;
        if (_timeToMoving <= 0) continue;
        _arrived = false;
        mc::Tween::Move(transform(), _desPos, _timeToMoving).SetEase(mc::Ease::Linear).OnComplete([this] {
            _arrived = true;
        });
        co_await mc::WaitUntil([this] { return _arrived; });
    }
}

void UFO1::Kill() {
    BaseEnemy::Kill();
    for (auto& h : smokeeffect)
        if (h && h->activeSelf()) h->SetActive(false);
}

}  // namespace game
