#pragma once
// Object templates of a scene by name. The registry that woke last answers for the scene.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldIO.h"

namespace game {

class TemplateRegistry : public mc::Component {
public:
    /// Templates to register, each under its root's name (configured).
    std::vector<mc::Handle<mc::GameObject>> PrebObj;

    std::map<std::string, mc::Handle<mc::GameObject>, std::less<>> ListTemplates;
    /// The registry that woke last; null once it is destroyed.
    static inline mc::Handle<TemplateRegistry> ins;

    void Bind(mc::FieldIO& io) override;
    /// Becomes `ins` and registers PrebObj. A second template under a name already taken is refused
    /// with an error naming both; the first keeps the name and registration goes on.
    void Awake() override;

    /// The template registered under `name`, or null.
    mc::GameObject* GetObject(std::string_view name) const;
};

}  // namespace game
