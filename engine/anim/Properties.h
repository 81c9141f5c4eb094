#pragma once
// Properties that animator clips and tweens set by name. Built in, on an object:
//   "position.x|y|z"  local position      "scale.x|y|z"  local scale      "rotation"  local z degrees
//   "active"          the object's own active flag (value >= 0.5 is on)
//   "alpha", "color.r|g|b|a"  the first Colored component (a sprite, image, text or skeleton);
//                     "alpha" prefers a registered "alpha" of a group component (see below)
//   "Type.enabled"    a component's enabled flag
//   "Type.field"      a registered property of a component type, e.g. "LaserBullet.IsStartLaser"
// Component types register their animatable fields once, at start-up, next to their type:
//   AnimProperties::RegisterField<LaserBullet>("LaserBullet", "IsStartLaser", &LaserBullet::IsStartLaser);
//   AnimProperties::Register<CanvasGroup>("CanvasGroup", "alpha", getAlpha, setAlpha);
// Values are floats; a bool field reads 0 or 1 and is set when the value is >= 0.5, an int rounds.
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace mc {

class Colored;

struct PropertyBinding {
    std::string type;
    std::string property;
    std::function<Component*(GameObject&)> find;
    std::function<float(Component&)> get;
    std::function<void(Component&, float)> set;
    bool discrete = false;  // bool and int fields: clips step them, never blend
};

class AnimProperties {
public:
    /// Registers "type.property" with a getter and setter; a later registration of the same name wins.
    template <class T, class G, class S>
    static void Register(std::string_view type, std::string_view property, G get, S set,
                         bool discrete = false) {
        Add(PropertyBinding{std::string(type), std::string(property),
                            [](GameObject& o) -> Component* { return o.GetComponent<T>(); },
                            [get](Component& c) { return static_cast<float>(get(static_cast<T&>(c))); },
                            [set](Component& c, float v) { set(static_cast<T&>(c), v); }, discrete});
    }
    /// Registers a float, int or bool field of T.
    template <class T, class M>
    static void RegisterField(std::string_view type, std::string_view property, M T::*field) {
        static_assert(std::is_same_v<M, float> || std::is_same_v<M, int> || std::is_same_v<M, bool>);
        Register<T>(
            type, property, [field](T& t) { return static_cast<float>(t.*field); },
            [field](T& t, float v) {
                if constexpr (std::is_same_v<M, bool>)
                    t.*field = v >= 0.5f;
                else if constexpr (std::is_same_v<M, int>)
                    t.*field = static_cast<int>(std::lround(v));
                else
                    t.*field = v;
            },
            !std::is_same_v<M, float>);
    }
    static const PropertyBinding* Find(std::string_view type, std::string_view property);
    /// The first registration named `property` (any type) whose component the object carries.
    static const PropertyBinding* FindOn(GameObject& object, std::string_view property,
                                         Component*& component);

private:
    static void Add(PropertyBinding binding);
};

/// The first component of the object that implements Colored, or null.
Colored* FindColored(GameObject& object, Component** owner = nullptr);

/// One resolved property of one object: what a clip curve or a property tween writes.
class PropertyTarget {
public:
    enum class Kind : uint8_t {
        None,
        PositionX,
        PositionY,
        PositionZ,
        ScaleX,
        ScaleY,
        ScaleZ,
        Rotation,
        Active,
        ColorR,
        ColorG,
        ColorB,
        ColorA,
        Enabled,
        Registered
    };

    /// Resolves `property` on `object`; false with `error` saying why (no such component, unknown name).
    bool Resolve(GameObject& object, std::string_view property, std::string& error);
    /// False once the object or component is gone.
    bool alive() const;
    float Get() const;
    void Set(float value) const;
    Kind kind() const { return _kind; }
    /// On/off and whole-number targets: written stepped, never blended.
    bool discrete() const;
    GameObject* object() const { return _object.get(); }

private:
    Kind _kind = Kind::None;
    Handle<GameObject> _object;
    Handle<Component> _component;
    Colored* _colored = nullptr;
    const PropertyBinding* _binding = nullptr;
};

}  // namespace mc
