/*
 * Adds up frame time and, once kPeriod is reached, hits the enemies found in a circle on the Enemy
 * layer. The first strike comes a full period after the start, and _found is kept between strikes
 * so its memory is reused.
 */
#include "game/enemies/Typhoon.h"

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/GameLayers.h"
#include "game/enemies/BaseEnemy.h"

namespace game {

void Typhoon::Awake() {
    _found.reserve(16);
}

void Typhoon::Update() {
    _currentTime += mc::Time::deltaTime();
    if (_currentTime < kPeriod) return;
    _currentTime = 0;
    _found.clear();
    mc::Physics2D::OverlapCircleAll(transform().position().xy(), kRadius,
                                    mc::LayerMask::Of(game::Layer::Enemy), _found);
    // Colliders of one enemy listed together strike it once.
    const mc::GameObject* last = nullptr;
    for (mc::Collider2D* c : _found) {
        mc::GameObject& o = c->gameObject();
        if (&o == last) continue;
        last = &o;
        if (BaseEnemy* e = o.GetComponent<BaseEnemy>()) e->Hit(1);
    }
}

}  // namespace game
