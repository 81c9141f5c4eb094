/*
 * Lets enemies shake the camera and show a pooled effect, and quietly does nothing when the
 * controller it goes through is absent.
 */
#include "game/enemies/EnemyEffects.h"

#include "game/level/AutoDisable.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"
#include "shop/TryCharacter.h"

namespace game {

void EnemyEffects::ShakeCamera(float power, float seconds) {
    if (TryCharacter* trial = TryCharacter::instance.get()) trial->ShakeCamera(power, seconds);
}

mc::GameObject* EnemyEffects::PlaceEffect(std::string_view name, mc::Vec3 position, float lifetime) {
    GameController* gc = GameController::instance.get();
    ObjectPooler* pool = gc ? gc->effectPooler.get() : nullptr;
    mc::GameObject* fx = pool ? pool->GetObject(name) : nullptr;
    if (!fx) return nullptr;
    // Has to come before SetActive, because AutoDisable copies autoDisableTime into its countdown
    // in OnEnable.
    if (auto* timer = fx->GetComponent<AutoDisable>()) timer->autoDisableTime = lifetime;
    fx->transform().SetPosition(position);
    fx->SetActive(true);
    return fx;
}

}  // namespace game
