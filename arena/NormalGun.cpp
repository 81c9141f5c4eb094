/*
 * Takes Damage off the health of whatever Target finds for a hit, and does nothing when it finds
 * none.
 */
#include "arena/NormalGun.h"

#include "arena/CharacterHealthSlant.h"

namespace NewMode {

void NormalGun::OnHitCharacter(mc::Collider2D& collider, float hitY) {
    if (CharacterHealthSlant* target = Target(collider, hitY)) target->MinusCurrentHealth(Damage);
}

}  // namespace NewMode
