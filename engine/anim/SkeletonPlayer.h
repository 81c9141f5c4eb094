#pragma once
// What the world skeleton (SkeletonAnimation) and the UI skeleton (SkeletonGraphic) share: the
// data, the posed skeleton, its tracks, skins, bone queries, a whole-skeleton tint and events.
//
// Keyed events go to listeners and, unless `callEvents` is off, to the operation of that name on
// every component of `eventTarget` (default: the skeleton's own object), with the event's int,
// float or string value as argument. Events are handed out in order right after the update or
// the call that caused them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Animations.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Handle.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Renderer2D.h"

namespace mc {

/// A bone seen from outside: world position and z rotation (through the object's transform).
struct BonePose {
    bool found = false;
    Vec3 position;
    float rotation = 0;
    Affine world;  // bone space to world space
};

struct SkeletonEventInfo {
    SkeletonEventType type = SkeletonEventType::Start;
    int track = 0;
    std::string_view animation;
    std::string_view name;  // keyed events only
    int intValue = 0;
    float floatValue = 0;
    std::string_view stringValue;
};

class SkeletonPlayer : public Animated, public Colored {
public:
    // Configuration, bound by the owning component.
    AssetRef<SkeletonData> skeletonData;
    std::string initialSkinName;  // empty: the default skin
    std::string animationName;    // played on track 0 when initialised, if set
    bool loop = true;
    float timeScale = 1;
    bool unscaledTime = false;
    bool callEvents = true;
    Handle<GameObject> eventTarget;

    /// Builds the skeleton from the data (again when `overwrite`): initial skin, setup pose,
    /// initial animation. False when there is no data.
    bool Initialize(bool overwrite = false);
    /// Back to what Initialize left (setup pose, the initial animation from its start) without
    /// rebuilding the skeleton: a pooled object reused as a new one. Sends no events.
    void Restart();
    bool valid() const { return _skeleton != nullptr; }
    const SkeletonData* data() const { return skeletonData.get(); }
    /// The data asset's name ("" when none).
    std::string_view skeletonDataName() const;
    Skeleton* skeleton() { return _skeleton.get(); }
    const Skeleton* skeleton() const { return _skeleton.get(); }
    AnimationState& state() { return _state; }

    /// Unknown names (and a missing skeleton) are ignored: false.
    bool SetAnimation(int track, std::string_view animation, bool loop);
    bool AddAnimation(int track, std::string_view animation, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();
    /// Name of the track's playing animation, "" when none.
    std::string_view currentAnimationName(int track = 0) const;
    /// The track's one-shot has reached its end (it holds its last pose).
    bool IsComplete(int track = 0) const;
    bool HasAnimation(std::string_view animation) const;
    /// Seconds of the named animation, 0 when there is none.
    float GetAnimationDuration(std::string_view animation) const;
    void GetAnimationNames(std::vector<std::string_view>& out) const;

    /// Switches skin and rebuilds the slots from the setup pose; false for an unknown skin.
    bool SetSkin(std::string_view skin);
    /// The attachment a slot rests on from now on, under any skin, by names (empty: none); an
    /// animation keying the slot still overrides it while it plays. False for an unknown slot or
    /// attachment, and nothing changes.
    bool SetRestingAttachment(std::string_view slot, std::string_view attachment);
    std::string_view skinName() const;
    /// Swaps the data (and skin; empty: the default) and initialises again, as UI previews do.
    void SetSkeletonData(const SkeletonData* data, std::string_view skin = {});

    int FindBoneIndex(std::string_view bone) const;
    BonePose GetBone(int index) const;
    BonePose FindBone(std::string_view bone) const { return GetBone(FindBoneIndex(bone)); }

    /// Every event (start, complete, end, keyed); returns an id for RemoveListener.
    int AddListener(std::function<void(const SkeletonEventInfo&)> listener);
    void RemoveListener(int id);

    Color color() const override { return _color; }
    void SetColor(Color c) override { _color = c; }

    /// Advances the tracks by dt * timeScale, poses the skeleton and hands out the events.
    void Advance(float dt);
    void Animate(float scaled, float unscaled) override { Advance(unscaledTime ? unscaled : scaled); }

protected:
    void BindSkeletonFields(FieldIO& io);
    virtual GameObject& skeletonOwner() const = 0;
    /// Skeleton space to the space bones are reported in.
    virtual Affine skeletonToWorld() const = 0;
    void PoseNow();
    void DrainEvents();

    Color _color;

private:
    std::unique_ptr<Skeleton> _skeleton;
    AnimationState _state;
    std::vector<std::pair<int, std::function<void(const SkeletonEventInfo&)>>> _listeners;
    int _nextListener = 1;
    bool _draining = false;
};

}  // namespace mc
