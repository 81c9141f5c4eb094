#pragma once
// A small particle emitter: bursts and continuous emission, lifetime, start speed in a cone, gravity,
// size and colour over life. Particles live in a pool sized once (maxParticles), so playing never
// allocates. It plays by itself whenever it is enabled (playOnAwake), so a pooled effect restarts
// clean each time its object is shown again.
#include <vector>

#include "engine/core/Random.h"
#include "engine/data/FieldIO.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace mc {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    void Bind(FieldIO& io);
};

class ParticleSystem : public Renderer2D, public Colored {
public:
    // Configuration.
    bool playOnAwake = true;  // play each time the component becomes live
    bool looping = true;
    float duration = 1;       // seconds of one emission cycle
    float rateOverTime = 10;  // particles a second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 100;
    Vec2 startLifetime{1, 1};    // [min, max] seconds
    Vec2 startSpeed{2, 2};       // [min, max] world units a second
    Vec2 startSize{0.2f, 0.2f};  // [min, max] world units across
    Vec2 startRotation{0, 0};    // [min, max] degrees
    Vec2 angularVelocity{0, 0};  // [min, max] degrees a second
    Color startColor = Color::White();
    Color startColor2 = Color::White();  // each particle picks between the two
    float direction = 90;                // degrees from +x, in the emitter's frame
    float spread = 30;                   // full cone angle, degrees (360: every way)
    float shapeRadius = 0;               // particles start anywhere in this disc
    Vec2 gravity{0, 0};                  // world units a second squared
    float drag = 0;                      // share of the speed lost a second
    std::vector<Color> colorOverLife;    // evenly spaced keys, multiplied with the start colour
    std::vector<float> sizeOverLife;     // evenly spaced multipliers of the start size
    bool worldSpace = true;              // particles stay where they were emitted when the emitter moves
    bool useUnscaledTime = false;
    AssetRef<Sprite> sprite;      // default: a soft glow
    Color tint = Color::White();  // multiplies every particle (data field "color")

    void Bind(FieldIO& io) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;

    /// Starts a fresh cycle; does nothing while already emitting.
    void Play();
    /// Stops emitting; particles alive keep going unless `clear`.
    void Stop(bool clear = false);
    /// Removes every particle.
    void Clear();
    /// Emits `count` particles now (up to the pool size).
    void Emit(int count);
    /// Advances the simulation by `dt` seconds (the frame tick calls it).
    void Simulate(float dt);

    /// True from Play until Stop, or until a non-looping cycle has ended and its particles have died.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    /// Any particle alive, or still emitting.
    bool IsAlive() const { return _emitting || _count > 0; }
    int particleCount() const { return _count; }
    /// Capacity of the pool (set on creation from maxParticles).
    int poolSize() const { return static_cast<int>(_pool.size()); }
    /// Times the pool has been (re)made: stays 1 however often the system plays.
    int poolAllocations() const { return _poolAllocations; }

    struct Particle {
        Vec2 position;  // world, or the emitter's local frame when not worldSpace
        Vec2 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
        Color color;
    };
    const Particle& particle(int i) const { return _pool[static_cast<size_t>(i)]; }

    Color color() const override { return tint; }
    void SetColor(Color c) override { tint = c; }
    Rect worldBounds() const override;

    MC_CALLS(Renderer2D, MC_CALL(ParticleSystem, Play), MC_CALL(ParticleSystem, Stop),
             MC_CALL(ParticleSystem, Clear))

private:
    void EnsurePool();
    void Spawn();
    Color ColorAt(float t) const;
    float SizeAt(float t) const;

    std::vector<Particle> _pool;
    int _count = 0;
    int _poolAllocations = 0;
    bool _playing = false;
    bool _emitting = false;
    float _time = 0;       // seconds into the current cycle
    float _emitCarry = 0;  // fractional particles owed by the rate
    size_t _nextBurst = 0;
    Random _rng;
};

}  // namespace mc
