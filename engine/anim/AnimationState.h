#pragma once
// Tracks of skeletal animations. Each track plays one entry and holds a short queue: SetAnimation
// replaces what plays, AddAnimation queues after it. Higher tracks are applied over lower ones.
//
// A queued entry's delay counts from the start of the entry before it; a delay <= 0 means "when
// that one has played once through" (plus the delay). A one-shot holds its last pose after its
// end. Events (start, complete, end, keyed events) are queued for the owner to hand out: complete
// after each pass of a loop or once when a one-shot reaches its end; end when an entry is replaced
// or cleared.
#include <array>
#include <vector>

#include "engine/anim/Skeleton.h"

namespace mc {

struct TrackEntry {
    const BoneAnimation* animation = nullptr;
    bool loop = false;
    float delay = 0;  // queued: seconds after the previous entry started
    float time = 0;   // seconds played; negative while a delayed first entry waits
    bool completed = false;
    bool fresh = true;  // not yet advanced: events at time 0 are due
    float duration() const { return animation ? animation->duration : 0; }
};

enum class SkeletonEventType : uint8_t { Start, Complete, End, Event };

struct SkeletonEvent {
    SkeletonEventType type = SkeletonEventType::Start;
    int track = 0;
    const BoneAnimation* animation = nullptr;
    const SkeletonEventKey* key = nullptr;  // keyed events only
};

class AnimationState {
public:
    static constexpr int kMaxQueued = 8;
    static constexpr int kMaxTracks = 8;

    AnimationState();

    /// False (and nothing changes) for a track outside 0..kMaxTracks-1.
    bool SetAnimation(int track, const BoneAnimation& animation, bool loop);
    bool AddAnimation(int track, const BoneAnimation& animation, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    void Update(float dt);
    /// Poses the skeleton from every track, lowest first (call SetBonesToSetupPose before).
    void Apply(Skeleton& skeleton) const;

    /// The playing entry of a track, or null.
    const TrackEntry* current(int track) const;
    int queued(int track) const;
    /// Events since the owner last cleared them, in order.
    std::vector<SkeletonEvent>& events() { return _events; }

private:
    struct Track {
        bool active = false;
        TrackEntry current;
        std::array<TrackEntry, kMaxQueued> queue;
        int queued = 0;
    };
    void Push(SkeletonEventType type, int track, const BoneAnimation* a,
              const SkeletonEventKey* key = nullptr);
    // Events and completion of `e` over its play time (from, to].
    void Advance(TrackEntry& e, int track, float from, float to);

    std::array<Track, kMaxTracks> _tracks;
    std::vector<SkeletonEvent> _events;
};

}  // namespace mc
