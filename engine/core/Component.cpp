/*
 * Ties a component to its object and host: most calls are forwarded to the object or to the host's
 * scheduler, with this component as the owner. All of them need _gameObject, which
 * GameObject::AddComponent sets, so none may be used in a constructor. Enabling is the one piece
 * of state changed here, and it reaches the handlers through Host::Announce.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Host.h"

namespace mc {

Component::~Component() = default;

Transform& Component::transform() const {
    return _gameObject->transform();
}
Host& Component::host() const {
    return _gameObject->host();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Only the flag changes here; GameObject::RefreshActive reads it when the object becomes
    // active.
    if (!_awoken || _dead || !_gameObject->activeInHierarchy()) return;
    if (_live != enabled) host().Announce(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_dead && _gameObject->activeInHierarchy();
}

std::string_view Component::typeName() const {
    // typeid of the dereferenced this gives the most derived class, not Component.
    return ComponentTypes::NameOf(typeid(*this));
}

bool Component::CallByName(std::string_view name, const CallArg& arg) {
    const CallTable* table = Calls();
    const NamedCall* call = table ? table->Find(name) : nullptr;
    if (!call) return false;
    // The cast inside fn holds because the table came from this object's own virtual Calls().
    call->fn(*this, arg);
    return true;
}

bool Component::CompareTag(std::string_view tag) const {
    return _gameObject->CompareTag(tag);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartRoutine({}, std::move(routine));
}
RoutineHandle Component::StartRoutine(std::string_view name, Routine routine) {
    return host().scheduler().Start(*this, name, std::move(routine));
}
void Component::StopRoutine(RoutineHandle& handle) {
    host().scheduler().Stop(handle);
    handle = {};
}
void Component::StopRoutine(std::string_view name) {
    host().scheduler().StopNamed(*this, name);
}
void Component::StopAllRoutines() {
    host().scheduler().StopStartedBy(*this);
}

void Component::Invoke(std::string_view name, float delay) {
    host().scheduler().Schedule(*this, name, delay, 0);
}
void Component::InvokeRepeating(std::string_view name, float delay, float repeatEvery) {
    // Invoke passes 0 for a call that does not repeat, so a zero or negative period becomes a tiny
    // positive one.
    host().scheduler().Schedule(*this, name, delay, repeatEvery > 0 ? repeatEvery : 0.0001f);
}
void Component::CancelInvoke() {
    host().scheduler().Cancel(*this, {});
}
void Component::CancelInvoke(std::string_view name) {
    // An empty name selects every scheduled call of this component, as in CancelInvoke(), so it is
    // ignored here.
    if (!name.empty()) host().scheduler().Cancel(*this, name);
}
bool Component::IsInvoking() const {
    return host().scheduler().IsScheduled(*this, {});
}
bool Component::IsInvoking(std::string_view name) const {
    return !name.empty() && host().scheduler().IsScheduled(*this, name);
}

}  // namespace mc
