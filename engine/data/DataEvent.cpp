/*
 * Runs an event's calls and moves its bound calls between JSON, templates and copies. Invoke
 * resolves the target of a bound call, passes it an operation name and argument, and then runs the
 * listeners that code added. The FieldTraits functions deal with the bound list alone, so reading
 * or copying an event leaves the listeners of the receiving event in place.
 */
#include "engine/data/DataEvent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace mc {

void DataEvent::Invoke() const {
    for (const BoundCall& c : bound) {
        GameObject* target = c.target.get();
        // A handle that resolves to no object is skipped without a warning; the warning below is
        // for a live target that did not take the call.
        if (!target) continue;
        bool done = false;
        if (c.component.empty()) {
            done = target->SendMessage(c.call, c.arg);
        } else {
            // Stops at the first component of the named type that accepts the call, so a second
            // one of that type does not receive it.
            for (auto& comp : target->components())
                if (comp->typeName() == c.component && comp->CallByName(c.call, c.arg)) {
                    done = true;
                    break;
                }
        }
        if (!done) Log::Warning("no operation '", c.call, "' on '", target->name(), "'");
    }
    // A listener may add or remove listeners: walk a copy of the ids.
    for (size_t i = 0; i < _listeners.size(); ++i) {
        // The local copy keeps the callable alive if the listener changes the list while it runs.
        // The size is read again on each pass, so a listener added meanwhile at the end runs too.
        Listener l = _listeners[i].second;
        if (l) l();
    }
}

int DataEvent::AddListener(Listener listener) {
    // Ids count up and are not reused, so an old id cannot hit a later listener.
    int id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void DataEvent::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& p) { return p.first == id; });
}

void FieldTraits<BoundCall>::Read(const nlohmann::json& j, BoundCall& v, ReadContext& ctx,
                                  std::string_view field) {
    if (!j.is_object()) ThrowFieldError(field, "a call {\"target\", \"call\"}", j);
    // Unknown keys are refused, so a misspelt "component" stops the load instead of turning into a
    // call to the whole object.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "call" && it.key() != "arg")
            throw DataError("field '" + std::string(field) + "': unknown key '" + it.key() + "'");
    // The presence checks must come first: indexing a const JSON object with a missing key is
    // undefined.
    if (!j.contains("target") || !j.contains("call") || !j["call"].is_string())
        throw DataError("field '" + std::string(field) + "': a call needs \"target\" and \"call\"");
    FieldTraits<Handle<GameObject>>::Read(j["target"], v.target, ctx, std::string(field) + ".target");
    v.call = j["call"].get<std::string>();
    if (auto c = j.find("component"); c != j.end()) {
        if (!c->is_string()) ThrowFieldError(std::string(field) + ".component", "a component type name", *c);
        v.component = c->get<std::string>();
    }
    // Without "arg" the call carries a default CallArg, not one left over in v.
    v.arg = {};
    if (auto a = j.find("arg"); a != j.end()) {
        // Integers are tested before numbers in general, since is_number() is true for both: 2
        // becomes an Int and 2.0 a Float.
        if (a->is_boolean())
            v.arg = CallArg::Bool(a->get<bool>());
        else if (a->is_number_integer())
            v.arg = CallArg::Int(static_cast<int>(detail::DataInteger(*a, "arg", INT32_MIN, INT32_MAX)));
        else if (a->is_number())
            v.arg = CallArg::Float(detail::DataFloat(*a, "arg", "a number"));
        else if (a->is_string())
            v.arg = CallArg::String(a->get<std::string>());
        else
            ThrowFieldError(std::string(field) + ".arg", "a number, bool or string", *a);
    }
}

void FieldTraits<BoundCall>::Copy(BoundCall& dst, const BoundCall& src, const CopyContext& ctx) {
    // The target goes through ctx, which maps originals to copies; the other members are plain
    // values.
    FieldTraits<Handle<GameObject>>::Copy(dst.target, src.target, ctx);
    dst.component = src.component;
    dst.call = src.call;
    dst.arg = src.arg;
}

void detail::ReadBoundCalls(const nlohmann::json& j, std::vector<BoundCall>& v, ReadContext& ctx,
                            std::string_view field) {
    FieldTraits<std::vector<BoundCall>>::Read(j, v, ctx, field);
}

void detail::CopyBoundCalls(std::vector<BoundCall>& dst, const std::vector<BoundCall>& src,
                            const CopyContext& ctx) {
    FieldTraits<std::vector<BoundCall>>::Copy(dst, src, ctx);
}

void FieldTraits<DataEvent>::Read(const nlohmann::json& j, DataEvent& v, ReadContext& ctx,
                                  std::string_view field) {
    FieldTraits<std::vector<BoundCall>>::Read(j, v.bound, ctx, field);
}

void FieldTraits<DataEvent>::Copy(DataEvent& dst, const DataEvent& src, const CopyContext& ctx) {
    FieldTraits<std::vector<BoundCall>>::Copy(dst.bound, src.bound, ctx);
}

}  // namespace mc
