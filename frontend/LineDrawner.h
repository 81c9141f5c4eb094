#pragma once
// A pooled bullet trail: flies from where it stands to the shot's end point, then goes back to its
// pool (deactivated). Its look is the renderer on the same object (the trail renderer), drawn on
// the "Characters" sorting layer.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer2D.h"

namespace game {

class LineDrawner : public mc::Component {
public:
    static constexpr float kFlightTime = 0.11f;
    static constexpr std::string_view kSortingLayer = "Characters";

    /// The object's trail renderer (any renderer on the object), found on creation.
    mc::Handle<mc::Renderer2D> _myLine;

    void Awake() override;
    void Update() override;
    void OnDisable() override { _flying = false; }

    /// Moves to (endPos.x, endPos.y, 0) over kFlightTime scaled seconds with the default ease
    /// (out-quad), then deactivates the object. A new shot restarts from the current position.
    void Shooter(mc::Vec2 endPos);
    bool flying() const { return _flying; }

private:
    mc::Vec3 _from;
    mc::Vec3 _to;
    float _elapsed = 0;
    bool _flying = false;
};

}  // namespace game
