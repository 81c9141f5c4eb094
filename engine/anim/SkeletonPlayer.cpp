/*
 * Runs one skeleton from its data, its animation tracks and a queue of events. Advancing moves the
 * tracks, rebuilds the pose from the setup pose and then hands out the queued events, in that
 * order. Calls that change tracks hand out their events before returning, whereas initialising and
 * restarting throw theirs away. The skeleton exists only once Initialize has found data, so the
 * calls that need it check first and otherwise do nothing or report failure.
 */
#include "engine/anim/SkeletonPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace mc {

void SkeletonPlayer::BindSkeletonFields(FieldIO& io) {
    io("skeletonData", skeletonData);
    io("initialSkinName", initialSkinName);
    io("animationName", animationName);
    io("loop", loop);
    io("timeScale", timeScale);
    io("unscaledTime", unscaledTime);
    io("callEvents", callEvents);
    io("eventTarget", eventTarget);
    io("color", _color);
}

std::string_view SkeletonPlayer::skeletonDataName() const {
    const SkeletonData* d = data();
    return d ? std::string_view(d->name) : std::string_view();
}

bool SkeletonPlayer::Initialize(bool overwrite) {
    // An existing skeleton is kept even when the configured fields have changed since; only
    // overwrite makes them count again.
    if (_skeleton && !overwrite) return true;
    // Old tracks go first, so no animation from the earlier data is applied to the new skeleton.
    _state.ClearTracks();
    _state.events().clear();
    if (!data()) {
        _skeleton.reset();
        return false;
    }
    _skeleton = std::make_unique<Skeleton>(*data());
    // An unknown skin only logs a warning; the rest of the set-up goes on and still returns true.
    if (!initialSkinName.empty() && !_skeleton->SetSkin(initialSkinName))
        Log::Warning("skeleton '", data()->name, "' on '", skeletonOwner().name(), "': no skin '",
                     initialSkinName, "'");
    _skeleton->SetToSetupPose();
    if (const BoneAnimation* a = animationName.empty() ? nullptr : data()->FindAnimation(animationName))
        _state.SetAnimation(0, *a, loop);
    // Posing here makes bones and slots usable before the first Advance.
    PoseNow();
    _state.events().clear();  // set-up is not news
    return true;
}

void SkeletonPlayer::Restart() {
    if (!_skeleton) return;
    _state.ClearTracks();
    if (const BoneAnimation* a = animationName.empty() ? nullptr : data()->FindAnimation(animationName))
        _state.SetAnimation(0, *a, loop);
    PoseNow();
    _state.events().clear();
}

// Null data is accepted: Initialize then drops the skeleton and the player becomes invalid until
// data is set again.
void SkeletonPlayer::SetSkeletonData(const SkeletonData* d, std::string_view skin) {
    skeletonData = AssetRef<SkeletonData>(d, d ? d->name : std::string());
    initialSkinName = std::string(skin);
    Initialize(true);
}

// The pose is not touched here, so the new animation shows from the next Advance or other call
// that poses. Listeners, however, hear the resulting events before this returns.
bool SkeletonPlayer::SetAnimation(int track, std::string_view animation, bool loopIt) {
    const BoneAnimation* a = data() && _skeleton ? data()->FindAnimation(animation) : nullptr;
    if (!a || !_state.SetAnimation(track, *a, loopIt)) return false;
    DrainEvents();
    return true;
}

bool SkeletonPlayer::AddAnimation(int track, std::string_view animation, bool loopIt, float delay) {
    const BoneAnimation* a = data() && _skeleton ? data()->FindAnimation(animation) : nullptr;
    if (!a || !_state.AddAnimation(track, *a, loopIt, delay)) return false;
    DrainEvents();
    return true;
}

void SkeletonPlayer::ClearTrack(int track) {
    _state.ClearTrack(track);
    DrainEvents();
}

void SkeletonPlayer::ClearTracks() {
    _state.ClearTracks();
    DrainEvents();
}

std::string_view SkeletonPlayer::currentAnimationName(int track) const {
    const TrackEntry* e = _state.current(track);
    return e && e->animation ? std::string_view(e->animation->name) : std::string_view();
}

bool SkeletonPlayer::IsComplete(int track) const {
    const TrackEntry* e = _state.current(track);
    // A looping entry never counts as complete, however many times it has come round.
    return e && !e->loop && e->completed;
}

bool SkeletonPlayer::HasAnimation(std::string_view animation) const {
    return data() && data()->FindAnimation(animation) != nullptr;
}

float SkeletonPlayer::GetAnimationDuration(std::string_view animation) const {
    return data() ? data()->AnimationDuration(animation) : 0.0f;
}

void SkeletonPlayer::GetAnimationNames(std::vector<std::string_view>& out) const {
    if (!data()) return;
    for (const BoneAnimation& a : data()->animations) out.emplace_back(a.name);
}

bool SkeletonPlayer::SetSkin(std::string_view skin) {
    if (!_skeleton || !_skeleton->SetSkin(skin)) return false;
    _skeleton->SetSlotsToSetupPose();
    // Tracks are applied again over the new skin's slots, so attachments and colours keyed by a
    // playing animation survive the switch.
    PoseNow();
    return true;
}

bool SkeletonPlayer::SetRestingAttachment(std::string_view slot, std::string_view attachment) {
    if (!_skeleton) return false;
    int index = data()->FindSlot(slot);
    // An empty name deliberately becomes -1, the id for an empty slot. The check below therefore
    // tests the text as well, to tell "no attachment" from a name that was not found.
    int name = attachment.empty() ? -1 : data()->FindAttachmentName(attachment);
    if (index < 0 || (!attachment.empty() && name < 0)) return false;
    _skeleton->SetSetupAttachment(index, name);
    PoseNow();
    return true;
}

std::string_view SkeletonPlayer::skinName() const {
    return _skeleton && _skeleton->skin() ? std::string_view(_skeleton->skin()->name) : std::string_view();
}

int SkeletonPlayer::FindBoneIndex(std::string_view bone) const {
    return data() ? data()->FindBone(bone) : -1;
}

BonePose SkeletonPlayer::GetBone(int index) const {
    BonePose pose;
    // A bad index gives the default pose with found false. FindBone relies on this, since
    // FindBoneIndex returns -1 without data.
    if (!_skeleton || index < 0 || static_cast<size_t>(index) >= _skeleton->bones().size()) return pose;
    pose.found = true;
    pose.world = skeletonToWorld() * _skeleton->bones()[static_cast<size_t>(index)].world;
    pose.position = {pose.world.tx, pose.world.ty, pose.world.tz};
    // The angle is that of the bone's mapped x axis: an axis pointing along (0, 1) gives 90
    // degrees.
    pose.rotation = std::atan2(pose.world.b, pose.world.a) * kRad2Deg;
    return pose;
}

int SkeletonPlayer::AddListener(std::function<void(const SkeletonEventInfo&)> listener) {
    // Ids count up from 1 and are not reused, so removing with an old id cannot hit a later
    // listener.
    int id = _nextListener++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void SkeletonPlayer::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& p) { return p.first == id; });
}

void SkeletonPlayer::PoseNow() {
    if (!_skeleton) return;
    // Bones and slots start from the setup pose each frame, so nothing a replaced animation keyed lingers.
    _skeleton->SetBonesToSetupPose();
    _skeleton->SetSlotsToSetupPose();
    _state.Apply(*_skeleton);
    // World transforms come last because they are built from the local values that the tracks have
    // just written.
    _skeleton->UpdateWorldTransform();
}

void SkeletonPlayer::Advance(float dt) {
    if (!_skeleton) return;
    // Only the tracks are scaled: a dt of 0.02 at timeScale 0.5 moves them by 0.01 seconds.
    _state.Update(dt * timeScale);
    PoseNow();
    // Events go out after posing, so a listener that asks for a bone gets this update's position.
    DrainEvents();
}

void SkeletonPlayer::DrainEvents() {
    if (_draining) return;  // the outer drain hands out what listeners cause
    _draining = true;
    auto& events = _state.events();
    // The size is read again on each pass because a listener may queue more events, for instance
    // by calling SetAnimation. Those are handed out by this same loop, after the ones already
    // waiting.
    for (size_t i = 0; i < events.size(); ++i) {
        // Copied, since the queue may grow and move its elements while listeners run.
        const SkeletonEvent ev = events[i];
        SkeletonEventInfo info{};
        info.type = ev.type;
        info.track = ev.track;
        // The text fields are views into the animation data, so a listener that keeps one beyond
        // the data's lifetime needs its own copy.
        if (ev.animation) info.animation = ev.animation->name;
        if (ev.key) {
            info.name = ev.key->name;
            info.intValue = ev.key->intValue;
            info.floatValue = ev.key->floatValue;
            info.stringValue = ev.key->stringValue;
        }
        for (size_t l = 0; l < _listeners.size(); ++l)
            if (_listeners[l].second) _listeners[l].second(info);
        // Only keyed events become calls by name; start, complete and end reach listeners alone.
        if (ev.type == SkeletonEventType::Event && ev.key && callEvents) {
            // A target that was set and has gone takes nothing.
            GameObject* target = eventTarget.unchecked() ? eventTarget.get() : &skeletonOwner();
            if (target) target->SendMessage(ev.key->name, ev.key->arg);
        }
    }
    events.clear();
    _draining = false;
}

}  // namespace mc
