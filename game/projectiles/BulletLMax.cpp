/*
 * Counts solid contacts down in _currentBouncingIndex and lets that count decide when the
 * projectile ends.
 */
#include "game/projectiles/BulletLMax.h"

#include "engine/physics/Collision2D.h"
#include "frontend/AudioManager.h"
#include "game/enemies/BaseEnemy.h"

namespace game {

void BulletLMax::OnCollisionEnter2D(const mc::Collision2D& collision) {
    // The old value is tested: going from 2 to 1 starts the delayed end, and going from 1 to 0 can
    // end the flight below.
    int before = _currentBouncingIndex--;
    if (before == 2) Invoke("DisableProjectile", kLingerAfterContact);
    SpawnExplosion();
    if (mc::GameObject* hit = collision.gameObject)
        if (BaseEnemy* enemy = hit->GetComponent<BaseEnemy>()) {
            if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(blowSound);
            enemy->Hit(damage);
        }
    if (_currentBouncingIndex == 0 && isDestroyedOnHit) {
        SetSpriteShown(false);
        SetCollidersEnabled(false);
        DisableProjectile();
    }
}

}  // namespace game
