#include "game/level/ViewBounders.h"

#include <cmath>

#include "engine/data/Fields.h"
#include "engine/render/Camera.h"

namespace game {

namespace {

void PlaceAt(mc::GameObject* wall, float x) {
    if (!wall) return;
    mc::Transform& t = wall->transform();
    mc::Vec3 p = t.localPosition();
    // Only a changed screen moves a wall; an unchanged one leaves its body alone.
    if (p.x == x) return;
    p.x = x;
    t.SetLocalPosition(p);
}

}  // namespace

void ViewBounders::Bind(mc::FieldIO& io) {
    io("leftBounder", leftBounder);
    io("rightBounder", rightBounder);
    io("margin", margin);
}

bool ViewBounders::WallDistance(float& distance) {
    mc::Camera* cam = gameObject().GetComponent<mc::Camera>();
    if (!cam) return false;
    // Kept to hundredths so 16:9 lands on the laid-out 7.4 exactly.
    distance = std::round((cam->halfWidth() + margin) * 100) / 100;
    return true;
}

void ViewBounders::Place() {
    float d = 0;
    if (!WallDistance(d)) return;
    PlaceAt(leftBounder.get(), -d);
    PlaceAt(rightBounder.get(), d);
}

void ViewBounders::Start() {
    Place();
}

void ViewBounders::Update() {
    Place();
}

}  // namespace game
