#pragma once
// Value tweening. A tween moves a value from where it is (captured when its delay ends) to an end
// value over a duration, eased; tweens live in a pool owned by the Tweens service and are reached
// through small handles with fluent setters:
//
//   Tween::Scale(transform, 1.2f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.5f).OnComplete([] { ... });
//   Tween::LocalMoveY(t, -1, 0.5f).SetRelative().From();         // jump 1 down, come back
//   Tween::Spin(t, 252, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
//
// Rules: v = a + (b - a) * E(p), p = (t - delay) / duration. Default ease OutQuad, scaled time
// (frozen at time scale 0) unless SetUnscaled. Loops count cycles (-1: forever): Restart snaps back,
// Yoyo plays every second cycle as a + (b - a) * E(1 - p), Incremental moves a and b on by (b - a).
// OnStepComplete runs after every cycle, OnComplete once after the last, in the update that writes
// the final value; a zero-length tween completes on its first update. Kill() freezes the value and
// runs nothing; Kill(true) / Complete() writes the final value and runs OnComplete. A tween whose
// object (or coloured component) is destroyed, or inactive in the hierarchy when the tween pass
// reaches it, ends silently (pooled objects are deactivated, not destroyed).
// A stale handle ignores every call. Callbacks are stored inline (no allocation): keep captures small.
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

namespace mc {

class Colored;
class EaseCurve;
class GameObject;
class Transform;
class Tweens;

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

class Tween {
public:
    using Callback = InlineFunction<void(), 48>;
    using Getter = InlineFunction<float(), 32>;
    using Setter = InlineFunction<void(float), 32>;

    Tween() = default;

    // Transform tweens. Move* work in world space, LocalMove* in the parent's.
    static Tween Move(Transform& t, Vec3 to, float duration);
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween LocalMove(Transform& t, Vec3 to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration);
    static Tween LocalMoveY(Transform& t, float to, float duration);
    /// Local scale, uniform (x, y and z) or per axis.
    static Tween Scale(Transform& t, float to, float duration);
    static Tween Scale(Transform& t, Vec3 to, float duration);
    static Tween ScaleX(Transform& t, float to, float duration);
    static Tween ScaleY(Transform& t, float to, float duration);
    /// World z rotation to an angle in degrees, taken as given (no wrapping to the short way).
    static Tween Rotate(Transform& t, float degrees, float duration);
    static Tween LocalRotate(Transform& t, float degrees, float duration);
    /// Local rotation by a relative angle; with LoopType::Incremental it keeps turning.
    static Tween Spin(Transform& t, float byDegrees, float duration);
    /// Alpha or whole colour of anything coloured (sprite, image, text, skeleton).
    static Tween Fade(Colored& target, float alpha, float duration);
    static Tween ColorTo(Colored& target, Color to, float duration);
    /// Any float through a getter and setter; `owner` (optional) ends it when that object goes.
    static Tween To(Getter get, Setter set, float to, float duration, GameObject* owner = nullptr);
    /// A named property of the object (see engine/anim/Properties.h), e.g.
    /// "RectTransform.anchoredPosition.y".
    static Tween Property(GameObject& object, std::string_view property, float to, float duration);
    /// Shakes the local z rotation around where it is and comes back to it. About vibrato * duration
    /// swings of up to `strength` degrees; randomness (0..180 degrees) spreads their directions.
    static Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    /// Pushes the local scale (or position) out by `punch` and springs back, about vibrato * duration
    /// swings, each of the later ones `elasticity` (0..1) as far back the other way, fading out.
    static Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    /// Runs `call` after `delay` seconds (a tween with no value).
    static Tween DelayedCall(float delay, Callback call, GameObject* owner = nullptr);

    // Settings. Each returns the same handle, so they chain.
    Tween SetEase(Ease ease) const;
    /// Eases with a data curve evaluated on 0..1; the curve must outlive the tween.
    Tween SetEase(const EaseCurve& curve) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// The end value is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    /// Swaps ends: the value jumps now to the given end (or start + offset when relative; call
    /// SetRelative first) and tweens back to where it was.
    Tween From() const;
    Tween SetUnscaled(bool unscaled = true) const;
    Tween OnStart(Callback call) const;
    Tween OnStepComplete(Callback call) const;
    Tween OnComplete(Callback call) const;

    /// Stops the tween; with `complete` it first writes the final value and runs OnComplete.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    /// Running (waiting out its delay or playing).
    bool IsActive() const;
    float duration() const;
    float delay() const;
    int loops() const;
    /// Cycles finished so far.
    int completedLoops() const;

    /// Ends every tween of the object (its transform and its components). Returns how many.
    static int KillTweensOf(GameObject& object, bool complete = false);
    /// Ends every tween made on that transform or coloured target.
    static int KillTweensOf(const Transform& target, bool complete = false);
    static int KillTweensOf(const Colored& target, bool complete = false);

private:
    friend class Tweens;
    Tween(Tweens* system, uint32_t index, uint32_t generation)
        : _system(system), _index(index), _generation(generation) {}
    Tweens* _system = nullptr;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

/// Tweens laid end to end (Append) or side by side (Join). Each keeps its own clock: the helper only
/// sets delays, so mix scaled and unscaled tweens at your own risk.
class TweenSequence {
public:
    static constexpr int kMaxItems = 16;
    /// Starts after everything appended so far (plus its own delay).
    TweenSequence& Append(Tween t);
    /// Starts together with the last appended tween.
    TweenSequence& Join(Tween t);
    TweenSequence& AppendInterval(float seconds);
    float duration() const { return _end; }
    bool IsActive() const;
    /// Kills (or completes, in order) every tween of the sequence.
    void Kill(bool complete = false);

private:
    Tween _items[kMaxItems];
    int _count = 0;
    float _end = 0;
    float _lastStart = 0;
};

}  // namespace mc
