#pragma once
// Generation-checked weak references. A handle to an object or component reads as null once its
// target has been destroyed; a stale handle is detected, never dereferenced.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace mc {

/// Process-wide slot table. Slot 0 is never used, so a zeroed handle is null.
class HandleTable {
public:
    static uint32_t Acquire(void* target);
    static void Release(uint32_t index);
    // Inline: every handle read in the frame goes through here.
    static bool Alive(uint32_t index, uint32_t generation) {
        return index < s_count && s_slots[index].generation == generation && s_slots[index].target != nullptr;
    }
    static uint32_t Generation(uint32_t index) { return s_slots[index].generation; }
    [[noreturn]] static void DereferencedNull();

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    static std::vector<Slot>& Slots();
    // The table's storage, mirrored after every growth. Constant-initialised, so objects made
    // during static initialisation see an empty table, never a half-built one.
    static inline Slot* s_slots = nullptr;
    static inline uint32_t s_count = 0;
};

/// Base of everything a handle can point at: holds its slot for the whole lifetime.
class Tracked {
public:
    Tracked() : _slot(HandleTable::Acquire(this)), _generation(HandleTable::Generation(_slot)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { HandleTable::Release(_slot); }
    /// Stable while the target lives; never reused by a live target.
    uint32_t GetInstanceID() const { return _slot * 0x10000u + (_generation & 0xFFFFu); }

private:
    template <class T>
    friend class Handle;
    uint32_t _slot;
    uint32_t _generation;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {  // NOLINT: implicit on purpose, handles stand in for pointers
        if (target) {
            const Tracked* t = target;
            _ptr = target;
            _slot = t->_slot;
            _generation = t->_generation;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : _ptr(other._ptr), _slot(other._slot), _generation(other._generation) {}

    /// The target, or null once it has been destroyed.
    T* get() const { return HandleTable::Alive(_slot, _generation) ? _ptr : nullptr; }
    /// Dereferencing a dead or empty handle is a programming error: it stops the program loudly.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { *this = Handle(); }
    /// The raw pointer it was made from, alive or not; only for identity maps, never dereference.
    T* unchecked() const { return _ptr; }

private:
    template <class U>
    friend class Handle;
    T* Checked() const {
        T* p = get();
        if (!p) [[unlikely]]
            HandleTable::DereferencedNull();
        return p;
    }
    T* _ptr = nullptr;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

/// Downcast of a handle; null when the target is of another type or gone.
template <class T, class U>
Handle<T> HandleCast(const Handle<U>& h) {
    return Handle<T>(dynamic_cast<T*>(h.get()));
}

}  // namespace mc
