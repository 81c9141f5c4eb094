#pragma once
// A named, tagged, layered object with a transform and components. The scene (or its parent)
// owns it; everything else refers to it by Handle.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace mc {

class Host;

class GameObject final : public Tracked {
public:
    /// Suffix the host gives every copy; pools find their members by it.
    static constexpr std::string_view kCloneSuffix = "(Clone)";

    GameObject(Host& host, std::string name);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    /// False for any other tag, declared or not.
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    /// Takes effect on contacts from the next physics step.
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool isTemplate() const { return _isTemplate; }
    /// Destroy was called (now or delayed) and has not happened yet.
    bool destroyRequested() const { return _destroyRequested; }
    bool persistent() const { return _persistent; }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Host& host() const { return *_host; }
    Handle<GameObject> handle() { return Handle<GameObject>(this); }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        ComponentTypes::Ensure<T>();
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AddComponent(std::move(c));
        return ref;
    }
    /// Attaches; on an active object Awake and OnEnable run before this returns.
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_dead) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_dead) out.push_back(t);
    }
    /// Self first, then children depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : _transform._children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (auto& child : _transform._children) child->GetComponentsInChildren(out, includeInactive);
    }
    /// Self first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o;
             o = o->_transform._parent ? &o->_transform._parent->gameObject() : nullptr)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    /// Runs the named operation on every component that has one; false when none had it.
    bool SendMessage(std::string_view name, const CallArg& arg = {});

private:
    friend class Host;
    friend class Transform;
    friend class Component;
    friend class Templates;
    bool ParentActive() const;
    // Recomputes activeInHierarchy for this subtree and runs the handlers the change calls for.
    void RefreshActive();

    Host* _host;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isTemplate = false;
    bool _loading = false;  // held inactive while a scene or copy is being built
    bool _destroyRequested = false;
    bool _persistent = false;
    bool _dead = false;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace mc
