/*
 * Reads skeleton JSON into bones, slots, skins and animations, and answers lookups by name or id
 * on the result. LoadAsset returns a cached skeleton or reads the file and passes it to FromJson,
 * which runs Parse and turns its exceptions into an error text. Parse works in the order bones,
 * slots, skins, animations, because each part refers by index to earlier ones. Attachment names
 * are shared by all parts through one list of ids, so a slot, a skin and a timeline that use the
 * same name get the same id.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <map>

#include "engine/anim/JsonRead.h"
#include "engine/data/DataFiles.h"

namespace mc {

using namespace animjson;

// Null covers a slot out of range, a negative name id and a name this skin doesn't define for the
// slot, so callers can pass -1 straight in.
const Attachment* Skin::Find(int slot, int attachmentName) const {
    if (slot < 0 || static_cast<size_t>(slot) >= bySlot.size() || attachmentName < 0) return nullptr;
    for (const Entry& e : bySlot[static_cast<size_t>(slot)])
        if (e.name == attachmentName) return &e.attachment;
    return nullptr;
}

// Before the first key it returns false and leaves out untouched, so the caller's own value
// stands. From the last key on it holds that key's values.
bool Timeline::Sample(float time, float out[4]) const {
    if (keys.empty() || time < keys.front().time) return false;
    // Finds the first key later than time, so the key before it is the one in force. When several
    // keys share a time, the last of them wins. The step back is valid because the test above
    // ensured that the first key isn't later than time.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const TimelineKey& k) { return t < k.time; });
    const TimelineKey& a = *(it - 1);
    // These cases hold the earlier key and don't blend. Attachment values are name ids, and a mix
    // of two ids would name some unrelated attachment. The last test keeps the division below from
    // a zero or negative span.
    if (it == keys.end() || a.curve == KeyCurve::Stepped || type == TimelineType::Attachment ||
        it->time <= a.time) {
        for (int i = 0; i < 4; ++i) out[i] = a.v[i];
        return true;
    }
    const TimelineKey& b = *it;
    // With keys at 0 and 2 holding 10 and 30, time 0.5 gives p = 0.25 and a value of 15. The curve
    // is taken from the earlier key, so it shapes the span that follows that key.
    float p = (time - a.time) / (b.time - a.time);
    if (a.curve == KeyCurve::Eased) p = EaseValue(a.ease, p);
    // Channels blend as plain numbers, angles too: halfway from 350 to 370 is 360, while halfway
    // from 350 to 10 is 180.
    for (int i = 0; i < 4; ++i) out[i] = a.v[i] + (b.v[i] - a.v[i]) * p;
    return true;
}

int SkeletonData::FindBone(std::string_view bone) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view slot) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slot) return static_cast<int>(i);
    return -1;
}

// The pointer goes into the skins vector, and skeletons hold on to it, so skins must not be added
// or reordered once a skeleton uses this data.
const Skin* SkeletonData::FindSkin(std::string_view skin) const {
    for (const Skin& s : skins)
        if (s.name == skin) return &s;
    return nullptr;
}

const Skin* SkeletonData::defaultSkin() const {
    return FindSkin("default");
}

const BoneAnimation* SkeletonData::FindAnimation(std::string_view animation) const {
    for (const BoneAnimation& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

int SkeletonData::FindAttachmentName(std::string_view attachment) const {
    for (size_t i = 0; i < attachmentNames.size(); ++i)
        if (attachmentNames[i] == attachment) return static_cast<int>(i);
    return -1;
}

// An unknown animation gives 0, as does one that really has no length; FindAnimation tells the two
// apart.
float SkeletonData::AnimationDuration(std::string_view animation) const {
    const BoneAnimation* a = FindAnimation(animation);
    return a ? a->duration : 0;
}

namespace {

// Returns the id of a name, adding it at the end if it is new. Ids are positions in the list, so
// entries must never be removed or reordered.
int Intern(SkeletonData& d, const std::string& name) {
    int i = d.FindAttachmentName(name);
    if (i >= 0) return i;
    d.attachmentNames.push_back(name);
    return static_cast<int>(d.attachmentNames.size()) - 1;
}

// A key without a curve keeps the default of TimelineKey. The words linear and stepped are tested
// first, and other text must parse as an ease name.
void ReadCurve(const nlohmann::json& k, TimelineKey& key, const std::string& at) {
    auto it = k.find("curve");
    if (it == k.end()) return;
    std::string c = String(*it, At(at, "curve"));
    if (c == "linear") {
        key.curve = KeyCurve::Linear;
    } else if (c == "stepped") {
        key.curve = KeyCurve::Stepped;
    } else if (ParseEase(c, key.ease)) {
        key.curve = KeyCurve::Eased;
    } else {
        Fail(At(at, "curve"), "expected linear, stepped or an ease name, got '" + c + "'");
    }
}

using KeyReader = void (*)(SkeletonData&, const nlohmann::json&, TimelineKey&, const std::string&);

// Reads the fields shared by the timeline types and leaves the values to the read callback. On
// return the timeline has at least one key and its times never decrease; Sample's binary search
// and the callers' use of keys.back() depend on that.
void ReadKeys(SkeletonData& d, const nlohmann::json& j, Timeline& t, const std::string& at,
              std::initializer_list<std::string_view> keys, KeyReader read) {
    if (!j.is_array() || j.empty()) ThrowFieldError(at, "a list of keys", j);
    for (size_t i = 0; i < j.size(); ++i) {
        std::string here = At(at, i);
        Keys(j[i], here, keys);
        TimelineKey key;
        key.time = Number(Need(j[i], "time", here), At(here, "time"));
        if (key.time < 0) Fail(At(here, "time"), "must not be negative");
        // Equal times are allowed and make a jump: with two keys at 1, Sample blends towards the
        // first and from time 1 on starts at the second.
        if (!t.keys.empty() && key.time < t.keys.back().time)
            Fail(At(here, "time"), "key times must not decrease");
        read(d, j[i], key, here);
        t.keys.push_back(key);
    }
}

// Bones and slots must be complete before this runs, as timelines store their indices. The
// variable last collects the latest key or event time, which becomes the duration if the file
// gives none.
void ReadAnimation(SkeletonData& d, const std::string& name, const nlohmann::json& j, BoneAnimation& a,
                   const std::string& at) {
    Keys(j, at, {"duration", "bones", "slots", "events"});
    a.name = name;
    float last = 0;
    if (auto bones = j.find("bones"); bones != j.end()) {
        std::string bat = At(at, "bones");
        Object(*bones, bat);
        for (auto b = bones->begin(); b != bones->end(); ++b) {
            std::string here = At(bat, b.key());
            int bone = d.FindBone(b.key());
            if (bone < 0) Fail(here, "no bone named '" + b.key() + "'");
            Keys(*b, here, {"rotate", "translate", "scale"});
            for (auto tl = b->begin(); tl != b->end(); ++tl) {
                Timeline t;
                t.target = bone;
                std::string tat = At(here, tl.key());
                if (tl.key() == "rotate") {
                    t.type = TimelineType::Rotate;
                    ReadKeys(
                        d, *tl, t, tat, {"time", "angle", "curve"},
                        [](SkeletonData&, const nlohmann::json& k, TimelineKey& key, const std::string& kat) {
                            key.v[0] = NumberOr(k, "angle", 0, kat);
                            ReadCurve(k, key, kat);
                        });
                } else {
                    bool scale = tl.key() == "scale";
                    t.type = scale ? TimelineType::Scale : TimelineType::Translate;
                    ReadKeys(d, *tl, t, tat, {"time", "x", "y", "curve"},
                             scale ? KeyReader([](SkeletonData&, const nlohmann::json& k, TimelineKey& key,
                                                  const std::string& kat) {
                                 // A missing axis falls back to the value that changes nothing: 1
                                 // for scale here, 0 for translate below. A scale key with just x
                                 // = 2 is read as (2, 1).
                                 key.v[0] = NumberOr(k, "x", 1, kat);
                                 key.v[1] = NumberOr(k, "y", 1, kat);
                                 ReadCurve(k, key, kat);
                             })
                                   : KeyReader([](SkeletonData&, const nlohmann::json& k, TimelineKey& key,
                                                  const std::string& kat) {
                                         key.v[0] = NumberOr(k, "x", 0, kat);
                                         key.v[1] = NumberOr(k, "y", 0, kat);
                                         ReadCurve(k, key, kat);
                                     }));
                }
                // The last key has the latest time, since ReadKeys refuses decreasing times.
                last = std::max(last, t.keys.back().time);
                a.timelines.push_back(std::move(t));
            }
        }
    }
    if (auto slots = j.find("slots"); slots != j.end()) {
        std::string sat = At(at, "slots");
        Object(*slots, sat);
        for (auto s = slots->begin(); s != slots->end(); ++s) {
            std::string here = At(sat, s.key());
            int slot = d.FindSlot(s.key());
            if (slot < 0) Fail(here, "no slot named '" + s.key() + "'");
            Keys(*s, here, {"attachment", "color"});
            for (auto tl = s->begin(); tl != s->end(); ++tl) {
                Timeline t;
                t.target = slot;
                std::string tat = At(here, tl.key());
                if (tl.key() == "attachment") {
                    t.type = TimelineType::Attachment;
                    ReadKeys(d, *tl, t, tat, {"time", "name"},
                             [](SkeletonData& data, const nlohmann::json& k, TimelineKey& key,
                                const std::string& kat) {
                                 const auto& n = Need(k, "name", kat);
                                 // The name has to be written even to empty the slot: null becomes
                                 // -1, which ResolveAttachment turns into no attachment. Ids
                                 // travel as floats in the shared value array, exact up to
                                 // 16777216. A name that no skin defines still gets an id and
                                 // simply resolves to null.
                                 key.v[0] =
                                     n.is_null()
                                         ? -1.0f
                                         : static_cast<float>(Intern(data, String(n, At(kat, "name"))));
                             });
                } else {
                    t.type = TimelineType::Color;
                    ReadKeys(
                        d, *tl, t, tat, {"time", "color", "curve"},
                        [](SkeletonData&, const nlohmann::json& k, TimelineKey& key, const std::string& kat) {
                            Color c = ColorOf(Need(k, "color", kat), At(kat, "color"));
                            key.v[0] = c.r;
                            key.v[1] = c.g;
                            key.v[2] = c.b;
                            key.v[3] = c.a;
                            ReadCurve(k, key, kat);
                        });
                }
                last = std::max(last, t.keys.back().time);
                a.timelines.push_back(std::move(t));
            }
        }
    }
    if (auto events = j.find("events"); events != j.end()) {
        std::string eat = At(at, "events");
        if (!events->is_array()) ThrowFieldError(eat, "a list of events", *events);
        for (size_t i = 0; i < events->size(); ++i) {
            const auto& e = (*events)[i];
            std::string here = At(eat, i);
            Keys(e, here, {"time", "name", "int", "float", "string"});
            SkeletonEventKey ev;
            ev.time = Number(Need(e, "time", here), At(here, "time"));
            if (ev.time < 0) Fail(At(here, "time"), "must not be negative");
            ev.name = String(Need(e, "name", here), At(here, "name"));
            // The three values are stored separately, but arg holds one of them, and the later
            // block overwrites it: string beats float, and float beats int. An event with int 3
            // and float 0.5 keeps both numbers and passes 0.5 as arg.
            if (auto v = e.find("int"); v != e.end()) {
                if (!v->is_number_integer()) ThrowFieldError(At(here, "int"), "a whole number", *v);
                ev.intValue =
                    static_cast<int>(detail::DataInteger(*v, At(here, "int"), INT32_MIN, INT32_MAX));
                ev.arg = CallArg::Int(ev.intValue);
            }
            // The key is tested first because operator[] on a const json object requires it to
            // exist.
            if (e.contains("float")) {
                ev.floatValue = Number(e["float"], At(here, "float"));
                ev.arg = CallArg::Float(ev.floatValue);
            }
            if (e.contains("string")) {
                ev.stringValue = String(e["string"], At(here, "string"));
                ev.arg = CallArg::String(ev.stringValue);
            }
            last = std::max(last, ev.time);
            a.events.push_back(std::move(ev));
        }
        // Events may be listed in any order, unlike keys. The stable sort keeps events at the same
        // time in the order of the file.
        std::stable_sort(
            a.events.begin(), a.events.end(),
            [](const SkeletonEventKey& x, const SkeletonEventKey& y) { return x.time < y.time; });
    }
    // A given duration replaces the computed one and may be longer, to hold the last pose, or
    // shorter than the last key. With keys up to 1.5 and an event at 2, the default is 2.
    a.duration = NumberOr(j, "duration", last, at);
    if (a.duration < 0) Fail(At(at, "duration"), "must not be negative");
}

// Fills d step by step and reports bad input by throwing, so after a failure d is half built and
// has to be thrown away.
void Parse(SkeletonData& d, const nlohmann::json& doc) {
    Keys(doc, "", {"bones", "slots", "skins", "animations"});
    const auto& bones = Need(doc, "bones", "");
    if (!bones.is_array() || bones.empty()) ThrowFieldError("bones", "a list of at least one bone", bones);
    for (size_t i = 0; i < bones.size(); ++i) {
        const auto& b = bones[i];
        std::string at = At("bones", i);
        Keys(b, at, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
        BoneData bone;
        bone.name = String(Need(b, "name", at), At(at, "name"));
        // Names must be unique because FindBone returns the first match, which would leave a
        // second bone of that name out of reach.
        if (d.FindBone(bone.name) >= 0) Fail(At(at, "name"), "a second bone named '" + bone.name + "'");
        if (b.contains("parent")) {
            std::string parent = String(b["parent"], At(at, "parent"));
            // Only earlier bones are in the list at this point, so a bone can't be its own parent
            // or name a later one. This gives the parents-first order that UpdateWorldTransform
            // needs and rules out cycles.
            bone.parent = d.FindBone(parent);
            if (bone.parent < 0) Fail(At(at, "parent"), "no earlier bone named '" + parent + "'");
        } else if (i > 0) {
            Fail(At(at, "parent"), "missing (only the first bone is the root)");
        }
        bone.x = NumberOr(b, "x", 0, at);
        bone.y = NumberOr(b, "y", 0, at);
        bone.rotation = NumberOr(b, "rotation", 0, at);
        bone.scaleX = NumberOr(b, "scaleX", 1, at);
        bone.scaleY = NumberOr(b, "scaleY", 1, at);
        d.bones.push_back(std::move(bone));
    }
    if (auto slots = doc.find("slots"); slots != doc.end()) {
        if (!slots->is_array()) ThrowFieldError("slots", "a list of slots", *slots);
        for (size_t i = 0; i < slots->size(); ++i) {
            const auto& s = (*slots)[i];
            std::string at = At("slots", i);
            Keys(s, at, {"name", "bone", "attachment", "color"});
            SlotData slot;
            slot.name = String(Need(s, "name", at), At(at, "name"));
            if (d.FindSlot(slot.name) >= 0) Fail(At(at, "name"), "a second slot named '" + slot.name + "'");
            std::string bone = String(Need(s, "bone", at), At(at, "bone"));
            slot.bone = d.FindBone(bone);
            if (slot.bone < 0) Fail(At(at, "bone"), "no bone named '" + bone + "'");
            // A missing attachment and an explicit null mean the same: the slot starts with
            // SlotData's default.
            if (auto a = s.find("attachment"); a != s.end() && !a->is_null())
                slot.attachment = Intern(d, String(*a, At(at, "attachment")));
            if (s.contains("color")) slot.color = ColorOf(s["color"], At(at, "color"));
            d.slots.push_back(std::move(slot));
        }
    }
    if (auto skins = doc.find("skins"); skins != doc.end()) {
        Object(*skins, "skins");
        for (auto sk = skins->begin(); sk != skins->end(); ++sk) {
            std::string at = At("skins", sk.key());
            Object(*sk, at);
            Skin skin;
            skin.name = sk.key();
            // One list per slot, sized even for slots the skin doesn't mention, so slot indices
            // match across skins. Slots must be fully read by now.
            skin.bySlot.resize(d.slots.size());
            for (auto sl = sk->begin(); sl != sk->end(); ++sl) {
                std::string sat = At(at, sl.key());
                int slot = d.FindSlot(sl.key());
                if (slot < 0) Fail(sat, "no slot named '" + sl.key() + "'");
                Object(*sl, sat);
                for (auto a = sl->begin(); a != sl->end(); ++a) {
                    std::string aat = At(sat, a.key());
                    Keys(*a, aat,
                         {"sprite", "x", "y", "rotation", "scaleX", "scaleY", "color", "width", "height"});
                    Attachment att;
                    att.sprite = String(Need(*a, "sprite", aat), At(aat, "sprite"));
                    att.x = NumberOr(*a, "x", 0, aat);
                    att.y = NumberOr(*a, "y", 0, aat);
                    att.rotation = NumberOr(*a, "rotation", 0, aat);
                    att.scaleX = NumberOr(*a, "scaleX", 1, aat);
                    att.scaleY = NumberOr(*a, "scaleY", 1, aat);
                    att.size = {NumberOr(*a, "width", 0, aat), NumberOr(*a, "height", 0, aat)};
                    if (a->contains("color")) att.color = ColorOf((*a)["color"], At(aat, "color"));
                    // Computed once here, as the placement on the bone doesn't change; Draw
                    // multiplies it in for each slot it shows.
                    att.local = Affine::TRS({att.x, att.y, 0}, att.rotation, {att.scaleX, att.scaleY, 1});
                    // The key is the name that slots and timelines ask for, and the sprite is what
                    // this skin shows for it. Two skins can therefore give one name different
                    // sprites.
                    skin.bySlot[static_cast<size_t>(slot)].push_back({Intern(d, a.key()), std::move(att)});
                }
            }
            d.skins.push_back(std::move(skin));
        }
        // nlohmann::json walks an object in key order, not file order. This moves the default skin
        // to the front and leaves the others in key order.
        std::stable_partition(d.skins.begin(), d.skins.end(),
                              [](const Skin& s) { return s.name == "default"; });
    }
    if (auto anims = doc.find("animations"); anims != doc.end()) {
        Object(*anims, "animations");
        // Sized up front, so the element passed by reference to ReadAnimation isn't moved while it
        // is being filled.
        d.animations.resize(anims->size());
        size_t i = 0;
        for (auto a = anims->begin(); a != anims->end(); ++a, ++i)
            ReadAnimation(d, a.key(), *a, d.animations[i], At("animations", a.key()));
    }
}

}  // namespace

// On failure the partly filled data is freed, error names the file, and null is returned. Json's
// own exceptions are caught as well as DataError, so neither kind reaches the caller. On success
// error isn't touched.
std::unique_ptr<SkeletonData> SkeletonData::FromJson(const nlohmann::json& doc, std::string_view name,
                                                     std::string_view file, std::string& error) {
    auto d = std::make_unique<SkeletonData>();
    d->name = std::string(name);
    try {
        Parse(*d, doc);
    } catch (const DataError& e) {
        error = std::string(file) + ": " + e.what();
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        error = std::string(file) + ": " + e.what();
        return nullptr;
    }
    return d;
}

const SkeletonData* SkeletonData::LoadAsset(std::string_view name, std::string& error) {
    // Entries are never erased and the data sits behind unique_ptr, so returned pointers stay
    // valid as the map grows. The transparent std::less lets find take a string_view without
    // building a string.
    static std::map<std::string, std::unique_ptr<SkeletonData>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    std::string file = "skeletons/" + std::string(name) + ".json";
    nlohmann::json doc;
    try {
        doc = DataFiles::ReadJson(file);
    } catch (const DataError& e) {
        error = e.what();
        return nullptr;
    }
    auto data = FromJson(doc, name, file, error);
    if (!data) return nullptr;
    // Taken before the move, which leaves data empty.
    const SkeletonData* out = data.get();
    cache.emplace(std::string(name), std::move(data));
    return out;
}

}  // namespace mc
