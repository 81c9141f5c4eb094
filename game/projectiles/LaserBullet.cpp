/*
 * While IsStartLaser is set, each frame casts a ray from StartPos towards EndPos, draws the beam
 * up to what it meets and damages that object. Awake finds and prepares the line renderer that
 * Update then moves, scrolls and shows. Damage does not depend on the line: without a renderer the
 * ray still hits.
 */
#include "game/projectiles/LaserBullet.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/enemies/BaseEnemy.h"
#include "game/projectiles/PropHits.h"

namespace game {

void LaserBullet::Bind(mc::FieldIO& io) {
    io("StartPos", StartPos);
    io("EndPos", EndPos);
    io("IsStartLaser", IsStartLaser);
    io("_ColliLayer", _ColliLayer);
    io("_Offset", _Offset);
    io("textureOffset", textureOffset);
    io("AllowDamage", AllowDamage);
}

void LaserBullet::Awake() {
    mc::LineRenderer* line = GetComponent<mc::LineRenderer>();
    if (!line) line = GetComponentInChildren<mc::LineRenderer>(true);
    _LineLaser = line;
    if (!line) return;
    line->SetWidth(_Offset, _Offset);
    line->visible = false;
    line->sortingLayer = "Characters";
    line->useWorldSpace = true;
    // Update writes points 0 and 1, so the line needs at least two.
    if (line->positionCount() < 2) line->SetPositionCount(2);
}

void LaserBullet::Update() {
    mc::LineRenderer* line = _LineLaser.get();
    if (!IsStartLaser) {
        // isOn remembers the last state, so the line is hidden once on switching off and not every
        // frame.
        if (isOn) {
            isOn = false;
            ShowLine(false);
        }
        return;
    }
    isOn = true;
    ShowLine(true);
    mc::GameObject* from = StartPos.get();
    mc::GameObject* to = EndPos.get();
    if (!from || !to) return;
    mc::Vec3 start = from->transform().position();
    mc::Vec3 end = to->transform().position();
    Direct = end - start;
    // EndPos gives only the direction; the ray's length is kReach, so it can strike things beyond
    // EndPos.
    mc::RaycastHit2D hit = mc::Physics2D::Raycast(start.xy(), Direct.xy(), kReach, _ColliLayer);
    if (line) line->SetPosition(0, start);
    // The drawn end never lies left of the start: from x = 2 a hit at x = 5 draws to 5, while one
    // at x = 1 shrinks the beam to a point at 2.
    if (hit) {
        // The beam runs level from its start and is cut where it meets something.
        if (line) line->SetPosition(1, {std::max(hit.point.x, start.x), start.y, 0});
        mc::GameObject& struck = hit.collider->gameObject();
        // Called on every frame the ray rests on the enemy, not once per shot.
        if (BaseEnemy* enemy = struck.GetComponent<BaseEnemy>()) enemy->Hit(1);
        // Fragments fly away from the beam's source.
        props::HitObstacle(struck, 1, start.xy());
    } else if (line) {
        line->SetPosition(1, end);
    }
    textureOffset -= kScrollSpeed * mc::Time::deltaTime();
    // Wrapping keeps the offset from growing without limit during a long beam.
    if (textureOffset < -kScrollWrap) textureOffset += kScrollWrap;
    if (line) line->SetTextureOffset({textureOffset, 0});
}

void LaserBullet::OffLaser() {
    // Leaves IsStartLaser as it is, so the next Update shows the line again unless that flag is
    // cleared too.
    ShowLine(false);
}

void LaserBullet::ShowLine(bool shown) {
    if (mc::LineRenderer* line = _LineLaser.get()) line->visible = shown;
}

}  // namespace game
