#include "game/enemies/EnemyShots.h"

#include <nlohmann/json.hpp>

#include "engine/data/Fields.h"

namespace game {

void EnemyShots::SetMissileFacing(mc::GameObject& shot, bool facingLeft) {
    // Through the missile's own field binding, so the enemies need not know the projectile class.
    for (auto& c : shot.components()) {
        if (c->typeName() != "Missle") continue;
        nlohmann::json value = {{"isFacingLeft", facingLeft}};
        mc::ReadContext ctx;
        mc::FieldIO io(value, ctx);
        c->Bind(io);
    }
}

}  // namespace game
