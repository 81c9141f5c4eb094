/*
 * Keeps one instance's pose on top of shared SkeletonData: bone locals, slot colours and
 * attachments. The data is held by pointer and not copied, so it must outlive the skeleton.
 * Changing bone locals, or resetting them to the setup pose, leaves the world matrices stale until
 * UpdateWorldTransform runs.
 */
#include "engine/anim/Skeleton.h"

namespace mc {

Skeleton::Skeleton(const SkeletonData& data) : _data(&data) {
    _bones.resize(data.bones.size());
    _slots.resize(data.slots.size());
    _setupAttachments.resize(data.slots.size());
    _setupNames.resize(data.slots.size());
    for (size_t i = 0; i < _setupNames.size(); ++i) _setupNames[i] = data.slots[i].attachment;
    _skin = data.defaultSkin();
    // Needs the names and the skin set above, and must come before SetToSetupPose, which copies
    // the attachments it looks up.
    RefreshSetupAttachments();
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (size_t i = 0; i < _bones.size(); ++i) {
        const BoneData& d = _data->bones[i];
        Bone& b = _bones[i];
        b.x = d.x;
        b.y = d.y;
        b.rotation = d.rotation;
        b.scaleX = d.scaleX;
        b.scaleY = d.scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        const SlotData& d = _data->slots[i];
        Slot& s = _slots[i];
        s.color = d.color;
        s.attachmentName = _setupNames[i];
        s.attachment = _setupAttachments[i];
    }
}

// A negative name means an empty slot. The default skin fills in what the current skin lacks, and
// isn't searched twice when it is the current one.
const Attachment* Skeleton::ResolveAttachment(int slot, int attachmentName) const {
    if (attachmentName < 0) return nullptr;
    if (_skin)
        if (const Attachment* a = _skin->Find(slot, attachmentName)) return a;
    if (const Skin* d = _data->defaultSkin(); d && d != _skin) return d->Find(slot, attachmentName);
    return nullptr;
}

bool Skeleton::SetSkin(std::string_view skin) {
    const Skin* s = _data->FindSkin(skin);
    if (!s) return false;
    _skin = s;
    RefreshSetupAttachments();
    // Slots showing an attachment by name show the new skin's version of it.
    for (size_t i = 0; i < _slots.size(); ++i)
        _slots[i].attachment = ResolveAttachment(static_cast<int>(i), _slots[i].attachmentName);
    return true;
}

void Skeleton::RefreshSetupAttachments() {
    for (size_t i = 0; i < _slots.size(); ++i)
        _setupAttachments[i] = ResolveAttachment(static_cast<int>(i), _setupNames[i]);
}

bool Skeleton::SetSetupAttachment(int slot, int attachmentName) {
    if (slot < 0 || static_cast<size_t>(slot) >= _slots.size()) return false;
    size_t i = static_cast<size_t>(slot);
    // Every negative id is stored as -1. The slot's visible attachment doesn't change until the
    // next slot setup pose.
    _setupNames[i] = attachmentName < 0 ? -1 : attachmentName;
    _setupAttachments[i] = ResolveAttachment(slot, _setupNames[i]);
    return true;
}

int Skeleton::setupAttachmentName(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= _slots.size()) return -1;
    return _setupNames[static_cast<size_t>(slot)];
}

void Skeleton::SetAttachment(int slot, int attachmentName) {
    if (slot < 0 || static_cast<size_t>(slot) >= _slots.size()) return;
    Slot& s = _slots[static_cast<size_t>(slot)];
    // An equal name can return early because SetSkin already looks the pointers up again when the
    // skin changes.
    if (s.attachmentName == attachmentName) return;
    s.attachmentName = attachmentName;
    s.attachment = ResolveAttachment(slot, attachmentName);
}

void Skeleton::UpdateWorldTransform() {
    for (size_t i = 0; i < _bones.size(); ++i) {
        Bone& b = _bones[i];
        Affine local = Affine::TRS({b.x, b.y, 0}, b.rotation, {b.scaleX, b.scaleY, 1});
        int parent = _data->bones[i].parent;
        // The parent's matrix goes on the left and was recomputed earlier in this same loop, since
        // parents come first.
        b.world = parent >= 0 ? _bones[static_cast<size_t>(parent)].world * local : local;
    }
}

}  // namespace mc
