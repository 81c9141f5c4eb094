/*
 * Plays skeletal animations on a fixed set of tracks and turns the result into bone and slot
 * values. Update moves each track's clock, hands over to queued entries and records what happened
 * in one shared event list, which grows until the owner clears it. Apply only reads the tracks, so
 * it can run after Update without disturbing playback. Entries hold plain pointers to their
 * animations, so an animation has to outlive both its entry and the events that name it.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace mc {

AnimationState::AnimationState() {
    // Room for 64 events up front; a busier stretch still grows the vector.
    _events.reserve(64);
}

void AnimationState::Push(SkeletonEventType type, int track, const BoneAnimation* a,
                          const SkeletonEventKey* key) {
    _events.push_back({type, track, a, key});
}

bool AnimationState::SetAnimation(int track, const BoneAnimation& animation, bool loop) {
    if (track < 0 || track >= kMaxTracks) return false;
    Track& t = _tracks[static_cast<size_t>(track)];
    // End has to be recorded before the entry is reset, while the outgoing animation's pointer is
    // still there.
    if (t.active) Push(SkeletonEventType::End, track, t.current.animation);
    // A whole new entry also restores fresh and clears completed, so restarting the same animation
    // fires its events at time 0 and its completion again.
    t.current = TrackEntry();
    t.current.animation = &animation;
    t.current.loop = loop;
    t.active = true;
    // Dropping the count is enough to empty the queue. The dropped entries never started, so they
    // get no End event.
    t.queued = 0;
    Push(SkeletonEventType::Start, track, &animation);
    return true;
}

bool AnimationState::AddAnimation(int track, const BoneAnimation& animation, bool loop, float delay) {
    if (track < 0 || track >= kMaxTracks) return false;
    Track& t = _tracks[static_cast<size_t>(track)];
    if (!t.active) {
        SetAnimation(track, animation, loop);
        // A negative clock serves as the countdown: a delay of 0.5 starts at -0.5, and Apply skips
        // the track until it reaches 0. The Start event has already been recorded by then.
        t.current.time = -std::max(0.0f, delay);
        return true;
    }
    if (t.queued >= kMaxQueued) {
        Log::Error("skeleton track ", track, " already holds ", kMaxQueued, " queued animations");
        return false;
    }
    // The delay is measured against the entry this one will follow: the last in the queue, or the
    // playing one if the queue is empty.
    const TrackEntry& before = t.queued > 0 ? t.queue[static_cast<size_t>(t.queued - 1)] : t.current;
    TrackEntry e;
    e.animation = &animation;
    e.loop = loop;
    // If the entry before lasts 2 s, a delay of 0.5 hands over at 0.5, 0 at 2, -0.5 at 1.5, and -3
    // is held at 0.
    e.delay = delay > 0 ? delay : std::max(0.0f, before.duration() + delay);
    t.queue[static_cast<size_t>(t.queued++)] = e;
    return true;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= kMaxTracks) return;
    Track& t = _tracks[static_cast<size_t>(track)];
    if (t.active) Push(SkeletonEventType::End, track, t.current.animation);
    t.active = false;
    t.queued = 0;
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < kMaxTracks; ++i) ClearTrack(i);
}

const TrackEntry* AnimationState::current(int track) const {
    if (track < 0 || track >= kMaxTracks) return nullptr;
    const Track& t = _tracks[static_cast<size_t>(track)];
    return t.active ? &t.current : nullptr;
}

int AnimationState::queued(int track) const {
    return track >= 0 && track < kMaxTracks ? _tracks[static_cast<size_t>(track)].queued : 0;
}

void AnimationState::Advance(TrackEntry& e, int track, float from, float to) {
    // Leaving before fresh is cleared keeps a waiting entry fresh until its clock reaches 0.
    if (!e.animation || to < 0) return;
    if (e.fresh) from = -1;  // events keyed at 0 fire on the first advance
    e.fresh = false;
    const BoneAnimation& a = *e.animation;
    const float d = a.duration;
    // Taken first because the loop arithmetic below divides by the duration. A zero-length entry
    // completes once, even when it loops.
    if (d <= 0) {
        for (const SkeletonEventKey& k : a.events)
            if (k.time > from && k.time <= to) Push(SkeletonEventType::Event, track, &a, &k);
        if (!e.completed) {
            e.completed = true;
            Push(SkeletonEventType::Complete, track, &a);
        }
        return;
    }
    if (!e.loop) {
        float end = std::min(to, d);
        for (const SkeletonEventKey& k : a.events)
            if (k.time > from && k.time <= end) Push(SkeletonEventType::Event, track, &a, &k);
        // A one-shot's clock keeps running past its end, so this test stays true on later updates;
        // the flag limits Complete to one.
        if (!e.completed && to >= d) {
            e.completed = true;
            Push(SkeletonEventType::Complete, track, &a);
        }
        return;
    }
    // A loop: keyed events of every pass crossed, and a completion at the end of each pass.
    int firstPass = static_cast<int>(std::floor(std::max(from, 0.0f) / d));
    // With a 1 s loop going from 0.75 to 2.25, passes 0 to 2 are visited. A key at 0.25 fires at
    // 1.25 and 2.25, and Complete is recorded at 1 and at 2.
    int lastPass = static_cast<int>(std::floor(to / d));
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        float base = static_cast<float>(pass) * d;
        for (const SkeletonEventKey& k : a.events) {
            float at = base + k.time;
            if (at > from && at <= to) Push(SkeletonEventType::Event, track, &a, &k);
        }
        float end = base + d;
        if (end > from && end <= to) {
            e.completed = true;
            Push(SkeletonEventType::Complete, track, &a);
        }
    }
}

void AnimationState::Update(float dt) {
    dt = std::max(0.0f, dt);
    for (int ti = 0; ti < kMaxTracks; ++ti) {
        Track& t = _tracks[static_cast<size_t>(ti)];
        if (!t.active) continue;
        TrackEntry& e = t.current;
        float from = e.time;
        e.time += dt;
        // Queued entries take over once the one before has played for their delay.
        while (t.queued > 0 && e.time >= 0 && e.time >= t.queue[0].delay) {
            // The outgoing entry is advanced only to the handover point, and the rest of the step
            // goes to its successor: a clock at 1.25 with a delay of 1 starts the next entry at
            // 0.25. One long step can pass through several entries.
            float handover = t.queue[0].delay;
            float over = e.time - handover;
            Advance(e, ti, from, handover);
            Push(SkeletonEventType::End, ti, e.animation);
            // e refers to the track's current slot, so this overwrites the outgoing entry; its End
            // event must be recorded first.
            e = t.queue[0];
            std::move(t.queue.begin() + 1, t.queue.begin() + t.queued, t.queue.begin());
            --t.queued;
            e.time = over;
            from = 0;
            Push(SkeletonEventType::Start, ti, e.animation);
        }
        Advance(e, ti, from, e.time);
        // Keep a lone loop's clock small; queued delays need the unwrapped time.
        if (e.loop && t.queued == 0 && e.duration() > 0 && e.time >= e.duration())
            e.time = std::fmod(e.time, e.duration());
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    const SkeletonData& data = skeleton.data();
    auto& bones = skeleton.bones();
    auto& slots = skeleton.slots();
    for (const Track& t : _tracks) {
        if (!t.active || !t.current.animation || t.current.time < 0) continue;
        const BoneAnimation& a = *t.current.animation;
        float d = a.duration;
        float time = t.current.time;
        // A loop's clock can exceed its length while entries are queued, so it is wrapped here as
        // well. A one-shot is clamped, which holds its last pose.
        if (d <= 0)
            time = 0;
        else if (t.current.loop)
            time = std::fmod(time, d);
        else
            time = std::min(time, d);
        float v[4];
        for (const Timeline& tl : a.timelines) {
            if (!tl.Sample(time, v)) continue;
            auto target = static_cast<size_t>(tl.target);
            switch (tl.type) {
                case TimelineType::Rotate:
                    // Offsets are added to the setup pose, not to the bone's present value, so a
                    // higher track replaces a lower one instead of adding to it. A setup rotation
                    // of 10 with a sample of 5 gives 15.
                    bones[target].rotation = data.bones[target].rotation + v[0];
                    break;
                case TimelineType::Translate:
                    bones[target].x = data.bones[target].x + v[0];
                    bones[target].y = data.bones[target].y + v[1];
                    break;
                case TimelineType::Scale:
                    // Scale is keyed as a factor of the setup scale: 2 with a sample of 1.5 gives
                    // 3.
                    bones[target].scaleX = data.bones[target].scaleX * v[0];
                    bones[target].scaleY = data.bones[target].scaleY * v[1];
                    break;
                case TimelineType::Attachment:
                    // The attachment index is sampled as a float and rounded to the nearest
                    // integer.
                    skeleton.SetAttachment(tl.target, static_cast<int>(std::lround(v[0])));
                    break;
                case TimelineType::Color:
                    // Color replaces the slot's value outright; the setup color plays no part.
                    slots[target].color = {v[0], v[1], v[2], v[3]};
                    break;
            }
        }
    }
}

}  // namespace mc
