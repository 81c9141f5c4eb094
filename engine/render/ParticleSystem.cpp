/*
 * Runs a particle emitter over a fixed pool in which the first `_count` slots are the live
 * particles. Update picks a clock and passes its step to Simulate, which first emits through Emit
 * and Spawn, then ages, moves and removes particles. Draw and worldBounds read the same live slots
 * and apply the emitter's transform themselves when particles are kept in its local frame. Awake
 * has to run before the first step, because Simulate walks the bursts with one index and relies on
 * their being sorted by time.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/render/SpriteRenderer.h"

namespace mc {

void ParticleSystem::Bind(FieldIO& io) {
    Renderer2D::Bind(io);
    io("playOnAwake", playOnAwake);
    io("looping", looping);
    io("duration", duration);
    io("rateOverTime", rateOverTime);
    io("bursts", bursts);
    io("maxParticles", maxParticles);
    io("startLifetime", startLifetime);
    io("startSpeed", startSpeed);
    io("startSize", startSize);
    io("startRotation", startRotation);
    io("angularVelocity", angularVelocity);
    io("startColor", startColor);
    io("startColor2", startColor2);
    io("direction", direction);
    io("spread", spread);
    io("shapeRadius", shapeRadius);
    io("gravity", gravity);
    io("drag", drag);
    io("colorOverLife", colorOverLife);
    io("sizeOverLife", sizeOverLife);
    io("worldSpace", worldSpace);
    io("useUnscaledTime", useUnscaledTime);
    io("sprite", sprite);
    io("color", tint);
    if (io.reading()) {
        if (maxParticles < 1 || maxParticles > 100000)
            throw DataError("field 'maxParticles': must be within 1..100000");
        // Simulate takes `duration` off the step for each cycle it completes, so a looping system
        // with zero here would never leave that loop.
        if (duration <= 0) throw DataError("field 'duration': must be above 0");
        if (rateOverTime < 0) throw DataError("field 'rateOverTime': must not be negative");
        // Draw divides age by lifetime, hence the strictly positive minimum.
        if (startLifetime.x <= 0 || startLifetime.y < startLifetime.x)
            throw DataError("field 'startLifetime': expected [min, max] with 0 < min <= max");
        for (size_t i = 0; i < bursts.size(); ++i)
            if (bursts[i].count < 0 || bursts[i].time < 0)
                throw DataError("field 'bursts[" + std::to_string(i) +
                                "]': time and count must not be negative");
    }
}

void ParticleSystem::EnsurePool() {
    // Code can set `maxParticles` without passing Bind's check, so the pool is held to at least
    // one slot.
    size_t want = static_cast<size_t>(std::max(1, maxParticles));
    if (_pool.size() == want) return;
    _pool.assign(want, Particle{});
    _count = std::min(_count, static_cast<int>(want));
    ++_poolAllocations;
}

void ParticleSystem::Awake() {
    Random& seeds = Random::Cosmetic();
    _rng.Seed(seeds.NextU32() | (static_cast<uint64_t>(seeds.NextU32()) << 32));
    // Simulate stops at the first burst later than its step, so an unsorted list would hold back
    // earlier bursts behind a later one.
    std::sort(bursts.begin(), bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    EnsurePool();
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    // Stop comes first because Play returns early while `_emitting` is set and would carry on with
    // the old cycle.
    Stop(true);
    Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

// Particles left over from an earlier Stop without `clear` stay alive; only the cycle's own state
// is reset.
void ParticleSystem::Play() {
    EnsurePool();
    if (_emitting) return;
    _playing = true;
    _emitting = true;
    _time = 0;
    _emitCarry = 0;
    _nextBurst = 0;
}

// Leftover particles keep moving after `_playing` drops, since Simulate's particle loop depends on
// `_count` alone.
void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    // Old slot contents may stay, as Spawn writes each field of the slot it takes.
    _count = 0;
}

// Requests beyond the free slots are dropped, not queued. It works while stopped too, and Simulate
// moves the result.
void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count && _count < static_cast<int>(_pool.size()); ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // The caller must have checked for a free slot, as Emit does before each call.
    Particle& p = _pool[static_cast<size_t>(_count++)];
    // With direction 90 and spread 30 the angle falls between 75 and 105 degrees.
    float angle = direction + _rng.Range(-0.5f, 0.5f) * std::clamp(spread, 0.0f, 360.0f);
    float speed = _rng.Range(startSpeed.x, startSpeed.y);
    Vec2 dir{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad)};
    Vec2 offset = shapeRadius > 0 ? _rng.InsideUnitCircle() * shapeRadius : Vec2{};
    if (worldSpace) {
        const Transform& t = transform();
        Vec3 origin = t.position();
        // The direction is normalised after the transform, so the emitter's scale leaves the speed
        // alone, while the offset below keeps its scaled length and the disc grows with the
        // emitter.
        Vec2 d = t.localToWorld().ApplyVector(dir).Normalized();
        Vec2 o = t.localToWorld().ApplyVector(offset);
        p.position = Vec2{origin.x, origin.y} + o;
        p.velocity = d * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    p.age = 0;
    p.lifetime = _rng.Range(startLifetime.x, startLifetime.y);
    p.size = _rng.Range(startSize.x, startSize.y);
    p.rotation = _rng.Range(startRotation.x, startRotation.y);
    p.spin = _rng.Range(angularVelocity.x, angularVelocity.y);
    p.color = Color::Lerp(startColor, startColor2, _rng.Value());
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Emission comes before movement, so particles born in this step also age and move by the whole
// `dt`. A zero or negative step changes nothing.
void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    EnsurePool();
    if (_emitting) {
        // `end` is counted from the start of the current cycle. With duration 1, `_time` 0.9 and
        // `dt` 0.25 it is 1.15: the first pass covers 0.9 to 1, the second 0 to 0.15.
        float end = _time + dt;
        // Cycles may wrap within one step when dt is long.
        while (_emitting) {
            float cycleEnd = std::min(end, duration);
            while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= cycleEnd) {
                Emit(bursts[_nextBurst].count);
                ++_nextBurst;
            }
            // The fraction carries over, so low rates still emit: at 10 a second and steps of
            // 0.016 the carry grows by 0.16, and the seventh step reaches 1.12, emits one and
            // keeps 0.12.
            _emitCarry += rateOverTime * (cycleEnd - _time);
            int n = static_cast<int>(_emitCarry);
            _emitCarry -= static_cast<float>(n);
            Emit(n);
            // Reaching `duration` exactly completes the cycle. A looping system then makes one
            // more pass with `end` at 0, which fires the bursts set at time 0.
            if (end < duration) {
                _time = end;
                break;
            }
            if (!looping) {
                _emitting = false;
                _time = duration;
                break;
            }
            end -= duration;
            _time = 0;
            _nextBurst = 0;
        }
    }
    // Drag 2 over 0.1 seconds keeps 0.8 of the velocity. The floor at 0 makes a long step stop the
    // particle instead of reversing it.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (int i = 0; i < _count;) {
        Particle& p = _pool[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and `i` stays put so that the moved one is
            // processed too. Slot order, and with it draw order, can change.
            p = _pool[static_cast<size_t>(--_count)];
            continue;
        }
        p.velocity += gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    // A non-looping system counts as playing until its last particle is gone.
    if (_playing && !_emitting && _count == 0) _playing = false;
}

Color ParticleSystem::ColorAt(float t) const {
    if (colorOverLife.empty()) return Color::White();
    if (colorOverLife.size() == 1) return colorOverLife[0];
    float x = Clamp01(t) * static_cast<float>(colorOverLife.size() - 1);
    // Three keys at t = 0.75 give x = 1.5, half way between keys 1 and 2. The cap keeps `i + 1` in
    // range at t = 1, where the fraction becomes 1.
    size_t i = std::min(static_cast<size_t>(x), colorOverLife.size() - 2);
    return Color::Lerp(colorOverLife[i], colorOverLife[i + 1], x - static_cast<float>(i));
}

float ParticleSystem::SizeAt(float t) const {
    if (sizeOverLife.empty()) return 1;
    if (sizeOverLife.size() == 1) return sizeOverLife[0];
    float x = Clamp01(t) * static_cast<float>(sizeOverLife.size() - 1);
    size_t i = std::min(static_cast<size_t>(x), sizeOverLife.size() - 2);
    return Lerp(sizeOverLife[i], sizeOverLife[i + 1], x - static_cast<float>(i));
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (_count == 0 || tint.a <= 0) return;
    const Sprite* s = sprite.get() ? sprite.get() : BuiltinSprites::Glow();
    // Dividing by the sprite's width makes a particle `size` units across whatever the sprite: 0.2
    // on a sprite 2 units wide scales by 0.1. The floor prevents division by zero.
    const float base = std::max(s->size().x, 1e-4f);
    const Affine local = worldSpace ? Affine{} : transform().localToWorld();
    const Rect view = ctx.worldView();
    for (int i = 0; i < _count; ++i) {
        const Particle& p = _pool[static_cast<size_t>(i)];
        float t = p.age / p.lifetime;
        float size = p.size * SizeAt(t);
        if (size <= 0) continue;
        Color c = p.color * ColorAt(t) * tint;
        if (c.a <= 0.002f) continue;
        Affine m = Affine::TRS({p.position.x, p.position.y, 0}, p.rotation, {size / base, size / base, 1});
        if (!worldSpace) m = local * m;
        // The margin is the full size, not half, so the corners of a turned square, about 0.71 of
        // its size from the centre, do not vanish early at the view's edge.
        if (m.tx + size < view.x || m.tx - size > view.x + view.w || m.ty + size < view.y ||
            m.ty - size > view.y + view.h)
            continue;
        ctx.DrawSprite(s, m, c);
    }
}

Rect ParticleSystem::worldBounds() const {
    if (_count == 0) return {};
    const Affine local = worldSpace ? Affine{} : transform().localToWorld();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < _count; ++i) {
        const Particle& p = _pool[static_cast<size_t>(i)];
        Vec3 w = local.Apply({p.position.x, p.position.y, 0});
        float r = p.size * 0.5f;
        minX = std::min(minX, w.x - r);
        maxX = std::max(maxX, w.x + r);
        minY = std::min(minY, w.y - r);
        maxY = std::max(maxY, w.y + r);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void ParticleBurst::Bind(FieldIO& io) {
    io("time", time);
    io("count", count);
}

}  // namespace mc
