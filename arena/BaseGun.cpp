/*
 * Turns the trigger timing of BaseWeapon into rays and passes what they strike to the gun kind.
 * Attack picks the ray pattern, the two casting methods filter out the holder's own colliders, and
 * OnHitCharacter decides the effect, with Target as its test for a matching ground line. That test
 * relies on DeltaPosY, so UpdateDelta must be called whenever the muzzle's height above the ground
 * point changes.
 */
#include "arena/BaseGun.h"

#include "arena/CharacterHealthSlant.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "frontend/LineDrawner.h"
#include "profile/TemplateRegistry.h"

namespace NewMode {

void BaseGun::Bind(mc::FieldIO& io) {
    BaseWeapon::Bind(io);
    io("Accuracy", Accuracy);
    io.Enum("_gunType", _gunType, {"BoomOnTouch", "ThroughtObject", "ShortGun"});
    io("_StartPos", _StartPos);
    io("EndPos", EndPos);
    io("DrawTrail", DrawTrail);
    io("BulletTrail", BulletTrail);
}

void BaseGun::Awake() {
    _hits.reserve(16);
    _trails.reserve(kTrailPool);
}

mc::Vec2 BaseGun::Pos(const mc::Handle<mc::GameObject>& node) {
    const mc::GameObject* o = node.get();
    if (!o) return {};
    mc::Vec3 p = o->transform().position();
    return {p.x, p.y};
}

void BaseGun::UpdateDelta(mc::Vec2 groundPoint) {
    DeltaPosY = Pos(_StartPos).y - groundPoint.y;
}

void BaseGun::Attack() {
    BaseWeapon::Attack();
    // Fire only on the call that started a cool-down: before the warm-up ends nothing happens.
    if (!_isInited || !isAttacked) return;
    // The cool-down has already begun here, so a gun lacking either point still spends the shot.
    if (!_StartPos || !EndPos) return;
    mc::Random& random = mc::Random::Global();
    // Accuracy is the chance of a straight shot: at 0.8 about one shot in five has its aim point
    // moved up or down by at most 0.1.
    float spread = random.Value() < Accuracy ? 0.0f : random.Range(-kSpread, kSpread);
    mc::Vec2 s = Pos(_StartPos);
    mc::Vec2 e = Pos(EndPos);
    e.y += spread;
    switch (_gunType) {
        case GunType::BoomOnTouch:
            BoomOnTouch(s, e);
            break;
        case GunType::ThroughtObject:
            OnThroughObject(s, e);
            break;
        case GunType::ShortGun:
            // Pellet scatter adds to the shared spread, so a pellet's aim point can lie up to 0.6
            // from EndPos.
            for (int i = 0; i < kShortGunPellets; ++i)
                BoomOnTouch(s, {e.x, e.y + random.Range(-kPelletSpread, kPelletSpread)});
            break;
    }
}

bool BaseGun::IsOwn(const mc::Collider2D& collider) const {
    // The ray starts at the muzzle, which may sit inside the holder's own body.
    const CharacterHealthSlant* mine = GetComponentInParent<CharacterHealthSlant>();
    // Without a character above the gun, no collider counts as its own.
    return mine && collider.gameObject().GetComponentInParent<CharacterHealthSlant>() == mine;
}

// Stops at the first foreign collider, even if Target then rejects it. The aim point only gives
// the direction, as the ray runs on past it; it is where the trail ends when nothing is struck.
void BaseGun::BoomOnTouch(mc::Vec2 s, mc::Vec2 e) {
    ++_linesCast;
    mc::Vec2 dir = e - s;
    mc::Vec2 end = e;
    if (dir.x != 0 || dir.y != 0) {
        mc::Physics2D::RaycastAll(s, dir, mc::Physics2D::kUnboundedDistance,
                                  mc::Physics2D::kDefaultRaycastLayers, _hits);
        // Overrides of OnHitCharacter must not cast from this gun, since that would refill _hits
        // during the loop.
        for (const mc::RaycastHit2D& hit : _hits) {
            if (!hit.collider || IsOwn(*hit.collider)) continue;
            end = hit.point;
            OnHitCharacter(*hit.collider, hit.point.y);
            break;
        }
    }
    if (DrawTrail) Trail(s, end);
}

void BaseGun::OnThroughObject(mc::Vec2 s, mc::Vec2 e) {
    ++_linesCast;
    mc::Vec2 dir = e - s;
    if (dir.x == 0 && dir.y == 0) return;
    mc::Physics2D::RaycastAll(s, dir, mc::Physics2D::kUnboundedDistance, mc::Physics2D::kDefaultRaycastLayers,
                              _hits);
    for (const mc::RaycastHit2D& hit : _hits)
        if (hit.collider && !IsOwn(*hit.collider)) OnHitCharacter(*hit.collider, hit.point.y);
}

// Subtracting DeltaPosY drops the hit to the shooter's ground line. With the muzzle 1 above the
// ground, a hit at 1.6 becomes 0.6, which reaches a character with ground 0.5 and _Size 0.2 but
// misses one with ground 1.
CharacterHealthSlant* BaseGun::Target(mc::Collider2D& collider, float hitY) const {
    CharacterHealthSlant* target = collider.gameObject().GetComponentInParent<CharacterHealthSlant>();
    if (!target || !target->IsTouchedCharacter(hitY - DeltaPosY)) return nullptr;
    return target;
}

void BaseGun::Trail(mc::Vec2 from, mc::Vec2 to) {
    game::TemplateRegistry* registry = game::TemplateRegistry::ins.get();
    mc::GameObject* original = registry ? registry->GetObject(BulletTrail) : nullptr;
    if (!original) return;
    mc::GameObject* trail = nullptr;
    mc::Handle<mc::GameObject>* emptySlot = nullptr;
    // An idle trail wins over an empty slot, so the scan goes on after finding one.
    for (auto& h : _trails) {
        if (!h) {
            emptySlot = &h;  // destroyed with its scene or by hand: make it again
        } else if (!h->activeSelf()) {
            trail = h.get();
            break;
        }
    }
    if (!trail && (emptySlot || _trails.size() < kTrailPool)) {
        trail = host().Instantiate(*original);
        if (!trail) return;
        if (emptySlot)
            *emptySlot = trail;
        else
            _trails.emplace_back(trail);
    }
    // Reached with all slots in use, so the size is not zero and slots are taken over in turn.
    if (!trail) trail = _trails[_nextTrail++ % _trails.size()].get();
    if (!trail) return;
    trail->transform().SetPosition({from.x, from.y, 0});
    trail->SetActive(true);
    if (auto* line = trail->GetComponent<game::LineDrawner>()) line->Shooter(to);
}

}  // namespace NewMode
