/*
 * Indexes a scene's configured templates by name: Bind fills PrebObj, Awake registers its objects
 * in ListTemplates, and GetObject searches that map, so it finds nothing before Awake has run.
 */
#include "profile/TemplateRegistry.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace game {

void TemplateRegistry::Awake() {
    ins = this;
    for (size_t i = 0; i < PrebObj.size(); ++i) {
        mc::GameObject* object = PrebObj[i].get();
        if (!object) {
            mc::Log::Warning("template registry on '", gameObject().name(), "': PrebObj[", i, "] is empty");
            continue;
        }
        // try_emplace leaves an existing entry alone, which is how the first template keeps its
        // name; assigning through [] would replace it.
        auto [it, added] = ListTemplates.try_emplace(object->name(), object);
        if (!added)
            mc::Log::Error("template registry on '", gameObject().name(), "': PrebObj[", i,
                           "] is a second template named '", object->name(),
                           "'; the first one keeps the name");
    }
}

mc::GameObject* TemplateRegistry::GetObject(std::string_view name) const {
    auto it = ListTemplates.find(name);
    return it == ListTemplates.end() ? nullptr : it->second.get();
}

void TemplateRegistry::Bind(mc::FieldIO& io) {
    io("PrebObj", PrebObj);
}

}  // namespace game
