#pragma once
// Operations callable by name (scheduled calls, animation events, "call on every component").
// Each class lists its own in a table; a derived table chains to its base's.
#include <cstddef>
#include <iterator>
#include <string_view>

namespace mc {

class Component;

struct NamedCall {
    const char* name;
    void (*fn)(Component&);
};

struct CallTable {
    const NamedCall* calls;
    std::size_t count;
    const CallTable* base;
    const NamedCall* Find(std::string_view name) const {
        for (const CallTable* t = this; t; t = t->base)
            for (std::size_t i = 0; i < t->count; ++i)
                if (name == t->calls[i].name) return &t->calls[i];
        return nullptr;
    }
};

}  // namespace mc

/// One entry of a call table: MC_CALL(Door, DisableGameObject).
#define MC_CALL(Class, Method) \
    ::mc::NamedCall { #Method, [](::mc::Component& c) { static_cast<Class&>(c).Method(); } }

/// Declares the call table of a class inside its body; Base is the class it derives from.
#define MC_CALLS(Base, ...)                                                                       \
    const ::mc::CallTable* Calls() const override {                                               \
        static const ::mc::NamedCall kTable[] = {__VA_ARGS__};                                    \
        static const ::mc::CallTable kCalls{kTable, std::size(kTable), Base::Calls()};            \
        return &kCalls;                                                                           \
    }
