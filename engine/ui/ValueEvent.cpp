/*
 * Runs one call bound by name, on the target object or on one of its components, and warns when
 * nothing accepted it.
 */
#include "engine/ui/ValueEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace mc::detail {

void RunBoundCall(const BoundCall& c, const CallArg& arg) {
    GameObject* target = c.target.get();
    // A target that no longer exists is skipped without a warning.
    if (!target) return;
    bool done = false;
    if (c.component.empty()) {
        done = target->SendMessage(c.call, arg);
    } else {
        for (auto& comp : target->components())
            if (comp->typeName() == c.component && comp->CallByName(c.call, arg)) {
                done = true;
                break;
            }
    }
    if (!done) Log::Warning("no operation '", c.call, "' on '", target->name(), "'");
}

}  // namespace mc::detail
