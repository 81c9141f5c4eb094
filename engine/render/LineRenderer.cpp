/*
 * Builds triangle meshes for polylines and for trails behind moving objects. LineRenderer converts
 * its points to world space with running distances, then cuts each segment into quads whose width,
 * colour and texture coordinate follow from the distance along the line. TrailRenderer records
 * positions into a ring buffer in LateUpdate and at draw time joins them to the object's current
 * position as one strip. Both rebuild their vertex and index buffers on each draw and reuse the
 * storage.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace mc {

namespace {
constexpr int kMaxPieces = 2048;

void AddQuad(std::vector<MeshVertex>& v, std::vector<int>& idx, const MeshVertex q[4]) {
    int base = static_cast<int>(v.size());
    for (int i = 0; i < 4; ++i) v.push_back(q[i]);
    // Two triangles share the diagonal 0-2. With 4 vertices already present the indices are 4, 5,
    // 6, 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
}
}  // namespace

void LineRenderer::Bind(FieldIO& io) {
    Renderer2D::Bind(io);
    io("positions", positions);
    io("useWorldSpace", useWorldSpace);
    io("startWidth", startWidth);
    io("endWidth", endWidth);
    io("startColor", startColor);
    io("endColor", endColor);
    io("texture", texture);
    io.Enum("textureMode", textureMode, {"Stretch", "Tile"});
    io("textureOffset", textureOffset);
    io("scrollSpeed", scrollSpeed);
    if (io.reading() && (startWidth < 0 || endWidth < 0))
        throw DataError("field 'startWidth': widths must not be negative");
}

void LineRenderer::Update() {
    if (scrollSpeed.x == 0 && scrollSpeed.y == 0) return;
    textureOffset += scrollSpeed * Time::deltaTime();
    // Only the fraction matters; keep the number small so it stays precise.
    textureOffset.x -= std::floor(textureOffset.x);
    // Subtracting the floor also wraps backward scrolling: -0.25 becomes 0.75.
    textureOffset.y -= std::floor(textureOffset.y);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line.
    positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

// Fills _world and _distance side by side, one entry per position, with z dropped. Points (0,0),
// (3,4), (3,10) give distances 0, 5, 11.
void LineRenderer::WorldPoints() {
    _world.clear();
    _distance.clear();
    const Affine m = useWorldSpace ? Affine{} : transform().localToWorld();
    float d = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        Vec3 w = m.Apply(positions[i]);
        Vec2 p{w.x, w.y};
        if (i > 0) d += Vec2::Distance(_world.back(), p);
        _world.push_back(p);
        _distance.push_back(d);
    }
}

void LineRenderer::Draw(RenderContext& ctx) {
    if (positions.size() < 2) return;
    WorldPoints();
    const float total = _distance.back();
    // A line without length is dropped here, which also keeps the division by total below valid.
    if (total <= 1e-6f || (startWidth <= 0 && endWidth <= 0)) return;
    const Sprite* pattern = texture.get();
    const float widest = std::max(startWidth, endWidth);
    float period = total;
    // One repeat keeps the sprite's proportions at the widest part of the line: width 0.2 with a
    // sprite twice as long as high gives 0.4 world units. The lower limit keeps the period from
    // reaching zero. Stretch mode leaves the period at the full length, so the pattern fits once.
    if (pattern && textureMode == LineTextureMode::Tile)
        period = std::max(widest * pattern->size().x / pattern->size().y, 1e-3f);
    _verts.clear();
    _indices.clear();
    int pieces = 0;
    // Vertex at distance s from the line's start, which must lie on segment seg. The factor 1 - 2v
    // places v = 0 half a width to the left of the direction of travel and v = 1 the same distance
    // to the right.
    auto at = [&](size_t seg, float s, float v, float u) {
        Vec2 a = _world[seg], b = _world[seg + 1];
        float len = _distance[seg + 1] - _distance[seg];
        Vec2 dir = len > 1e-6f ? (b - a) / len : Vec2{1, 0};
        Vec2 n{-dir.y, dir.x};
        float t = s / total;
        float half = 0.5f * Lerp(startWidth, endWidth, t);
        Vec2 center = a + dir * (s - _distance[seg]);
        return MeshVertex{center + n * (half * (1 - 2 * v)), {u, v}, Color::Lerp(startColor, endColor, t)};
    };
    // Once the piece limit is reached, the rest of the line is not drawn.
    for (size_t seg = 0; seg + 1 < _world.size() && pieces < kMaxPieces; ++seg) {
        float d0 = _distance[seg], d1 = _distance[seg + 1];
        // Repeated points give a segment with no direction, so it is passed over.
        if (d1 - d0 <= 1e-6f) continue;
        if (!pattern) {
            MeshVertex q[4] = {at(seg, d0, 0, 0), at(seg, d1, 0, 1), at(seg, d1, 1, 1), at(seg, d0, 1, 0)};
            AddQuad(_verts, _indices, q);
            ++pieces;
            continue;
        }
        // One piece per repeat of the pattern, so every piece maps into the texture once.
        float s = d0;
        // Cuts the segment where the pattern coordinate crosses a whole number. With period 0.4,
        // offset 0.25 and a segment from 0 to 1, the pieces are 0 to 0.3 (u 0.25 to 1), 0.3 to 0.7
        // (u 0 to 1) and 0.7 to 1 (u 0 to 0.75).
        while (s < d1 - 1e-6f && pieces < kMaxPieces) {
            float u = s / period + textureOffset.x;
            float k = std::floor(u);
            float e = std::min(d1, (k + 1 - textureOffset.x) * period);
            // Without a step forward here, s would stay put and the loop would emit empty pieces
            // up to the limit.
            if (e <= s) e = std::min(d1, s + period);  // rounding at a boundary
            float u0 = Clamp01(u - k), u1 = Clamp01(e / period + textureOffset.x - k);
            // Rounding can leave the end at or before the start; the piece then runs to the
            // pattern's edge.
            if (u1 <= u0) u1 = 1;
            MeshVertex q[4] = {at(seg, s, 0, u0), at(seg, e, 0, u1), at(seg, e, 1, u1), at(seg, s, 1, u0)};
            AddQuad(_verts, _indices, q);
            ++pieces;
            s = e;
        }
    }
    if (_verts.empty()) return;
    float texels = pattern ? ctx.pixelsPerUnit() * widest / pattern->size().y : 0;
    ctx.DrawTriangles(pattern, texels, _verts.data(), static_cast<int>(_verts.size()), _indices.data(),
                      static_cast<int>(_indices.size()));
}

// Works from positions rather than the cached points, so it does not depend on an earlier Draw.
// Half the larger width is added on all sides.
Rect LineRenderer::worldBounds() const {
    if (positions.empty()) return {};
    const Affine m = useWorldSpace ? Affine{} : transform().localToWorld();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec3 p : positions) {
        Vec3 w = m.Apply(p);
        minX = std::min(minX, w.x);
        maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y);
        maxY = std::max(maxY, w.y);
    }
    float h = 0.5f * std::max(startWidth, endWidth);
    return {minX - h, minY - h, maxX - minX + 2 * h, maxY - minY + 2 * h};
}

// --- Trails --------------------------------------------------------------------------------------

void TrailRenderer::Bind(FieldIO& io) {
    Renderer2D::Bind(io);
    io("time", time);
    io("minVertexDistance", minVertexDistance);
    io("startWidth", startWidth);
    io("endWidth", endWidth);
    io("startColor", startColor);
    io("endColor", endColor);
    io("maxPoints", maxPoints);
    io("emitting", emitting);
    if (io.reading()) {
        if (time <= 0) throw DataError("field 'time': must be above 0");
        if (maxPoints < 2 || maxPoints > 4096) throw DataError("field 'maxPoints': must be within 2..4096");
    }
}

void TrailRenderer::Awake() {
    // Clamped again because code can set maxPoints without going through Bind.
    _ring.assign(static_cast<size_t>(std::clamp(maxPoints, 2, 4096)), Point{});
    // Room for a full ring plus the object's own position, two vertices per point and six indices
    // per gap, so Draw need not grow the buffers.
    _verts.reserve(_ring.size() * 2 + 2);
    _indices.reserve(_ring.size() * 6 + 6);
}

void TrailRenderer::OnEnable() {
    Clear();
}
void TrailRenderer::OnDisable() {
    Clear();
}

// Old entries stay in the ring, but a count of zero puts them out of reach.
void TrailRenderer::Clear() {
    _head = 0;
    _count = 0;
}

Vec2 TrailRenderer::point(int i) const {
    if (i < 0 || i >= _count) return {};
    return _ring[static_cast<size_t>((_head + i) % static_cast<int>(_ring.size()))].position;
}

// Points are stored in order of birth from _head on, so expiry can stop at the first one still
// young enough. It runs before the emitting check, so a trail that has stopped emitting still
// fades out.
void TrailRenderer::Record(float now) {
    // An empty ring would make the modulo below divide by zero.
    if (_ring.empty()) Awake();
    const int cap = static_cast<int>(_ring.size());
    while (_count > 0 && now - _ring[static_cast<size_t>(_head)].born >= time) {
        _head = (_head + 1) % cap;
        --_count;
    }
    if (!emitting) return;
    Vec3 p3 = transform().position();
    Vec2 p{p3.x, p3.y};
    if (_count > 0) {
        Vec2 newest = _ring[static_cast<size_t>((_head + _count - 1) % cap)].position;
        // Measured from the last recorded point, so slow movement adds up until it is far enough.
        if (Vec2::Distance(newest, p) < minVertexDistance) return;
    }
    // A full ring gives up its oldest point. With capacity 4, head 3 and count 4, the head wraps
    // to 0, the count drops to 3, and the new point goes into slot 3.
    if (_count == cap) {
        _head = (_head + 1) % cap;
        --_count;
    }
    _ring[static_cast<size_t>((_head + _count) % cap)] = Point{p, now};
    ++_count;
}

void TrailRenderer::LateUpdate() {
    Record(Time::time());
}

void TrailRenderer::Draw(RenderContext& ctx) {
    if (_count == 0) return;
    const int cap = static_cast<int>(_ring.size());
    const float now = Time::time();
    Vec3 p3 = transform().position();
    const Vec2 head{p3.x, p3.y};
    // Points from the oldest to the object, each with its age share.
    auto pointAt = [&](int i, float& age) {
        // The index after the last recorded point stands for the object itself, so the ribbon
        // reaches it even between recordings.
        if (i == _count) {
            age = 0;
            return head;
        }
        const Point& p = _ring[static_cast<size_t>((_head + i) % cap)];
        // Share of the lifetime used up, 0 at birth and 1 at expiry: with time 0.25, a point 0.1
        // seconds old gets 0.4.
        age = Clamp01((now - p.born) / time);
        return p.position;
    };
    const int n = _count + 1;
    _verts.clear();
    _indices.clear();
    for (int i = 0; i < n; ++i) {
        float age = 0;
        Vec2 p = pointAt(i, age);
        float a0 = 0, a1 = 0;
        Vec2 prev = i > 0 ? pointAt(i - 1, a0) : p;
        Vec2 next = i + 1 < n ? pointAt(i + 1, a1) : p;
        // Interior points take the direction between both neighbours, so adjoining quads share one
        // edge and the ribbon has no gaps at bends; the ends use their single neighbour.
        Vec2 dir = (next - prev).Normalized();
        // Coinciding neighbours give no direction; any unit vector keeps the width intact.
        if (dir.SqrLength() == 0) dir = {1, 0};
        Vec2 nrm{-dir.y, dir.x};
        float half = 0.5f * Lerp(startWidth, endWidth, age);
        Color c = Color::Lerp(startColor, endColor, age);
        _verts.push_back(MeshVertex{p + nrm * half, {0, 0}, c});
        _verts.push_back(MeshVertex{p - nrm * half, {0, 1}, c});
        if (i > 0) {
            int b = 2 * (i - 1);
            // Joins the previous vertex pair to this one. For i = 2, b is 2 and the triangles are
            // 2, 4, 5 and 2, 5, 3.
            for (int k : {b, b + 2, b + 3, b, b + 3, b + 1}) _indices.push_back(k);
        }
    }
    if (_indices.empty()) return;
    ctx.DrawTriangles(nullptr, 0, _verts.data(), static_cast<int>(_verts.size()), _indices.data(),
                      static_cast<int>(_indices.size()));
}

}  // namespace mc
