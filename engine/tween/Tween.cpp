/*
 * Creates tweens and adjusts them through small handles; their state lives in slots of the Tweens
 * pool. A factory asks for the current service, has a slot filled with a kind, a channel mask and
 * an end value, and returns a handle, or an empty one without a service. Setters look the slot up
 * again through Tweens::Find, so a stale handle has no effect. TweenSequence has no clock: it
 * turns positions on a timeline into delays.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer2D.h"
#include "engine/tween/Tweens.h"

namespace mc {

Tween Tween::Move(Transform& t, Vec3 to, float duration) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->MakeTransform(t, Tweens::Kind::Position, 7, to, duration) : Tween();
}
// The mask names the channels to write: 1 is x, 2 is y, 4 is z. With mask 1 the zeros for y and z
// never reach the transform, so a MoveY can run alongside.
Tween Tween::MoveX(Transform& t, float to, float duration) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->MakeTransform(t, Tweens::Kind::Position, 1, {to, 0, 0}, duration) : Tween();
}
Tween Tween::MoveY(Transform& t, float to, float duration) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->MakeTransform(t, Tweens::Kind::Position, 2, {0, to, 0}, duration) : Tween();
}
Tween Tween::LocalMove(Transform& t, Vec3 to, float duration) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->MakeTransform(t, Tweens::Kind::LocalPosition, 7, to, duration) : Tween();
}
Tween Tween::LocalMoveX(Transform& t, float to, float duration) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->MakeTransform(t, Tweens::Kind::LocalPosition, 1, {to, 0, 0}, duration) : Tween();
}
Tween Tween::LocalMoveY(Transform& t, float to, float duration) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->MakeTransform(t, Tweens::Kind::LocalPosition, 2, {0, to, 0}, duration) : Tween();
}
Tween Tween::Scale(Transform& t, float to, float duration) {
    return Scale(t, Vec3{to, to, to}, duration);
}
Tween Tween::Scale(Transform& t, Vec3 to, float duration) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->MakeTransform(t, Tweens::Kind::Scale, 7, to, duration) : Tween();
}
Tween Tween::ScaleX(Transform& t, float to, float duration) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->MakeTransform(t, Tweens::Kind::Scale, 1, {to, 0, 0}, duration) : Tween();
}
Tween Tween::ScaleY(Transform& t, float to, float duration) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->MakeTransform(t, Tweens::Kind::Scale, 2, {0, to, 0}, duration) : Tween();
}
Tween Tween::Rotate(Transform& t, float degrees, float duration) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->MakeTransform(t, Tweens::Kind::Rotation, 1, {degrees, 0, 0}, duration) : Tween();
}
Tween Tween::LocalRotate(Transform& t, float degrees, float duration) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->MakeTransform(t, Tweens::Kind::LocalRotation, 1, {degrees, 0, 0}, duration) : Tween();
}
// The angle is an offset: from 30 degrees a spin by 90 ends at 120, and with Incremental loops the
// next cycle runs from 120 to 210.
Tween Tween::Spin(Transform& t, float byDegrees, float duration) {
    return LocalRotate(t, byDegrees, duration).SetRelative();
}

Tween Tween::Fade(Colored& target, float alpha, float duration) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->MakeColor(target, 8, {0, 0, 0, alpha}, duration) : Tween();
}
Tween Tween::ColorTo(Colored& target, Color to, float duration) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->MakeColor(target, 15, to, duration) : Tween();
}

// Without an owner the tween runs until it ends or is killed, so whatever the getter and setter
// refer to must last that long.
Tween Tween::To(Getter get, Setter set, float to, float duration, GameObject* owner) {
    Tweens* sys = Tweens::Current();
    if (!sys) return {};
    Tweens::Slot* s = nullptr;
    Tween h = sys->Create(Tweens::Kind::Float, 1, duration, s);
    s->getter = std::move(get);
    s->setter = std::move(set);
    s->end[0] = to;
    if (owner) {
        s->owner = Handle<GameObject>(owner);
        s->hasOwner = true;
    }
    return h;
}

Tween Tween::Property(GameObject& object, std::string_view property, float to, float duration) {
    Tweens* sys = Tweens::Current();
    if (!sys) return {};
    PropertyTarget target;
    std::string error;
    if (!target.Resolve(object, property, error)) {
        Log::Error("tween of '", object.name(), "': ", error);
        return {};
    }
    Tweens::Slot* s = nullptr;
    Tween h = sys->Create(Tweens::Kind::Property, 1, duration, s);
    s->property = target;
    s->target = &object;
    s->owner = Handle<GameObject>(&object);
    s->hasOwner = true;
    s->end[0] = to;
    return h;
}

// Strength goes in as the end value, and MakeShake makes it an offset that the profile scales.
// MakeShake must come second because it reads the duration from the slot. Find cannot return null
// for a handle the current service has just made.
Tween Tween::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    Tweens* sys = Tweens::Current();
    if (!sys) return {};
    Tween h = sys->MakeTransform(t, Tweens::Kind::LocalRotation, 1, {strength, 0, 0}, duration);
    sys->MakeShake(*Tweens::Find(h), vibrato, randomness, fadeOut);
    return h;
}

Tween Tween::PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Tweens* sys = Tweens::Current();
    if (!sys) return {};
    Tween h = sys->MakeTransform(t, Tweens::Kind::Scale, 7, punch, duration);
    sys->MakePunch(*Tweens::Find(h), vibrato, elasticity);
    return h;
}

Tween Tween::PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Tweens* sys = Tweens::Current();
    if (!sys) return {};
    Tween h = sys->MakeTransform(t, Tweens::Kind::LocalPosition, 7, punch, duration);
    sys->MakePunch(*Tweens::Find(h), vibrato, elasticity);
    return h;
}

// The call is stored as the completion of a zero-length tween, so a later OnComplete on the handle
// replaces it. Kill(true) runs it at once if the owner, when given, is still active; a plain Kill
// drops it.
Tween Tween::DelayedCall(float delay, Callback call, GameObject* owner) {
    Tweens* sys = Tweens::Current();
    if (!sys) return {};
    Tweens::Slot* s = nullptr;
    Tween h = sys->Create(Tweens::Kind::None, 0, 0, s);
    s->delay = std::max(0.0f, delay);
    s->onComplete = std::move(call);
    if (owner) {
        s->owner = Handle<GameObject>(owner);
        s->hasOwner = true;
    }
    return h;
}

Tween Tween::SetEase(Ease ease) const {
    if (auto* s = Tweens::Find(*this)) {
        s->ease = ease;
        // WriteAt prefers a curve to the ease, so a curve set earlier would keep this ease from
        // having any effect.
        s->curve = nullptr;
    }
    return *this;
}
Tween Tween::SetEase(const EaseCurve& curve) const {
    if (auto* s = Tweens::Find(*this)) s->curve = &curve;
    return *this;
}
Tween Tween::SetDelay(float seconds) const {
    if (auto* s = Tweens::Find(*this); s && !s->started) s->delay = std::max(0.0f, seconds);
    return *this;
}
Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto* s = Tweens::Find(*this)) {
        // Zero becomes one cycle, and -5 becomes -1, since Step treats a negative count as
        // endless.
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}
// Begin reads the flag once, at the start. From(), a shake or a punch has already settled what the
// end value means, so later changes are ignored.
Tween Tween::SetRelative(bool relative) const {
    if (auto* s = Tweens::Find(*this); s && !s->started && !s->fromSet && !s->profileMode)
        s->relative = relative;
    return *this;
}
// Uses the value as it is now, even with a delay still to run. At 5, an end of 2 gives a = 2 and b
// = 5, while a relative end of -1 gives a = 4 and b = 5. Nothing changes if the target is gone or
// inactive.
Tween Tween::From() const {
    auto* s = Tweens::Find(*this);
    if (!s || s->started || s->fromSet || s->profileMode || s->kind == Tweens::Kind::None) return *this;
    if (!_system->TargetAlive(*s)) return *this;
    float here[4]{};
    _system->Read(*s, here);
    for (int i = 0; i < 4; ++i) {
        s->a[i] = s->relative ? here[i] + s->end[i] : s->end[i];
        s->b[i] = here[i];
    }
    // Tells Begin to keep these ends; otherwise it would capture the value written below as the
    // start and lose the way back.
    s->fromSet = true;
    _system->Write(*s, s->a);
    return *this;
}
Tween Tween::SetUnscaled(bool unscaled) const {
    if (auto* s = Tweens::Find(*this)) s->unscaled = unscaled;
    return *this;
}
Tween Tween::OnStart(Callback call) const {
    if (auto* s = Tweens::Find(*this)) s->onStart = std::move(call);
    return *this;
}
Tween Tween::OnStepComplete(Callback call) const {
    if (auto* s = Tweens::Find(*this)) s->onStep = std::move(call);
    return *this;
}
Tween Tween::OnComplete(Callback call) const {
    if (auto* s = Tweens::Find(*this)) s->onComplete = std::move(call);
    return *this;
}

// Find must match the generation first, because Finish takes the bare index and would end
// whichever tween holds the slot now.
void Tween::Kill(bool complete) const {
    if (Tweens::Find(*this)) _system->Finish(_index, complete);
}
bool Tween::IsActive() const {
    return Tweens::Find(*this) != nullptr;
}
float Tween::duration() const {
    auto* s = Tweens::Find(*this);
    return s ? s->duration : 0;
}
float Tween::delay() const {
    auto* s = Tweens::Find(*this);
    return s ? s->delay : 0;
}
int Tween::loops() const {
    auto* s = Tweens::Find(*this);
    return s ? s->loops : 0;
}
int Tween::completedLoops() const {
    auto* s = Tweens::Find(*this);
    return s ? s->completed : 0;
}

int Tween::KillTweensOf(GameObject& object, bool complete) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->KillMatching(nullptr, &object, complete) : 0;
}
int Tween::KillTweensOf(const Transform& target, bool complete) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->KillMatching(&target, nullptr, complete) : 0;
}
int Tween::KillTweensOf(const Colored& target, bool complete) {
    Tweens* sys = Tweens::Current();
    return sys ? sys->KillMatching(&target, nullptr, complete) : 0;
}

// With _end at 1, a tween with delay 0.2, duration 0.5 and 2 loops gets delay 1.2 and moves _end
// to 2.2. Its own delay, duration and loops are read here, so set them before adding it. An
// endless tween counts as one cycle.
TweenSequence& TweenSequence::Append(Tween t) {
    if (!t.IsActive()) return *this;
    if (_count >= kMaxItems) {
        Log::Error("a tween sequence holds at most ", kMaxItems, " tweens");
        return *this;
    }
    float own = t.delay();
    t.SetDelay(_end + own);
    _lastStart = _end;
    _end += own + t.duration() * static_cast<float>(std::max(1, t.loops()));
    _items[_count++] = t;
    return *this;
}

// Measured from _lastStart, which leaves out the appended tween's own delay. A longer joined tween
// pushes _end out; a shorter one leaves it.
TweenSequence& TweenSequence::Join(Tween t) {
    if (!t.IsActive()) return *this;
    if (_count >= kMaxItems) {
        Log::Error("a tween sequence holds at most ", kMaxItems, " tweens");
        return *this;
    }
    float own = t.delay();
    t.SetDelay(_lastStart + own);
    _end = std::max(_end, _lastStart + own + t.duration() * static_cast<float>(std::max(1, t.loops())));
    _items[_count++] = t;
    return *this;
}

// _lastStart moves to the old end, so a Join after an interval starts where the interval starts.
TweenSequence& TweenSequence::AppendInterval(float seconds) {
    _lastStart = _end;
    _end += std::max(0.0f, seconds);
    return *this;
}

bool TweenSequence::IsActive() const {
    for (int i = 0; i < _count; ++i)
        if (_items[i].IsActive()) return true;
    return false;
}

// Goes in the order of adding, so on completion a later tween that has not started reads its start
// value after the earlier ones have written theirs. Finished items are stale handles and do
// nothing.
void TweenSequence::Kill(bool complete) {
    for (int i = 0; i < _count; ++i) _items[i].Kill(complete);
}

}  // namespace mc
