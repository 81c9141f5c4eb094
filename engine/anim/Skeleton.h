#pragma once
// One posed instance of skeleton data: bone locals and world matrices (skeleton space), slot
// colours and attachments under the current skin.
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace mc {

struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine world;  // bone space to skeleton space
};

struct Slot {
    Color color;
    int attachmentName = -1;
    const Attachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);

    const SkeletonData& data() const { return *_data; }
    std::vector<Bone>& bones() { return _bones; }
    const std::vector<Bone>& bones() const { return _bones; }
    std::vector<Slot>& slots() { return _slots; }
    const std::vector<Slot>& slots() const { return _slots; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    /// Colours and attachments as the data sets them up, looked up in the current skin.
    void SetSlotsToSetupPose();
    /// Null or unknown: false and the skin stays. Call SetSlotsToSetupPose to show it.
    bool SetSkin(std::string_view skin);
    const Skin* skin() const { return _skin; }
    /// By attachment name id (-1 empties the slot): the current skin, then the default one.
    void SetAttachment(int slot, int attachmentName);
    const Attachment* ResolveAttachment(int slot, int attachmentName) const;
    /// The attachment a slot rests on in this instance (what every setup pose starts from), kept
    /// across skin changes: by name id, -1 empties the slot. Returns false for an unknown slot.
    bool SetSetupAttachment(int slot, int attachmentName);
    int setupAttachmentName(int slot) const;
    /// Recomputes every bone's world matrix from its parent's (bones are stored parents first).
    void UpdateWorldTransform();

private:
    void RefreshSetupAttachments();

    const SkeletonData* _data;
    const Skin* _skin = nullptr;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::vector<int> _setupNames;                      // per slot: the data's unless set
    std::vector<const Attachment*> _setupAttachments;  // per slot, under the current skin
};

}  // namespace mc
