#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning Routine, started
// with Component::StartRoutine and waiting with co_await Wait(s), WaitReal(s), NextFrame(),
// WaitUntil(pred) or another routine's handle. The scheduler owns every frame: a routine never
// resumes after its owning object was deactivated or destroyed.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace mc {

class Routine {
public:
    struct promise_type {
        uint32_t entry = 0;  // scheduler slot, set when started
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from size-class free lists, so a steady game loop allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using CoHandle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }
    /// Hands the frame to the scheduler.
    CoHandle Release() { return std::exchange(_h, {}); }

private:
    explicit Routine(CoHandle h) : _h(h) {}
    CoHandle _h;
};

/// Identifies a started routine; stale once it finishes or is stopped. Awaiting it waits until it ends.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool valid() const { return index != 0; }
    /// True while the routine is still waiting or running.
    bool running() const;

    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time (frozen at time scale 0).
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time (runs on at time scale 0).
struct WaitReal {
    float seconds;
    explicit WaitReal(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

namespace detail {
void SuspendUntil(Routine::CoHandle h, void* obj, bool (*test)(void*));
}

/// Resumes in the first routine pass, from the next frame on, where pred() is true.
template <class F>
struct WaitUntil {
    F pred;
    explicit WaitUntil(F f) : pred(std::move(f)) {}
    bool await_ready() const noexcept { return false; }
    // The awaiter lives in the suspended frame, so the scheduler may keep a pointer to it.
    void await_suspend(Routine::CoHandle h) {
        detail::SuspendUntil(h, this, [](void* self) { return static_cast<WaitUntil*>(self)->pred(); });
    }
    void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

}  // namespace mc
