/*
 * Owns its components and works out whether the object is active in the hierarchy. A change runs
 * through RefreshActive, which updates the cached state, takes the components through their
 * handlers, then recurses into the children. Handlers may switch the object again in the middle of
 * this, so the state is checked again after they run.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace mc {

GameObject::GameObject(Host& host, std::string name) : _host(&host), _name(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it points at.
    _transform._children.clear();
    _components.clear();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= 32) {
        Log::Error("layer ", layer, " out of range on '", _name, "'");
        return;
    }
    if (layer == _layer) return;
    _layer = layer;
    _host->OnLayerChanged(*this);
}

bool GameObject::ParentActive() const {
    // Any of these flags keeps the object inactive, whatever its own switch or its parent says.
    if (_isTemplate || _loading || _dead) return false;
    if (_transform._parent) return _transform._parent->gameObject()._activeInHierarchy;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    bool now = _activeSelf && ParentActive();
    // Children depend on this cached state alone, so when it is unchanged the whole subtree can be
    // skipped.
    if (now == _activeInHierarchy) return;
    // Set before any handler runs, so nested calls see the new state and can reverse it.
    _activeInHierarchy = now;
    if (now) {
        // Indexed, with the size read each time, because a handler may add components and
        // reallocate the vector; the components themselves stay in place.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (c._dead) continue;
            if (!c._awoken) _host->Awaken(c);
            // The nested call has already dealt with the components and children, so going on
            // would enable them on an inactive object.
            if (!_activeInHierarchy) return;  // a handler switched us off again
            c.OnHierarchyActive(true);
            if (c._enabled && !c._live) _host->Announce(c, true);
            if (!_activeInHierarchy) return;
        }
    } else {
        // Routines end before the first disable handler runs.
        _host->scheduler().StopOwnedBy(*this);
        for (size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (c._dead || !c._awoken) continue;
            if (c._live) _host->Announce(c, false);
            c.OnHierarchyActive(false);
            if (_activeInHierarchy) return;  // a handler switched us on again
        }
    }
    for (int i = 0; i < _transform.childCount(); ++i) _transform.GetChild(i)->gameObject().RefreshActive();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    _host->StructureChanged();
    if (_activeInHierarchy) {
        _host->Awaken(c);
        // Awaken may have run code that deactivated the object or killed the component.
        if (_activeInHierarchy && !c._dead) {
            c.OnHierarchyActive(true);
            if (c._enabled) _host->Announce(c, true);
        }
    }
    return c;
}

bool GameObject::SendMessage(std::string_view name, const CallArg& arg) {
    bool any = false;
    // The call stands left of the ||, so later components still receive the message after one has
    // handled it.
    for (size_t i = 0; i < _components.size(); ++i)
        if (!_components[i]->_dead) any = _components[i]->CallByName(name, arg) || any;
    return any;
}

}  // namespace mc
