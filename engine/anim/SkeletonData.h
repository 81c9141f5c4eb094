#pragma once
// Skeleton data in our own JSON format, data/skeletons/NAME.json:
//
// {
//   "bones": [{"name": "root"},
//             {"name": "hip", "parent": "root", "x": 0, "y": 0.9, "rotation": 0, "scaleX": 1, "scaleY": 1}],
//   "slots": [{"name": "torso", "bone": "hip", "attachment": "torso", "color": "#FFFFFF"}],
//   "skins": {"default": {"torso": {"torso": {"sprite": "white_square", "x": 0, "y": 0.3, "rotation": 0,
//                                            "scaleX": 0.4, "scaleY": 0.6, "color": "#3A7BD5"}}},
//             "red": {"torso": {"torso": {"sprite": "white_square", "scaleX": 0.4, "scaleY": 0.6,
//                                         "color": "#C0392B"}}}},
//   "animations": {
//     "idle": {"duration": 1,
//       "bones": {"hip": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 4, "curve":
//       "InOutSine"}],
//                         "translate": [{"time": 0, "x": 0, "y": 0}],
//                         "scale": [{"time": 0, "x": 1, "y": 1, "curve": "stepped"}]}},
//       "slots": {"gun": {"attachment": [{"time": 0, "name": "gun"}, {"time": 0.4, "name": null}],
//                         "color": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.2, "color": "#FF000080"}]}},
//       "events": [{"time": 0.3, "name": "PlayExplosionSound"}, {"time": 0.5, "name": "Step", "int": 2}]}
//   }
// }
//
// Bones are listed parents first; slots in draw order (first drawn first). A skin maps slot name ->
// attachment name -> attachment; a slot's attachment is looked up in the current skin, then in the
// "default" skin. Timeline values are offsets from the setup pose (rotate and translate add, scale
// multiplies); a key's "curve" ("linear" by default, "stepped", or an ease name such as "OutQuad")
// shapes the segment that starts at it. An animation's duration is its last key or event unless
// "duration" says otherwise. An attachment's "width"/"height" give its size for UI views when the
// sprite's own size is not known (default: the sprite's size, see engine/anim/SpriteSource.h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Calls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace mc {

struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;  // attachment name id; -1: empty
    Color color;
};

struct Attachment {
    std::string sprite;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Color color;
    Vec2 size;     // for UI views; 0: the sprite's own size
    Affine local;  // attachment space to bone space
};

struct Skin {
    struct Entry {
        int name;  // attachment name id
        Attachment attachment;
    };
    std::string name;
    std::vector<std::vector<Entry>> bySlot;
    const Attachment* Find(int slot, int name) const;
};

enum class KeyCurve : uint8_t { Linear, Stepped, Eased };

struct TimelineKey {
    float time = 0;
    float v[4]{};  // angle | x, y | attachment id | r, g, b, a
    KeyCurve curve = KeyCurve::Linear;
    Ease ease = Ease::Linear;
};

enum class TimelineType : uint8_t { Rotate, Translate, Scale, Attachment, Color };

struct Timeline {
    TimelineType type = TimelineType::Rotate;
    int target = 0;  // bone or slot index
    std::vector<TimelineKey> keys;
    /// Interpolated values at `time` into out[0..3]; false before the first key.
    bool Sample(float time, float out[4]) const;
};

struct SkeletonEventKey {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    CallArg arg;  // what a call by name receives
};

struct BoneAnimation {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
    std::vector<SkeletonEventKey> events;  // by time
};

class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;  // "default" first when present
    std::vector<BoneAnimation> animations;
    std::vector<std::string> attachmentNames;

    int FindBone(std::string_view bone) const;
    int FindSlot(std::string_view slot) const;
    const Skin* FindSkin(std::string_view skin) const;
    const Skin* defaultSkin() const;
    const BoneAnimation* FindAnimation(std::string_view animation) const;
    int FindAttachmentName(std::string_view attachment) const;
    /// Seconds of the named animation, 0 when there is none.
    float AnimationDuration(std::string_view animation) const;

    /// Parses a document; null with `error` naming `file` and the field.
    static std::unique_ptr<SkeletonData> FromJson(const nlohmann::json& doc, std::string_view name,
                                                  std::string_view file, std::string& error);
    /// data/skeletons/NAME.json, loaded once and kept; null with `error` naming the file and field.
    static const SkeletonData* LoadAsset(std::string_view name, std::string& error);
};

}  // namespace mc
