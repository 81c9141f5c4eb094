#pragma once
// An event that carries a value (a toggle's state, a slider's value, a list's page). Data binds it to
// operations by name like a DataEvent; a bound call without a constant "arg" receives the value.
//   "onValueChanged": [{"target": "@Audio", "component": "ToggleState", "call": "ChangeState"}]
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/DataEvent.h"

namespace mc {

namespace detail {
/// Runs one bound call with `arg`; logs a warning when the target has no such operation.
void RunBoundCall(const BoundCall& call, const CallArg& arg);
}  // namespace detail

template <class T>
class ValueEvent {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float>);

public:
    using Listener = std::function<void(T)>;

    /// Bound calls first, in data order, then listeners in the order added.
    void Invoke(T value) const {
        for (const BoundCall& c : bound)
            detail::RunBoundCall(c, c.arg.kind == CallArg::Kind::None ? ArgOf(value) : c.arg);
        // A listener may add or remove listeners: index, and copy the one being run.
        for (size_t i = 0; i < _listeners.size(); ++i) {
            Listener l = _listeners[i].second;
            if (l) l(value);
        }
    }
    /// Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        int id = _nextId++;
        _listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const auto& p) { return p.first == id; });
    }
    /// Removes the listeners added by code; calls bound in data stay.
    void RemoveAllListeners() { _listeners.clear(); }
    bool empty() const { return bound.empty() && _listeners.empty(); }

    std::vector<BoundCall> bound;

private:
    static CallArg ArgOf(T v) {
        if constexpr (std::is_same_v<T, bool>)
            return CallArg::Bool(v);
        else if constexpr (std::is_same_v<T, int>)
            return CallArg::Int(v);
        else
            return CallArg::Float(v);
    }
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

/// Data binds the list of calls; listeners added by code are not copied.
template <class T>
struct FieldTraits<ValueEvent<T>> {
    static void Read(const nlohmann::json& j, ValueEvent<T>& v, ReadContext& ctx, std::string_view field) {
        detail::ReadBoundCalls(j, v.bound, ctx, field);
    }
    static void Copy(ValueEvent<T>& dst, const ValueEvent<T>& src, const CopyContext& ctx) {
        detail::CopyBoundCalls(dst.bound, src.bound, ctx);
    }
};

}  // namespace mc
