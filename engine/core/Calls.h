#pragma once
// Operations callable by name (scheduled calls, animation events, buttons bound in data, "call on
// every component"). Each class lists its own in a table; a derived table chains to its base's.
// An operation takes no argument or one constant int, float, bool or string given by the caller.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

namespace mc {

class Component;

struct CallArg {
    enum class Kind { None, Int, Float, Bool, String };
    Kind kind = Kind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;

    CallArg() = default;
    static CallArg Int(int v) {
        CallArg a;
        a.kind = Kind::Int;
        a.i = v;
        a.f = static_cast<float>(v);
        return a;
    }
    static CallArg Float(float v) {
        CallArg a;
        a.kind = Kind::Float;
        a.f = v;
        a.i = static_cast<int>(v);
        return a;
    }
    static CallArg Bool(bool v) {
        CallArg a;
        a.kind = Kind::Bool;
        a.b = v;
        a.i = v;
        return a;
    }
    static CallArg String(std::string v) {
        CallArg a;
        a.kind = Kind::String;
        a.s = std::move(v);
        return a;
    }
};

namespace detail {
template <class T>
T ArgAs(const CallArg& a) {
    if constexpr (std::is_same_v<T, int>)
        return a.i;
    else if constexpr (std::is_same_v<T, float>)
        return a.f;
    else if constexpr (std::is_same_v<T, bool>)
        return a.kind == CallArg::Kind::Bool ? a.b : a.i != 0;
    else
        return T(a.s);
}
}  // namespace detail

struct NamedCall {
    const char* name;
    void (*fn)(Component&, const CallArg&);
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

/// An operation without argument: MC_CALL(Door, DisableGameObject).
#define MC_CALL(Class, Method)                                                          \
    ::mc::NamedCall {                                                                   \
#Method, [](::mc::Component & mc_target_,                                       \
                    const ::mc::CallArg&) { static_cast<Class&>(mc_target_).Method(); } \
    }

/// An operation with one argument of type int, float, bool or std::string: MC_CALL_ARG(Hud, SetMode, int).
#define MC_CALL_ARG(Class, Method, Type)                                                                    \
    ::mc::NamedCall {                                                                                       \
#Method,                                                                                            \
            [](::mc::Component & mc_target_,                                                                \
               const ::mc::CallArg&                                                                         \
                   mc_arg_) { static_cast<Class&>(mc_target_).Method(::mc::detail::ArgAs<Type>(mc_arg_)); } \
    }

/// Declares the call table of a class inside its body; Base is the class it derives from.
#define MC_CALLS(Base, ...)                                                            \
    const ::mc::CallTable* Calls() const override {                                    \
        static const ::mc::NamedCall kTable[] = {__VA_ARGS__};                         \
        static const ::mc::CallTable kCalls{kTable, std::size(kTable), Base::Calls()}; \
        return &kCalls;                                                                \
    }
