#pragma once
// Registry of component types: data names to factories, so scenes can name types and copies can
// make a fresh component of the same class.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace mc {

class Component;

class ComponentTypes {
public:
    using Factory = std::unique_ptr<Component> (*)();

    template <class T>
    static void Register(std::string_view name) {
        Add(typeid(T), name, []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
    /// Registers under the compiler's name unless already known; lets code-built types be copied.
    template <class T>
    static void Ensure() {
        if constexpr (std::is_default_constructible_v<T>) {
            if (!Known(typeid(T)))
                Add(
                    typeid(T), typeid(T).name(),
                    []() -> std::unique_ptr<Component> { return std::make_unique<T>(); }, false);
        }
    }
    static std::unique_ptr<Component> Create(std::string_view name);
    static std::unique_ptr<Component> CreateLike(const Component& c);
    static std::string_view NameOf(const std::type_info& type);
    static bool Known(const std::type_info& type);
    static bool KnownName(std::string_view name);

private:
    static void Add(const std::type_info& type, std::string_view name, Factory f, bool byName = true);
};

}  // namespace mc
