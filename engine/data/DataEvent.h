#pragma once
// An event that data can bind to operations by name (a button's click calling
// "GameController.OnClickPause" with a constant argument) and code can add listeners to.
//   "onClick": [{"target": "@Main Camera", "component": "GameController", "call": "OnClickPause"},
//               {"target": "@HUD", "call": "SetMode", "arg": 2}]
// Without "component" the call goes to every component of the target that has the operation.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Calls.h"
#include "engine/core/Handle.h"
#include "engine/data/FieldIO.h"

namespace mc {

struct BoundCall {
    Handle<GameObject> target;
    std::string component;
    std::string call;
    CallArg arg;
};

class DataEvent {
public:
    using Listener = std::function<void()>;

    /// Bound calls first, in data order, then listeners in the order added.
    void Invoke() const;
    /// Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    /// Removes the listeners added by code; calls bound in data stay.
    void RemoveAllListeners() { _listeners.clear(); }
    void AddBoundCall(BoundCall call) { bound.push_back(std::move(call)); }
    bool empty() const { return bound.empty() && _listeners.empty(); }

    std::vector<BoundCall> bound;

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

template <>
struct FieldTraits<BoundCall> {
    static void Read(const nlohmann::json& j, BoundCall& v, ReadContext& ctx, std::string_view field);
    static void Copy(BoundCall& dst, const BoundCall& src, const CopyContext& ctx);
};

namespace detail {
// A list of bound calls, for the events that hold one (DataEvent, ValueEvent<T>).
void ReadBoundCalls(const nlohmann::json& j, std::vector<BoundCall>& v, ReadContext& ctx,
                    std::string_view field);
void CopyBoundCalls(std::vector<BoundCall>& dst, const std::vector<BoundCall>& src, const CopyContext& ctx);
}  // namespace detail

/// Data binds the list of calls; listeners added by code are not copied.
template <>
struct FieldTraits<DataEvent> {
    static void Read(const nlohmann::json& j, DataEvent& v, ReadContext& ctx, std::string_view field);
    static void Copy(DataEvent& dst, const DataEvent& src, const CopyContext& ctx);
};

}  // namespace mc
