/*
 * Maps runtime types and data names to factories in two tables. Create looks up by name, while
 * CreateLike and NameOf look up by the object's runtime type. An unknown key yields null, or the
 * compiler's name from NameOf.
 */
#include "engine/core/ComponentTypes.h"

#include "engine/core/Component.h"

namespace mc {
namespace {
struct Entry {
    std::string name;
    ComponentTypes::Factory factory;
};
struct Tables {
    std::unordered_map<std::type_index, Entry> byType;
    std::unordered_map<std::string, ComponentTypes::Factory> byName;
};
// Built on first use, so registration during static initialization works in any order.
Tables& T() {
    static Tables t;
    return t;
}
}  // namespace

void ComponentTypes::Add(const std::type_info& type, std::string_view name, Factory f, bool byName) {
    // Registering a type again replaces its entry, and with it the text behind views returned by
    // NameOf.
    T().byType[std::type_index(type)] = Entry{std::string(name), f};
    // Types added through Ensure skip this table: they can be copied but not created by name.
    if (byName) T().byName[std::string(name)] = f;
}

std::unique_ptr<Component> ComponentTypes::Create(std::string_view name) {
    auto it = T().byName.find(std::string(name));
    return it == T().byName.end() ? nullptr : it->second();
}

std::unique_ptr<Component> ComponentTypes::CreateLike(const Component& c) {
    auto it = T().byType.find(std::type_index(typeid(c)));
    return it == T().byType.end() ? nullptr : it->second.factory();
}

std::string_view ComponentTypes::NameOf(const std::type_info& type) {
    auto it = T().byType.find(std::type_index(type));
    return it == T().byType.end() ? std::string_view(type.name()) : std::string_view(it->second.name);
}

bool ComponentTypes::Known(const std::type_info& type) {
    return T().byType.count(std::type_index(type)) != 0;
}
bool ComponentTypes::KnownName(std::string_view name) {
    return T().byName.count(std::string(name)) != 0;
}

}  // namespace mc
