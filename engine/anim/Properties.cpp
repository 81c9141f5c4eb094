/*
 * Looks up animatable properties by name and reads or writes them as floats. Component types add
 * bindings (a finder, a getter and a setter) to one program-wide list, and Resolve turns an object
 * and a name into a target, trying the built-in names before that list except for alpha. Get and
 * Set then switch on the resolved kind and don't look at the name again. Resolve has to succeed
 * first: until then the kind is None, Get returns 0 and Set does nothing.
 */
#include "engine/anim/Properties.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Renderer2D.h"

namespace mc {
namespace {
// Pointers into this list stay valid: entries are never erased, only replaced in place.
std::vector<std::unique_ptr<PropertyBinding>>& Registry() {
    // Built on the first call, so types can register from static initialisers in other source
    // files whatever order those run in.
    static std::vector<std::unique_ptr<PropertyBinding>> list;
    return list;
}
}  // namespace

// A binding with a known type and property is moved into the existing object, so targets already
// resolved to it use the new functions from their next Get or Set. It also keeps its place in the
// list, which decides the order FindOn searches in.
void AnimProperties::Add(PropertyBinding binding) {
    for (auto& b : Registry())
        if (b->type == binding.type && b->property == binding.property) {
            *b = std::move(binding);
            return;
        }
    Registry().push_back(std::make_unique<PropertyBinding>(std::move(binding)));
}

const PropertyBinding* AnimProperties::Find(std::string_view type, std::string_view property) {
    for (auto& b : Registry())
        if (b->type == type && b->property == property) return b.get();
    return nullptr;
}

// The name is compared before the finder runs, so objects are searched for a component only on a
// name match. The component argument is written only on success; on null it keeps the caller's
// value.
const PropertyBinding* AnimProperties::FindOn(GameObject& object, std::string_view property,
                                              Component*& component) {
    for (auto& b : Registry()) {
        if (b->property != property) continue;
        if (Component* c = b->find(object)) {
            component = c;
            return b.get();
        }
    }
    return nullptr;
}

// Hands back the same component in two forms: the Colored interface for reading and writing, and
// through owner the Component that a Handle can track. When nothing is found, owner is left as it
// was.
Colored* FindColored(GameObject& object, Component** owner) {
    for (auto& c : object.components()) {
        if (auto* colored = dynamic_cast<Colored*>(c.get())) {
            if (owner) *owner = c.get();
            return colored;
        }
    }
    return nullptr;
}

bool PropertyTarget::Resolve(GameObject& object, std::string_view property, std::string& error) {
    *this = PropertyTarget();
    _object = Handle<GameObject>(&object);
    struct Named {
        std::string_view name;
        Kind kind;
    };
    static constexpr Named kTransform[] = {{"position.x", Kind::PositionX}, {"position.y", Kind::PositionY},
                                           {"position.z", Kind::PositionZ}, {"scale.x", Kind::ScaleX},
                                           {"scale.y", Kind::ScaleY},       {"scale.z", Kind::ScaleZ},
                                           {"rotation", Kind::Rotation},    {"active", Kind::Active}};
    for (const auto& n : kTransform)
        if (n.name == property) {
            _kind = n.kind;
            return true;
        }
    // A registered alpha wins only if this object carries its component; otherwise the name falls
    // through to the colour table below. The name color.a skips this step and goes straight to the
    // Colored component.
    if (property == "alpha") {
        Component* c = nullptr;
        if (const PropertyBinding* b = AnimProperties::FindOn(object, "alpha", c)) {
            _kind = Kind::Registered;
            _binding = b;
            _component = Handle<Component>(c);
            return true;
        }
    }
    static constexpr Named kColor[] = {{"alpha", Kind::ColorA},
                                       {"color.r", Kind::ColorR},
                                       {"color.g", Kind::ColorG},
                                       {"color.b", Kind::ColorB},
                                       {"color.a", Kind::ColorA}};
    for (const auto& n : kColor)
        if (n.name == property) {
            Component* owner = nullptr;
            _colored = FindColored(object, &owner);
            if (!_colored) {
                error = "'" + object.name() + "' has nothing coloured for '" + std::string(property) + "'";
                return false;
            }
            // The raw Colored pointer can't tell when its component is destroyed, so the handle to
            // the same component is kept beside it and alive() tests that.
            _component = Handle<Component>(owner);
            _kind = n.kind;
            return true;
        }
    // Splits at the first dot: LaserBullet.IsStartLaser gives type LaserBullet and field
    // IsStartLaser, and any later dot stays in the field.
    size_t dot = property.find('.');
    if (dot == std::string_view::npos) {
        error = "unknown property '" + std::string(property) + "'";
        return false;
    }
    std::string_view type = property.substr(0, dot), field = property.substr(dot + 1);
    // Tested before the registry, so a binding registered under the property name enabled isn't
    // reached from here.
    if (field == "enabled") {
        for (auto& c : object.components())
            if (c->typeName() == type) {
                _kind = Kind::Enabled;
                _component = Handle<Component>(c.get());
                return true;
            }
        error = "'" + object.name() + "' has no component " + std::string(type);
        return false;
    }
    const PropertyBinding* b = AnimProperties::Find(type, field);
    if (!b) {
        error = "no animatable property '" + std::string(property) + "' is registered";
        return false;
    }
    Component* c = b->find(object);
    if (!c) {
        error = "'" + object.name() + "' has no component " + std::string(type);
        return false;
    }
    _kind = Kind::Registered;
    _binding = b;
    _component = Handle<Component>(c);
    return true;
}

// Transform values and the active flag need just the object; the other kinds also need the
// component they were resolved to.
bool PropertyTarget::alive() const {
    if (_kind == Kind::None || !_object) return false;
    switch (_kind) {
        case Kind::ColorR:
        case Kind::ColorG:
        case Kind::ColorB:
        case Kind::ColorA:
        case Kind::Enabled:
        case Kind::Registered:
            return static_cast<bool>(_component);
        default:
            return true;
    }
}

bool PropertyTarget::discrete() const {
    return _kind == Kind::Active || _kind == Kind::Enabled ||
           (_kind == Kind::Registered && _binding->discrete);
}

// A dead target reads as 0, the same as a real 0, so callers that must tell them apart ask alive()
// first.
float PropertyTarget::Get() const {
    GameObject* o = _object.get();
    if (!o || !alive()) return 0;
    Component* comp = _component.get();
    Transform& t = o->transform();
    switch (_kind) {
        case Kind::None:
            return 0;
        case Kind::PositionX:
            return t.localPosition().x;
        case Kind::PositionY:
            return t.localPosition().y;
        case Kind::PositionZ:
            return t.localPosition().z;
        case Kind::ScaleX:
            return t.localScale().x;
        case Kind::ScaleY:
            return t.localScale().y;
        case Kind::ScaleZ:
            return t.localScale().z;
        case Kind::Rotation:
            return t.localRotation();
        case Kind::Active:
            return o->activeSelf() ? 1.0f : 0.0f;
        case Kind::ColorR:
            return _colored->color().r;
        case Kind::ColorG:
            return _colored->color().g;
        case Kind::ColorB:
            return _colored->color().b;
        case Kind::ColorA:
            return _colored->color().a;
        case Kind::Enabled:
            return comp && comp->enabled() ? 1.0f : 0.0f;
        case Kind::Registered:
            return comp ? _binding->get(*comp) : 0.0f;
    }
    return 0;
}

void PropertyTarget::Set(float v) const {
    GameObject* o = _object.get();
    if (!o || !alive()) return;
    Component* comp = _component.get();
    Transform& t = o->transform();
    // The transform takes whole vectors, so one axis is changed in a copy and the copy written
    // back: setPos(1) with v = 5 turns (1, 2, 3) into (1, 5, 3).
    auto setPos = [&](int axis) {
        Vec3 p = t.localPosition();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        t.SetLocalPosition(p);
    };
    auto setScale = [&](int axis) {
        Vec3 s = t.localScale();
        (axis == 0 ? s.x : axis == 1 ? s.y : s.z) = v;
        t.SetLocalScale(s);
    };
    // Uses the Colored pointer unchecked, so it may be called only for the colour kinds, for which
    // alive() has just tested the owner.
    auto setColor = [&](int channel) {
        Color c = _colored->color();
        (channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a) = v;
        _colored->SetColor(c);
    };
    switch (_kind) {
        case Kind::None:
            return;
        case Kind::PositionX:
            setPos(0);
            return;
        case Kind::PositionY:
            setPos(1);
            return;
        case Kind::PositionZ:
            setPos(2);
            return;
        case Kind::ScaleX:
            setScale(0);
            return;
        case Kind::ScaleY:
            setScale(1);
            return;
        case Kind::ScaleZ:
            setScale(2);
            return;
        case Kind::Rotation:
            t.SetLocalRotation(v);
            return;
        case Kind::Active:
            o->SetActive(v >= 0.5f);
            return;
        case Kind::ColorR:
            setColor(0);
            return;
        case Kind::ColorG:
            setColor(1);
            return;
        case Kind::ColorB:
            setColor(2);
            return;
        case Kind::ColorA:
            setColor(3);
            return;
        case Kind::Enabled:
            if (comp) comp->SetEnabled(v >= 0.5f);
            return;
        case Kind::Registered:
            if (comp) _binding->set(*comp, v);
            return;
    }
}

}  // namespace mc
