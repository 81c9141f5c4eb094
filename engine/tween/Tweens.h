#pragma once
// The tween service: a pool of tweens advanced once per frame in the tween phase (after routines,
// before the late tick). Slots are reused, so steady play allocates nothing; the pool grows in
// blocks of 64 only when more tweens run at once than ever before.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Properties.h"
#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"
#include "engine/tween/Tween.h"

namespace mc {

class Host;
class Component;

class Tweens final : public Subsystem {
public:
    /// Adds itself to the host; removes itself when destroyed.
    explicit Tweens(Host& host, size_t reserve = 256);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// The live service, or null (an error is logged once).
    static Tweens* Current();

    void OnTweenPhase() override;
    /// Advances every tween by explicit times (the phase uses the clock's deltas).
    void Advance(float scaledDelta, float unscaledDelta);

    size_t activeCount() const;
    size_t capacity() const { return _chunks.size() * kChunk; }
    /// Ends every tween, completing them when asked.
    void KillAll(bool complete = false);

private:
    friend class Tween;
    enum class Kind : uint8_t {
        None,
        Position,
        LocalPosition,
        Scale,
        Rotation,
        LocalRotation,
        Color,
        Float,
        Property
    };
    static constexpr int kMaxProfile = 64;
    static constexpr size_t kChunk = 64;

    struct Slot {
        uint32_t generation = 1;
        bool used = false;
        bool started = false;
        bool relative = false;
        bool fromSet = false;
        bool unscaled = false;
        bool hasOwner = false;
        bool hasComponent = false;
        bool profileMode = false;
        Kind kind = Kind::None;
        uint8_t mask = 0;  // channels written
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        const EaseCurve* curve = nullptr;
        int loops = 1;
        int completed = 0;
        float duration = 0, delay = 0, waited = 0, cycleTime = 0;
        float a[4]{}, b[4]{}, end[4]{};
        Handle<GameObject> owner;
        Handle<Component> component;
        Transform* transform = nullptr;
        Colored* colored = nullptr;
        const void* target = nullptr;
        PropertyTarget property;
        Tween::Getter getter;
        Tween::Setter setter;
        Tween::Callback onStart, onStep, onComplete;
        int profileCount = 0;  // points of the shake or punch profile, ends included
        float profile[kMaxProfile + 1]{};
    };
    struct Ref {
        uint32_t index;
        uint32_t generation;
    };
    using Chunk = std::array<Slot, kChunk>;

    Slot* Resolve(uint32_t index, uint32_t generation);
    /// The slot a handle names, or null when stale or made by a service that is gone.
    static Slot* Find(const Tween& t);
    Tween MakeTransform(Transform& t, Kind kind, uint8_t mask, Vec3 to, float duration);
    Tween MakeColor(Colored& c, uint8_t mask, Color to, float duration);
    Slot& SlotAt(uint32_t index) { return (*_chunks[index / kChunk])[index % kChunk]; }
    Tween Create(Kind kind, uint8_t mask, float duration, Slot*& slot);
    void Release(Slot& s, uint32_t index);
    bool TargetAlive(const Slot& s) const;
    void Read(const Slot& s, float out[4]) const;
    void Write(Slot& s, const float v[4]);
    void WriteAt(Slot& s, float p, int cycle);
    // Fills the profile of a shake (random swings) or a punch (alternating, springing back).
    void MakeShake(Slot& s, int vibrato, float randomness, bool fadeOut);
    void MakePunch(Slot& s, int vibrato, float elasticity);
    void Begin(Slot& s);
    void FinalValue(const Slot& s, float out[4]) const;
    float Profile(const Slot& s, float q) const;
    void Step(uint32_t index, uint32_t generation, float dt);
    void Grow();
    void Finish(uint32_t index, bool complete);
    int KillMatching(const void* target, const GameObject* owner, bool complete);

    Host& _host;
    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::vector<uint32_t> _free;
    std::vector<Ref> _active;  // creation order
    bool _advancing = false;
};

}  // namespace mc
