/*
 * Keeps a background going by moving pieces that fell behind to a place ahead. On each physics
 * step FixedUpdate takes one of three cases: self-scrolling drifts four layers, an active camera
 * follow drifts three, and otherwise a single recycle pass is made and the pieces rest until the
 * follow resumes. Each segment is recycled before it drifts. Measured mode needs SetUpPos to run
 * first, since the widths start at zero.
 */
#include "game/level/BackgroundSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

void PlaceX(mc::Transform& t, float x) {
    mc::Vec3 p = t.position();
    t.SetPosition({x, p.y, p.z});
}

mc::Camera* MainCamera() { return mc::Camera::main(); }

// False as well when there is no main camera or it carries no follow component.
bool FollowOn() {
    mc::Camera* cam = MainCamera();
    mc::CameraFollow* f = cam ? cam->gameObject().GetComponent<mc::CameraFollow>() : nullptr;
    return f && f->isActiveAndEnabled();
}

}  // namespace

void BackgroundSpawner::Bind(mc::FieldIO& io) {
    io("speed_1", speed_1);
    io("speed_2", speed_2);
    io("speed_3", speed_3);
    io("speed_4", speed_4);
    io("layers1", layers1);
    io("layers2", layers2);
    io("layers3", layers3);
    io("layers4", layers4);
    io("_maxDis_1", _maxDis_1);
    io("_maxDis_2", _maxDis_2);
    io("_maxDis_3", _maxDis_3);
    io("isAutoCaculate", isAutoCaculate);
    io("isAutoMove", isAutoMove);
}

void BackgroundSpawner::Start() {
    if (mc::GameObject* p = host().FindWithTag("Player")) playerRig = p->GetComponent<mc::Rigidbody2D>();
}

// Layers count from 1 and segments from 0. Anything out of range gives null, so the lists may be
// shorter than kSegments or of unequal length.
mc::GameObject* BackgroundSpawner::Piece(int layer, int k) const {
    const std::vector<mc::Handle<mc::GameObject>>* lists[] = {&layers1, &layers2, &layers3, &layers4};
    if (layer < 1 || layer > 4 || k < 0) return nullptr;
    const auto& list = *lists[layer - 1];
    return static_cast<size_t>(k) < list.size() ? list[static_cast<size_t>(k)].get() : nullptr;
}

void BackgroundSpawner::Measure() {
    // Taking 0.1 off makes neighbours overlap a little: a sprite 20 wide gives a step of 19.9.
    // Recycle uses this width for layers 2 and 3 too.
    if (mc::GameObject* first = Piece(1, 0))
        if (auto* sprite = first->GetComponent<mc::SpriteRenderer>()) _width_layer1 = sprite->size().x - 0.1f;
    if (mc::GameObject* first4 = Piece(4, 0)) {
        // The span of the children's sprites, leftmost left edge to rightmost right edge.
        bool any = false;
        float lo = 0, hi = 0;
        mc::Transform& t = first4->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            mc::Rect r;
            if (!mc::SpriteBoundsInChildren(t.GetChild(i)->gameObject(), r)) continue;
            lo = any ? std::min(lo, r.x) : r.x;
            hi = any ? std::max(hi, r.x + r.w) : r.x + r.w;
            any = true;
        }
        // Children reaching from -10 to 12 span 22 and give a width of 21. With no sprites found,
        // the previous width stays.
        if (any) _width_layer4 = hi - lo - 1;
    }
}

void BackgroundSpawner::SetUpPos(mc::Vec3 position) {
    (void)position;
    if (!isAutoCaculate) return;
    Measure();
    mc::Camera* cam = MainCamera();
    if (!cam) return;
    float c = cam->transform().position().x;
    // With the camera at x = 5 and a width of 20, the segments go to 5, 25 and 45.
    for (int k = 0; k < kSegments; ++k) {
        // Layer 1 is laid out by moving the parent, so everything under that parent moves along;
        // Recycle later moves the piece alone.
        if (mc::GameObject* p1 = Piece(1, k))
            if (mc::Transform* parent = p1->transform().parent()) PlaceX(*parent, c + _width_layer1 * static_cast<float>(k));
        if (mc::GameObject* p4 = Piece(4, k)) PlaceX(p4->transform(), c + _width_layer4 * static_cast<float>(k));
    }
}

void BackgroundSpawner::Recycle(int k) {
    mc::Rigidbody2D* rig = playerRig.get();
    // Without a player body nothing is recycled, though FixedUpdate still drifts the pieces.
    if (!rig) return;
    mc::Vec2 player = rig->position();
    if (isAutoCaculate) {
        mc::Camera* cam = MainCamera();
        if (!cam) return;
        float c = cam->transform().position().x;
        for (int layer = 1; layer <= 4; ++layer) {
            mc::GameObject* piece = Piece(layer, k);
            if (!piece) continue;
            float width = layer == 4 ? _width_layer4 : _width_layer1;
            float x = piece->transform().position().x;
            // A piece must be a full width from the camera and also left of the player. With the
            // camera at 50, the player at 48 and a width of 20, a piece at 30 moves to 90.
            if (std::fabs(c - x) >= width && x < player.x) PlaceX(piece->transform(), c + 2 * width);
        }
        return;
    }
    const float maxDis[] = {_maxDis_1, _maxDis_2, _maxDis_3};
    // Multiples of each layer's own distance limit, giving how far ahead of the player a piece
    // lands.
    const float ahead[] = {2.8f, 2.6f, 2.4f};
    for (int layer = 1; layer <= 3; ++layer) {
        mc::GameObject* piece = Piece(layer, k);
        if (!piece) continue;
        mc::Vec3 p = piece->transform().position();
        float dx = player.x - p.x, dy = player.y - p.y;
        float d = maxDis[layer - 1];
        // Height counts in the distance, but only x changes. With the player at x = 100 and a
        // limit of 21, a layer 1 piece level with the player at 78 is 22 away and moves to 100 +
        // 2.8 x 21 = 158.8.
        if (std::sqrt(dx * dx + dy * dy) > d && p.x < player.x) PlaceX(piece->transform(), player.x + ahead[layer - 1] * d);
    }
}

void BackgroundSpawner::FixedUpdate() {
    float step = mc::Time::fixedDeltaTime();
    const float speeds[] = {speed_1, speed_2, speed_3, speed_4};
    auto drift = [&](int layers) {
        for (int k = 0; k < kSegments; ++k) {
            Recycle(k);
            // Speeds are per second: at 0.15 and a step of 0.02 s a piece moves 0.003 to the left.
            for (int layer = 1; layer <= layers; ++layer)
                if (mc::GameObject* piece = Piece(layer, k))
                    piece->transform().Translate({-speeds[layer - 1] * step, 0, 0});
        }
    };
    if (isAutoMove) {
        drift(4);
    } else if (FollowOn()) {
        _isStop = false;
        drift(3);
    } else if (!_isStop) {
        _isStop = true;
        for (int k = 0; k < kSegments; ++k) Recycle(k);
    }
}

}  // namespace game
