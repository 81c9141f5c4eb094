#pragma once
// Lines between points: LineRenderer draws a polyline of two or more points with widths and colours
// from start to end and an optional pattern sprite that repeats along it and scrolls with its texture
// offset (a laser beam). TrailRenderer leaves a fading ribbon behind a moving object (bullet tracers).
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace mc {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Renderer2D, public Colored {
public:
    // Configuration.
    std::vector<Vec3> positions{Vec3{0, 0, 0}, Vec3{1, 0, 0}};
    bool useWorldSpace = true;  // false: positions are in the object's local frame
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    AssetRef<Sprite> texture;  // pattern along the line; none: plain colour
    LineTextureMode textureMode = LineTextureMode::Tile;
    Vec2 textureOffset{0, 0};  // x shifts the pattern along the line, in pattern lengths
    Vec2 scrollSpeed{0, 0};    // added to textureOffset every second (scaled time)

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    /// Ignored outside 0..positionCount-1.
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    /// The material's texture offset: the pattern's scroll position.
    void SetTextureOffset(Vec2 offset) { textureOffset = offset; }

    Color color() const override { return startColor; }
    /// Sets both ends.
    void SetColor(Color c) override { startColor = endColor = c; }

    void Bind(FieldIO& io) override;
    void Update() override;
    void Draw(RenderContext& ctx) override;
    Rect worldBounds() const override;

private:
    void WorldPoints();
    std::vector<Vec2> _world;
    std::vector<float> _distance;
    std::vector<MeshVertex> _verts;
    std::vector<int> _indices;
};

class TrailRenderer : public Renderer2D, public Colored {
public:
    // Configuration.
    float time = 0.25f;               // seconds a point stays
    float minVertexDistance = 0.05f;  // world units between recorded points
    float startWidth = 0.08f;         // at the object
    float endWidth = 0;               // at the oldest point
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    int maxPoints = 64;
    bool emitting = true;

    void Bind(FieldIO& io) override;
    void Awake() override;
    /// A pooled object comes back with a clean trail.
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Draw(RenderContext& ctx) override;

    /// Forgets every point.
    void Clear();
    /// Points recorded (the object's current position not included).
    int pointCount() const { return _count; }
    Vec2 point(int i) const;  // 0 is the oldest
    Color color() const override { return startColor; }
    void SetColor(Color c) override { startColor = c; }

    MC_CALLS(Renderer2D, MC_CALL(TrailRenderer, Clear))

private:
    struct Point {
        Vec2 position;
        float born;
    };
    void Record(float now);
    std::vector<Point> _ring;
    int _head = 0;  // index of the oldest point
    int _count = 0;
    std::vector<MeshVertex> _verts;
    std::vector<int> _indices;
};

}  // namespace mc
