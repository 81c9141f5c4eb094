/*
 * Keeps rows of background pieces covering the view by shifting them and moving pieces from one
 * end to the other. SetUpPos measures the pieces and lays out the rows; after that LateUpdate
 * shifts each layer by its share of the camera's motion, and FixedUpdate adds the drift when
 * isAutoMove is on. Both call Recycle to wrap single pieces, and in measured mode LateUpdate ends
 * with CatchUp for jumps that wrapping cannot follow. Measured wrapping does nothing until
 * SetUpPos has filled the widths, since _measured stays false.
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

mc::Camera* MainCamera() {
    return mc::Camera::main();
}

bool FollowOn() {
    mc::Camera* cam = MainCamera();
    mc::CameraFollow* f = cam ? cam->gameObject().GetComponent<mc::CameraFollow>() : nullptr;
    return f && f->isActiveAndEnabled();
}

float X(const mc::GameObject& o) {
    return o.transform().position().x;
}

}  // namespace

void BackgroundSpawner::Bind(mc::FieldIO& io) {
    io("speed_1", speed_1);
    io("speed_2", speed_2);
    io("speed_3", speed_3);
    io("speed_4", speed_4);
    io("follow_1", follow_1);
    io("follow_2", follow_2);
    io("follow_3", follow_3);
    io("follow_4", follow_4);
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

// Layers count from 1 and pieces from 0. The result is null for an index out of range, a list that
// is too short or an empty handle, so callers test it each time.
mc::GameObject* BackgroundSpawner::Piece(int layer, int k) const {
    const std::vector<mc::Handle<mc::GameObject>>* lists[] = {&layers1, &layers2, &layers3, &layers4};
    if (layer < 1 || layer > kLayers || k < 0) return nullptr;
    const auto& list = *lists[layer - 1];
    return static_cast<size_t>(k) < list.size() ? list[static_cast<size_t>(k)].get() : nullptr;
}

// Layers 1 to 3 share the width measured on layer 1.
float BackgroundSpawner::Width(int layer) const {
    return layer == 4 ? _width_layer4 : _width_layer1;
}

void BackgroundSpawner::Measure() {
    // The step is 0.1 less than the sprite, so neighbours overlap slightly: a sprite 20 wide is
    // laid every 19.9.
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
        if (any) _width_layer4 = hi - lo - 1;
    }
    // Where each layer's drawing lies around its pieces' x, so the wrap can tell when a piece is
    // out of view; a piece without sprites is taken as centred on its x.
    for (int layer = 1; layer <= kLayers; ++layer) {
        int n = layer - 1;
        float w = Width(layer);
        _left[n] = -0.5f * w;
        _span[n] = w;
        _measured[n] = w > 0;
        mc::GameObject* first = Piece(layer, 0);
        mc::Rect r;
        if (first && mc::SpriteBoundsInChildren(*first, r)) {
            // Kept relative to the piece's x, so it holds wherever the piece moves: drawn from 4
            // to 18 with x at 10, _left is -6 and _span 14.
            _left[n] = r.x - X(*first);
            _span[n] = r.w;
        }
    }
}

void BackgroundSpawner::SetUpPos(mc::Vec3 position) {
    (void)position;
    if (!isAutoCaculate) return;
    Measure();
    mc::Camera* cam = MainCamera();
    if (!cam) return;
    float c = cam->transform().position().x;
    for (int k = 0; k < kSegments; ++k) {
        // Layer 1 is placed through its parent, so anything else under that parent moves with it;
        // layers 2 and 3 are not placed here by themselves.
        if (mc::GameObject* p1 = Piece(1, k))
            if (mc::Transform* parent = p1->transform().parent())
                PlaceX(*parent, c + _width_layer1 * static_cast<float>(k));
        if (mc::GameObject* p4 = Piece(4, k))
            PlaceX(p4->transform(), c + _width_layer4 * static_cast<float>(k));
    }
    _lastCameraX = c;
    _hasCamera = true;
    // A view wider than a piece from the camera would start with a hole on the left.
    for (int k = 0; k < kSegments; ++k) Recycle(k);
}

void BackgroundSpawner::Recycle(int k) {
    if (isAutoCaculate) {
        mc::Camera* cam = MainCamera();
        if (!cam) return;
        float c = cam->transform().position().x, hw = cam->halfWidth();
        for (int layer = 1; layer <= kLayers; ++layer) {
            mc::GameObject* piece = Piece(layer, k);
            int n = layer - 1;
            float w = Width(layer);
            if (!piece || !_measured[n] || w <= 0) continue;
            // The layer's two ends. A piece goes to the far end of the row rather than to a spot
            // taken from the camera, so it meets its new neighbour to the pixel.
            float lo = X(*piece), hi = lo;
            for (int j = 0; j < kSegments; ++j)
                if (mc::GameObject* other = Piece(layer, j)) {
                    lo = std::min(lo, X(*other));
                    hi = std::max(hi, X(*other));
                }
            float x = X(*piece);
            // Only the end piece of the row may move, and only once its drawing is wholly out of
            // view. With w 20, _left -10, _span 20 and pieces at 0, 20 and 40, a view starting at
            // 11 sends the first to 60. The wrap to the left also needs a gap opening on the left,
            // with the row starting inside the view; without that test a spare piece on the right
            // would jump back and forth between the ends.
            if (x + _left[n] + _span[n] < c - hw && x <= lo)
                PlaceX(piece->transform(), hi + w);
            else if (x + _left[n] > c + hw && x >= hi && lo + _left[n] > c - hw)
                PlaceX(piece->transform(), lo - w);
        }
        return;
    }
    mc::Rigidbody2D* rig = playerRig.get();
    if (!rig) return;
    mc::Vec2 player = rig->position();
    const float maxDis[] = {_maxDis_1, _maxDis_2, _maxDis_3};
    const float ahead[] = {2.8f, 2.6f, 2.4f};
    // Fixed layout handles layers 1 to 3 only, and only pieces behind the player. On layer 1 with
    // distance 21, a player at x 100 and a piece level with it at 78 are 22 apart, so the piece
    // goes to 100 + 2.8 * 21 = 158.8.
    for (int layer = 1; layer <= 3; ++layer) {
        mc::GameObject* piece = Piece(layer, k);
        if (!piece) continue;
        mc::Vec3 p = piece->transform().position();
        float dx = player.x - p.x, dy = player.y - p.y;
        float d = maxDis[layer - 1];
        if (std::sqrt(dx * dx + dy * dy) > d && p.x < player.x)
            PlaceX(piece->transform(), player.x + ahead[layer - 1] * d);
    }
}

// Recycle moves a piece at most once per call, so a long jump can leave the view uncovered. With c
// 100, w 20, three pieces and drawings centred on their x, the new row is 80, 100, 120.
void BackgroundSpawner::CatchUp(int layer, float c, float halfWidth) {
    int n = layer - 1;
    float w = Width(layer);
    if (!_measured[n] || w <= 0) return;
    int count = 0;
    float lo = 0, hi = 0;
    for (int k = 0; k < kSegments; ++k)
        if (mc::GameObject* piece = Piece(layer, k)) {
            float x = X(*piece);
            lo = count ? std::min(lo, x) : x;
            hi = count ? std::max(hi, x) : x;
            ++count;
        }
    if (count == 0) return;
    if (lo + _left[n] <= c - halfWidth && hi + _left[n] + _span[n] >= c + halfWidth) return;
    // A jump (a respawn, a long first frame): the row is laid again, centred on the camera.
    float first = c - 0.5f * w * static_cast<float>(count - 1) - _left[n] - 0.5f * _span[n];
    // Counts only the pieces that exist, so a missing one leaves no hole in the row.
    int j = 0;
    for (int k = 0; k < kSegments; ++k)
        if (mc::GameObject* piece = Piece(layer, k))
            PlaceX(piece->transform(), first + w * static_cast<float>(j++));
}

void BackgroundSpawner::FixedUpdate() {
    if (!isAutoMove) return;
    float step = mc::Time::fixedDeltaTime();
    const float speeds[] = {speed_1, speed_2, speed_3, speed_4};
    for (int k = 0; k < kSegments; ++k) {
        Recycle(k);
        for (int layer = 1; layer <= kLayers; ++layer)
            if (mc::GameObject* piece = Piece(layer, k))
                piece->transform().Translate({-speeds[layer - 1] * step, 0, 0});
    }
}

void BackgroundSpawner::LateUpdate() {
    mc::Camera* cam = MainCamera();
    if (!cam) return;
    float c = cam->transform().position().x;
    if (!_hasCamera) {
        _lastCameraX = c;
        _hasCamera = true;
    }
    float moved = c - _lastCameraX;
    _lastCameraX = c;
    bool follow = FollowOn();
    // Arms the single recycle pass for the next time the follow is switched off.
    if (follow) _isStop = false;
    if (moved == 0 && !isAutoMove) {
        // Nothing moves while the camera stands; a stop by a fight zone still gets one recycle
        // pass, which only wraps pieces already out of view.
        if (!follow && !_isStop) {
            _isStop = true;
            for (int k = 0; k < kSegments; ++k) Recycle(k);
        }
        return;
    }
    const float share[] = {follow_1, follow_2, follow_3, follow_4};
    if (moved != 0)
        for (int layer = 1; layer <= kLayers; ++layer)
            for (int k = 0; k < kSegments; ++k)
                if (mc::GameObject* piece = Piece(layer, k))
                    piece->transform().Translate({share[layer - 1] * moved, 0, 0});
    // Wrapping comes after all the shifts, because Recycle compares a piece with the others of its
    // layer and needs them moved by the same amount.
    for (int k = 0; k < kSegments; ++k) Recycle(k);
    if (isAutoCaculate)
        for (int layer = 1; layer <= kLayers; ++layer) CatchUp(layer, c, cam->halfWidth());
}

}  // namespace game
