/*
 * Runs the tween pool: hands out slots, moves their values on and takes them back. Create pops a
 * free index and adds a reference to _active; Advance walks those references and calls Step, which
 * waits out the delay, fixes the ends in Begin, writes values and releases the slot after the last
 * cycle. Index and generation together name a tween, and Release changes the generation, so old
 * references stop resolving. Start, step and completion callbacks may kill or create tweens, so
 * they are moved out of the slot before they run.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer2D.h"
#include "engine/tween/EaseCurve.h"

namespace mc {
namespace {
Tweens* g_tweens = nullptr;
}  // namespace

// Rounds up to whole blocks: 100 gives (100 + 63) / 64 = 2, and 0 still gives one.
Tweens::Tweens(Host& host, size_t reserve) : _host(host) {
    size_t chunks = std::max<size_t>(1, (reserve + kChunk - 1) / kChunk);
    for (size_t i = 0; i < chunks; ++i) Grow();
    host.AddSubsystem(this);
    g_tweens = this;
}

Tweens::~Tweens() {
    _host.RemoveSubsystem(this);
    if (g_tweens == this) g_tweens = nullptr;
}

Tweens* Tweens::Current() {
    static bool warned = false;
    if (!g_tweens && !warned) {
        warned = true;
        Log::Error("no tween service: tweens are ignored");
    }
    return g_tweens;
}

// Indices are pushed from high to low because Create takes from the back: the second block pushes
// 127 down to 64, so 64 leaves first. Blocks are held by pointer, so a Slot pointer stays valid
// when the pool grows.
void Tweens::Grow() {
    const auto first = static_cast<uint32_t>(_chunks.size() * kChunk);
    _chunks.push_back(std::make_unique<Chunk>());
    _free.reserve(capacity());
    _active.reserve(capacity());
    // Lowest index handed out first.
    for (uint32_t i = static_cast<uint32_t>(kChunk); i-- > 0;) _free.push_back(first + i);
}

Tweens::Slot* Tweens::Resolve(uint32_t index, uint32_t generation) {
    if (index >= capacity()) return nullptr;
    Slot& s = SlotAt(index);
    return s.used && s.generation == generation ? &s : nullptr;
}

// The service pointer is compared before it is followed, so a handle that outlived its service is
// not dereferenced.
Tweens::Slot* Tweens::Find(const Tween& t) {
    if (!t._system || t._system != g_tweens) return nullptr;
    return t._system->Resolve(t._index, t._generation);
}

Tween Tweens::MakeTransform(Transform& t, Kind kind, uint8_t mask, Vec3 to, float duration) {
    Slot* s = nullptr;
    Tween h = Create(kind, mask, duration, s);
    s->transform = &t;
    s->target = &t;
    s->owner = Handle<GameObject>(&t.gameObject());
    s->hasOwner = true;
    s->end[0] = to.x;
    s->end[1] = to.y;
    s->end[2] = to.z;
    return h;
}

Tween Tweens::MakeColor(Colored& c, uint8_t mask, Color to, float duration) {
    Slot* s = nullptr;
    Tween h = Create(Kind::Color, mask, duration, s);
    s->colored = &c;
    s->target = &c;
    // The component handle notices a component that goes while its object stays. A Colored that is
    // not a Component gets neither handle, so it has to outlive the tween.
    if (auto* comp = dynamic_cast<Component*>(&c)) {
        s->component = Handle<Component>(comp);
        s->hasComponent = true;
        s->owner = Handle<GameObject>(&comp->gameObject());
        s->hasOwner = true;
    }
    s->end[0] = to.r;
    s->end[1] = to.g;
    s->end[2] = to.b;
    s->end[3] = to.a;
    return h;
}

Tween Tweens::Create(Kind kind, uint8_t mask, float duration, Slot*& slot) {
    if (_free.empty()) Grow();
    uint32_t index = _free.back();
    _free.pop_back();
    Slot& s = SlotAt(index);
    // Kept across the reset; starting again at 1 could let a handle from an earlier use of the
    // slot match the new tween.
    uint32_t generation = s.generation;
    s = Slot();
    s.generation = generation;
    s.used = true;
    s.kind = kind;
    s.mask = mask;
    s.duration = std::max(0.0f, duration);
    _active.push_back({index, generation});
    slot = &s;
    return Tween(this, index, generation);
}

// The reset destroys the stored callbacks, so one that is still running must have been moved out
// first. On overflow generation 0 is skipped, as empty handles carry it.
void Tweens::Release(Slot& s, uint32_t index) {
    uint32_t generation = s.generation + 1;
    if (generation == 0) generation = 1;
    s = Slot();
    s.generation = generation;
    _free.push_back(index);
}

size_t Tweens::activeCount() const {
    return capacity() - _free.size();
}

// The has flags separate a tween made without an owner from one whose owner is gone: the first
// goes on, the second must end.
bool Tweens::TargetAlive(const Slot& s) const {
    if (s.hasOwner) {
        GameObject* o = s.owner.get();
        if (!o || !o->activeInHierarchy()) return false;
    }
    if (s.hasComponent && !s.component) return false;
    if (s.kind == Kind::Property && !s.property.alive()) return false;
    return true;
}

void Tweens::Read(const Slot& s, float out[4]) const {
    auto put = [&](Vec3 v) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    };
    switch (s.kind) {
        case Kind::None:
            break;
        case Kind::Position:
            put(s.transform->position());
            break;
        case Kind::LocalPosition:
            put(s.transform->localPosition());
            break;
        case Kind::Scale:
            put(s.transform->localScale());
            break;
        case Kind::Rotation:
            out[0] = s.transform->rotation();
            break;
        case Kind::LocalRotation:
            out[0] = s.transform->localRotation();
            break;
        case Kind::Color: {
            Color c = s.colored->color();
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            out[3] = c.a;
            break;
        }
        case Kind::Float:
            out[0] = s.getter ? s.getter() : 0.0f;
            break;
        case Kind::Property:
            out[0] = s.property.Get();
            break;
    }
}

void Tweens::Write(Slot& s, const float v[4]) {
    // Channels outside the mask keep their current value, so a MoveX leaves y alone.
    auto merge = [&](Vec3 cur) {
        if (s.mask & 1) cur.x = v[0];
        if (s.mask & 2) cur.y = v[1];
        if (s.mask & 4) cur.z = v[2];
        return cur;
    };
    switch (s.kind) {
        case Kind::None:
            break;
        case Kind::Position:
            s.transform->SetPosition(merge(s.transform->position()));
            break;
        case Kind::LocalPosition:
            s.transform->SetLocalPosition(merge(s.transform->localPosition()));
            break;
        case Kind::Scale:
            s.transform->SetLocalScale(merge(s.transform->localScale()));
            break;
        case Kind::Rotation:
            s.transform->SetRotation(v[0]);
            break;
        case Kind::LocalRotation:
            s.transform->SetLocalRotation(v[0]);
            break;
        case Kind::Color: {
            Color c = s.colored->color();
            if (s.mask & 1) c.r = v[0];
            if (s.mask & 2) c.g = v[1];
            if (s.mask & 4) c.b = v[2];
            if (s.mask & 8) c.a = v[3];
            s.colored->SetColor(c);
            break;
        }
        case Kind::Float:
            if (s.setter) s.setter(v[0]);
            break;
        case Kind::Property:
            s.property.Set(v[0]);
            break;
    }
}

// Runs when the delay is over, so the start is the value at that moment, not at creation. From 3,
// an end of 2 gives b = 2, or b = 5 when relative.
void Tweens::Begin(Slot& s) {
    if (s.fromSet) return;  // ends fixed when From() ran
    Read(s, s.a);
    for (int i = 0; i < 4; ++i) s.b[i] = s.relative ? s.a[i] + s.end[i] : s.end[i];
}

// Maps q onto the segments between points. With 5 points, q = 0.5 gives x = 2, which is point 2.
// At q = 1, x is 4 but i is held at 3, so i + 1 stays in range and f = 1 gives the last point.
float Tweens::Profile(const Slot& s, float q) const {
    if (s.profileCount < 2) return 0;
    float x = Clamp01(q) * static_cast<float>(s.profileCount - 1);
    int i = std::min(static_cast<int>(x), s.profileCount - 2);
    float f = x - static_cast<float>(i);
    // Cosine blend: each swing eases in and out of its turning points.
    float w = (1 - std::cos(f * kPi)) * 0.5f;
    return s.profile[i] + (s.profile[i + 1] - s.profile[i]) * w;
}

// Yoyo flips the progress before easing, so the way back retraces the way out: 0.25 into an odd
// cycle evaluates at 0.75. A profile takes the place of curve and ease.
void Tweens::WriteAt(Slot& s, float p, int cycle) {
    float q = Clamp01(p);
    if (s.loopType == LoopType::Yoyo && (cycle % 2) == 1) q = 1 - q;
    float f;
    if (s.profileMode)
        f = Profile(s, q);
    else
        f = s.curve ? s.curve->Evaluate(q) : EaseValue(s.ease, q);
    float v[4];
    for (int i = 0; i < 4; ++i) v[i] = s.a[i] + (s.b[i] - s.a[i]) * f;
    Write(s, v);
}

void Tweens::FinalValue(const Slot& s, float out[4]) const {
    for (int i = 0; i < 4; ++i) out[i] = s.b[i];
    if (s.profileMode) {
        // Shake and punch profiles end at 0, which is the start value.
        for (int i = 0; i < 4; ++i) out[i] = s.a[i];
        return;
    }
    if (s.loops < 0) {
        // An endless tween completes its current cycle.
        if (s.loopType == LoopType::Yoyo && s.completed % 2 == 1)
            for (int i = 0; i < 4; ++i) out[i] = s.a[i];
        return;
    }
    switch (s.loopType) {
        case LoopType::Restart:
            break;
        case LoopType::Yoyo:
            if (s.loops % 2 == 0)
                for (int i = 0; i < 4; ++i) out[i] = s.a[i];
            break;
        case LoopType::Incremental: {
            // Step has already moved a and b on once per finished cycle. For 0 to 10 with 5 loops
            // and 2 done, b is 30 and left is 2, giving 50.
            auto left = static_cast<float>(std::max(0, s.loops - s.completed - 1));
            for (int i = 0; i < 4; ++i) out[i] = s.b[i] + (s.b[i] - s.a[i]) * left;
            break;
        }
    }
}

void Tweens::MakeShake(Slot& s, int vibrato, float randomness, bool fadeOut) {
    // At least 2 swings keep the divisor swings - 1 above zero; at most 64 swings need 65 points,
    // which is the size of the array.
    int swings =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(vibrato) * s.duration)), 2, kMaxProfile);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    Random& rng = Random::Cosmetic();  // a shake is for the eye only
    float direction = rng.Range(-randomness, randomness);
    s.profileCount = swings + 1;
    s.profile[0] = 0;
    // Five fading swings have amplitudes 1, 0.75, 0.5 and 0.25 before the closing 0. Turning by
    // about 180 degrees flips the sign of the cosine: with randomness 0 the factors are 1, -1, 1,
    // -1.
    for (int k = 1; k < swings; ++k) {
        float amplitude = fadeOut ? static_cast<float>(swings - k) / static_cast<float>(swings - 1) : 1.0f;
        s.profile[k] = amplitude * std::cos(direction * kDeg2Rad);
        direction += 180 + rng.Range(-randomness, randomness);
    }
    s.profile[swings] = 0;
    s.profileMode = true;
    s.relative = true;
    s.ease = Ease::Linear;
}

void Tweens::MakePunch(Slot& s, int vibrato, float elasticity) {
    int swings =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(vibrato) * s.duration)), 2, kMaxProfile);
    elasticity = Clamp01(elasticity);
    s.profileCount = swings + 1;
    s.profile[0] = 0;
    // Five swings with elasticity 0.5 give 1, -0.4, 0.6 and -0.2, then 0. With elasticity 0 the
    // value returns to the start but does not pass it.
    for (int k = 1; k < swings; ++k) {
        float amplitude = static_cast<float>(swings - k + 1) / static_cast<float>(swings);
        s.profile[k] = (k % 2 == 1) ? amplitude : -amplitude * elasticity;
    }
    s.profile[swings] = 0;
    s.profileMode = true;
    s.relative = true;
    s.ease = Ease::Linear;
}

void Tweens::OnTweenPhase() {
    Advance(_host.clock().deltaTime, _host.clock().unscaledDeltaTime);
}

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
    // Tweens made by callbacks during this pass wait for the next one.
    const size_t n = _active.size();
    // Stops a KillAll made in a callback from erasing entries while this loop is indexing them;
    // the sweep at the end removes them instead.
    _advancing = true;
    for (size_t i = 0; i < n; ++i) {
        Ref r = _active[i];
        Slot* s = Resolve(r.index, r.generation);
        if (s) Step(r.index, r.generation, s->unscaled ? unscaledDelta : scaledDelta);
    }
    _advancing = false;
    std::erase_if(_active, [this](const Ref& r) { return Resolve(r.index, r.generation) == nullptr; });
}

void Tweens::Step(uint32_t index, uint32_t generation, float dt) {
    Slot* s = Resolve(index, generation);
    if (!s) return;
    if (!TargetAlive(*s)) {
        Release(*s, index);
        return;
    }
    if (!s->started) {
        s->waited += dt;
        if (s->waited < s->delay) return;
        // Time past the delay counts as play: 0.53 waited against a delay of 0.5 starts 0.03 in.
        dt = s->waited - s->delay;
        Begin(*s);
        s->started = true;
        if (s->onStart) {
            // The callback may kill this tween, and Release would then destroy the callable while
            // it runs.
            Tween::Callback call = std::move(s->onStart);
            call();
            s = Resolve(index, generation);
            if (!s) return;
        }
    }
    s->cycleTime += dt;
    // One update can span several cycles: with duration 0.5 and cycleTime 1.2, two cycle ends are
    // written, then the third cycle at 0.2 / 0.5 = 0.4.
    for (;;) {
        if (s->duration > 0 && s->cycleTime < s->duration) {
            WriteAt(*s, s->cycleTime / s->duration, s->completed);
            return;
        }
        // A cycle ends; leftover time carries into the next one.
        s->cycleTime = s->duration > 0 ? s->cycleTime - s->duration : 0;
        WriteAt(*s, 1, s->completed);
        ++s->completed;
        const bool last = s->loops >= 0 && s->completed >= s->loops;
        if (s->onStep) {
            Tween::Callback call = std::move(s->onStep);
            call();
            s = Resolve(index, generation);
            if (!s) return;
            if (!s->onStep) s->onStep = std::move(call);
        }
        if (last) {
            Tween::Callback done = std::move(s->onComplete);
            // Released before the call, so the handle is already inactive inside OnComplete and a
            // tween made there can take the slot.
            Release(*s, index);
            if (done) done();
            return;
        }
        // After 0 to 10 the next cycle runs 10 to 20. A profile stays put, so repeated shakes keep
        // to the same centre.
        if (s->loopType == LoopType::Incremental && !s->profileMode)
            for (int i = 0; i < 4; ++i) {
                float step = s->b[i] - s->a[i];
                s->a[i] += step;
                s->b[i] += step;
            }
        // Without this return an endless one would not leave the loop. A finite one also spends an
        // update per cycle, so 3 loops take 3 updates.
        if (s->duration <= 0) return;  // an endless zero-length tween runs one cycle per update
    }
}

// The index must name a live tween, which the callers check. If the target is gone or inactive,
// complete is ignored and OnComplete does not run.
void Tweens::Finish(uint32_t index, bool complete) {
    Slot& s = SlotAt(index);
    if (!complete || !TargetAlive(s)) {
        Release(s, index);
        return;
    }
    // A waiting tween may have no ends yet, so they are fixed here, without running OnStart.
    if (!s.started) {
        Begin(s);
        s.started = true;
    }
    float v[4];
    FinalValue(s, v);
    Write(s, v);
    Tween::Callback done = std::move(s.onComplete);
    Release(s, index);
    if (done) done();
}

// Tweens that OnComplete callbacks create during the loop lie beyond n and are left alone. Ended
// references stay in _active until a later sweep.
int Tweens::KillMatching(const void* target, const GameObject* owner, bool complete) {
    int count = 0;
    const size_t n = _active.size();
    for (size_t i = 0; i < n; ++i) {
        Ref r = _active[i];
        Slot* s = Resolve(r.index, r.generation);
        if (!s) continue;
        bool match = (target && s->target == target) || (owner && s->owner.unchecked() == owner && s->owner);
        if (!match) continue;
        ++count;
        Finish(r.index, complete);
    }
    return count;
}

void Tweens::KillAll(bool complete) {
    const size_t n = _active.size();
    for (size_t i = 0; i < n; ++i) {
        Ref r = _active[i];
        if (Resolve(r.index, r.generation)) Finish(r.index, complete);
    }
    if (!_advancing)
        std::erase_if(_active, [this](const Ref& r) { return Resolve(r.index, r.generation) == nullptr; });
}

}  // namespace mc
