/*
 * Type erasure over a fixed buffer: the constructor builds the callable in _storage and points
 * _ops at a static table of functions for its type. Calls, copies, moves and destruction go
 * through that table. A non-null _ops means that _storage holds a live object, so the two must
 * change together.
 */
#pragma once
// A callable stored inside the object (no heap), for pooled things like tweens whose callbacks
// must not allocate. A capture larger than the buffer is a compile error, not a silent allocation.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace mc {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    // The condition keeps this template from taking a non-const InlineFunction, which would
    // otherwise match better than the copy constructor and be wrapped as a callable.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction>>>
    InlineFunction(F&& f) {  // NOLINT: implicit, like std::function
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= Capacity, "capture too large for an inline callback");
        static_assert(alignof(Fn) <= alignof(std::max_align_t));
        static_assert(std::is_invocable_r_v<R, Fn&, Args...>);
        new (_storage) Fn(std::forward<F>(f));
        _ops = &OpsFor<Fn>::kOps;
    }
    InlineFunction(const InlineFunction& o) {
        if (o._ops) o._ops->copy(_storage, o._storage);
        _ops = o._ops;
    }
    // The source ends up empty, its callable destroyed after the move. Because this is noexcept, a
    // callable whose move throws ends the program.
    InlineFunction(InlineFunction&& o) noexcept {
        if (o._ops) o._ops->move(_storage, o._storage);
        _ops = o._ops;
        o.reset();
    }
    InlineFunction& operator=(const InlineFunction& o) {
        if (this != &o) {
            // reset clears _ops first, so if the copy throws this object is left empty, not
            // pointing at a destroyed callable.
            reset();
            if (o._ops) o._ops->copy(_storage, o._storage);
            _ops = o._ops;
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            reset();
            if (o._ops) o._ops->move(_storage, o._storage);
            _ops = o._ops;
            o.reset();
        }
        return *this;
    }
    ~InlineFunction() { reset(); }

    void reset() {
        if (_ops) _ops->destroy(_storage);
        _ops = nullptr;
    }
    explicit operator bool() const { return _ops != nullptr; }
    // Needs a callable: test operator bool first, since an empty object has no table to call
    // through.
    R operator()(Args... args) const {
        return _ops->call(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*copy)(void*, const void*);
        void (*move)(void*, void*);
        void (*destroy)(void*);
    };
    // The table holds a copy function for each Fn, so a move-only capture such as std::unique_ptr
    // does not compile.
    template <class Fn>
    struct OpsFor {
        static constexpr Ops kOps{
            [](void* p, Args&&... a) -> R { return (*static_cast<Fn*>(p))(std::forward<Args>(a)...); },
            [](void* dst, const void* src) { new (dst) Fn(*static_cast<const Fn*>(src)); },
            [](void* dst, void* src) { new (dst) Fn(std::move(*static_cast<Fn*>(src))); },
            [](void* p) { static_cast<Fn*>(p)->~Fn(); }};
    };
    alignas(std::max_align_t) unsigned char _storage[Capacity];
    const Ops* _ops = nullptr;
};

}  // namespace mc
