#pragma once
// A hit-scan gun: each shot is a ray from the muzzle towards the aim point. What a hit does is the
// kind's OnHitCharacter; a hit only counts on a character whose ground line matches the shot's
// height above the shooter's own ground (see CharacterHealthSlant).
#include <string>
#include <vector>

#include "arena/BaseWeapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

namespace mc {
class Collider2D;
}

namespace NewMode {

class CharacterHealthSlant;

enum class GunType { BoomOnTouch, ThroughtObject, ShortGun };

class BaseGun : public BaseWeapon {
public:
    static constexpr int kShortGunPellets = 5;
    static constexpr float kSpread = 0.1f;
    static constexpr float kPelletSpread = 0.5f;
    /// Trails kept for reuse; more shots in flight than this recycle the oldest.
    static constexpr int kTrailPool = 8;

    // Configuration.
    float Accuracy = 0;
    GunType _gunType = GunType::BoomOnTouch;
    mc::Handle<mc::GameObject> _StartPos;
    mc::Handle<mc::GameObject> EndPos;
    bool DrawTrail = false;
    std::string BulletTrail = "BulletTrail";

    // Run time.
    /// Height of the muzzle above the owner's ground point.
    float DeltaPosY = 0;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;

    void UpdateDelta(mc::Vec2 groundPoint);
    void Attack() override;

    /// What a hit does; nothing for guns that deal no damage.
    virtual void OnHitCharacter(mc::Collider2D& collider, float hitY) {
        (void)collider;
        (void)hitY;
    }
    virtual void BoomOnTouch(mc::Vec2 s, mc::Vec2 e);
    virtual void OnThroughObject(mc::Vec2 s, mc::Vec2 e);

    /// Shots fired since creation (each pellet of a short gun counts as one line).
    int linesCast() const { return _linesCast; }

protected:
    /// The character a hit at `hitY` reaches through `collider`, or null when the collider carries
    /// none or the shot's height misses its ground line.
    CharacterHealthSlant* Target(mc::Collider2D& collider, float hitY) const;

private:
    bool IsOwn(const mc::Collider2D& collider) const;
    void Trail(mc::Vec2 from, mc::Vec2 to);
    static mc::Vec2 Pos(const mc::Handle<mc::GameObject>& node);

    std::vector<mc::RaycastHit2D> _hits;
    std::vector<mc::Handle<mc::GameObject>> _trails;
    size_t _nextTrail = 0;
    int _linesCast = 0;
};

}  // namespace NewMode
