#include "game/player/ControlsFraming.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"

namespace game {

void ControlsFraming::Bind(mc::FieldIO& io) {
    io("stick", stick);
    io("clearance", clearance);
}

mc::CameraFollow* ControlsFraming::Follow() {
    if (!_follow) _follow = gameObject().GetComponent<mc::CameraFollow>();
    return _follow.get();
}

bool ControlsFraming::FramingOffset(float& offset) {
    mc::RectTransform* rt = stick.get();
    mc::Camera* cam = gameObject().GetComponent<mc::Camera>();
    mc::CameraFollow* follow = Follow();
    if (!rt || !cam || !follow) return false;
    mc::Rect r = rt->screenRect();
    if (r.w <= 0) return false;
    float edge = cam->ScreenToWorldPoint({r.x + r.w, r.y}).x - cam->transform().position().x;
    // The player runs `offset + lookAhead` left of the camera's middle. Kept to hundredths so a
    // layout that moves by a fraction of a pixel leaves the framing as it was.
    offset = std::round((-edge - clearance - follow->lookAhead) * 100) / 100;
    return true;
}

void ControlsFraming::Update() {
    float offset = 0;
    if (FramingOffset(offset)) Follow()->offset.x = offset;
}

}  // namespace game
