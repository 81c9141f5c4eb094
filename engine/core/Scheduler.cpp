/*
 * Runs coroutines and named calls against the host's clock. Start takes a slot in _entries and
 * runs the routine at once up to its first wait; the awaitables then record in that slot what it
 * waits for, and Tick resumes it when Due agrees. Finish destroys the coroutine, frees the slot
 * and resumes the routines awaiting it. Stops only set a flag while a routine is on the call
 * stack, and CollectStopped ends them once _depth is back to zero. Awaitables reach the scheduler
 * through Current(), so one must exist whenever a routine suspends.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace mc {
namespace {
Scheduler* g_current = nullptr;
// Float delays meet double clocks: forgive the rounding of a float seconds value.
constexpr double kTimeEpsilon = 1e-5;

// Coroutine frames by 64-byte size class; frees go back to their list, never to the system.
struct FramePool {
    static constexpr std::size_t kClass = 64;
    static constexpr std::size_t kClasses = 32;
    std::array<void*, kClasses> heads{};
    void* Allocate(std::size_t size) {
        // Rounds up to whole classes with some slack. Where max_align_t takes 16 bytes, a 100-byte
        // frame gives (100 + 16 + 63) / 64 = 2, a 128-byte block. Free repeats this sum and must
        // get the same size, or the block would land in the wrong list.
        std::size_t cls = (size + sizeof(std::max_align_t) + kClass - 1) / kClass;
        // Frames of class 32 and above bypass the lists and go straight to malloc and free.
        if (cls >= kClasses) return std::malloc(size);
        if (void* p = heads[cls]) {
            heads[cls] = *static_cast<void**>(p);
            return p;
        }
        return std::malloc(cls * kClass);
    }
    void Free(void* p, std::size_t size) {
        std::size_t cls = (size + sizeof(std::max_align_t) + kClass - 1) / kClass;
        if (cls >= kClasses) {
            std::free(p);
            return;
        }
        *static_cast<void**>(p) = heads[cls];
        heads[cls] = p;
    }
    ~FramePool() {
        for (void* head : heads)
            while (head) {
                void* next = *static_cast<void**>(head);
                std::free(head);
                head = next;
            }
    }
};
FramePool& Pool() {
    static FramePool pool;
    return pool;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return Pool().Allocate(size);
}
void Routine::promise_type::operator delete(void* p, std::size_t size) {
    Pool().Free(p, size);
}

// The exception is logged and swallowed, so the routine then counts as finished and those awaiting
// it go on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine ended by an exception: ", e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

bool RoutineHandle::running() const {
    Scheduler* s = Scheduler::Current();
    return s && s->Running(*this);
}
void RoutineHandle::await_suspend(Routine::CoHandle h) const {
    Scheduler::Current()->SuspendOnRoutine(h.promise().entry, *this);
}
void Wait::await_suspend(Routine::CoHandle h) const {
    Scheduler::Current()->SuspendScaled(h.promise().entry, seconds);
}
void WaitReal::await_suspend(Routine::CoHandle h) const {
    Scheduler::Current()->SuspendReal(h.promise().entry, seconds);
}
void NextFrame::await_suspend(Routine::CoHandle h) const {
    Scheduler::Current()->SuspendForFrames(h.promise().entry);
}
void detail::SuspendUntil(Routine::CoHandle h, void* obj, bool (*test)(void*)) {
    Scheduler::Current()->SuspendUntil(h.promise().entry, obj, test);
}

// Slot 0 is created here and never handed out, so a handle with index 0 means no routine.
Scheduler::Scheduler(const Clock& clock) : _clock(clock), _entries(1) {
    g_current = this;
    _entries.reserve(256);
    _calls.reserve(64);
    _dueScratch.reserve(64);
}

Scheduler::~Scheduler() {
    for (auto& e : _entries)
        if (e.used && e.coroutine) e.coroutine.destroy();
    // Cleared only if it still points here, so a scheduler created later stays current.
    if (g_current == this) g_current = nullptr;
}

Scheduler* Scheduler::Current() {
    return g_current;
}

// May grow _entries, so references to entries taken before this call must not be used after it.
// The generation is left alone, since Finish has already raised it for a reused slot.
uint32_t Scheduler::Allocate() {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_entries.size());
        _entries.emplace_back();
    }
    Entry& e = _entries[index];
    e.used = true;
    e.running = false;
    e.stopped = false;
    e.wait = WaitKind::None;
    e.inner = {};
    return index;
}

RoutineHandle Scheduler::Start(Component& starter, std::string_view name, Routine routine) {
    GameObject& owner = starter.gameObject();
    if (!owner.activeInHierarchy()) {
        Log::Error("cannot start a routine on inactive object '", owner.name(), "'");
        return {};
    }
    uint32_t index = Allocate();
    {
        Entry& e = _entries[index];
        e.coroutine = routine.Release();
        // The awaitables find their slot through this index, so it has to be set before the first
        // resume.
        e.coroutine.promise().entry = index;
        e.owner = Handle<GameObject>(&owner);
        e.ownerRaw = &owner;
        e.starter = Handle<Component>(&starter);
        e.starterRaw = &starter;
        e.name.assign(name);
    }
    // Taken before Resume, because a routine that never waits is finished on return and its slot's
    // generation has moved on. The caller then rightly gets a handle that is no longer running.
    RoutineHandle h{index, _entries[index].generation};
    Resume(index);
    return h;
}

// The generation tells a reused slot from the old one: after {3, 1} finishes, slot 3 has
// generation 2, and the old handle stays dead whoever uses the slot next.
bool Scheduler::Running(RoutineHandle h) const {
    if (h.index == 0 || h.index >= _entries.size()) return false;
    const Entry& e = _entries[h.index];
    return e.used && e.generation == h.generation && !e.stopped;
}

void Scheduler::Resume(uint32_t index) {
    {
        Entry& e = _entries[index];
        e.wait = WaitKind::None;
        e.running = true;
    }
    Routine::CoHandle h = _entries[index].coroutine;
    // Counts nested resumes, since a routine may start another or wake one that awaits it. Stopped
    // routines are collected only at the outermost level, when none of them can still be
    // executing.
    ++_depth;
    h.resume();
    --_depth;
    // The vector may have grown while the routine ran: index again.
    Entry& e = _entries[index];
    e.running = false;
    if (h.done() || e.stopped) Finish(index);
    if (_depth == 0 && _hasStopped) CollectStopped();
}

void Scheduler::Finish(uint32_t index) {
    Entry& e = _entries[index];
    if (!e.used) return;
    if (e.running) {  // stopped from inside itself: ends at its next wait
        e.stopped = true;
        _hasStopped = true;
        return;
    }
    RoutineHandle finished{index, e.generation};
    if (e.coroutine) e.coroutine.destroy();
    e.coroutine = {};
    e.used = false;
    e.stopped = false;
    e.owner.reset();
    e.starter.reset();
    e.ownerRaw = nullptr;
    e.starterRaw = nullptr;
    e.untilObj = nullptr;
    // Raised before the waiting routines are resumed, so they already see this handle as ended.
    ++e.generation;
    _free.push_back(index);
    // Routines awaiting this one go on in the same pass.
    for (uint32_t i = 1; i < _entries.size(); ++i) {
        Entry& w = _entries[i];
        if (w.used && !w.stopped && !w.running && w.wait == WaitKind::Routine &&
            w.inner.index == finished.index && w.inner.generation == finished.generation)
            Resume(i);
    }
}

void Scheduler::Stop(RoutineHandle h) {
    if (!Running(h)) return;
    Entry& e = _entries[h.index];
    e.stopped = true;
    _hasStopped = true;
    if (_depth == 0) CollectStopped();
}

// Only marks the entries, so it may be called from inside a routine, even by one that stops
// itself. The starter is compared by address.
void Scheduler::StopNamed(const Component& starter, std::string_view name) {
    for (auto& e : _entries)
        if (e.used && e.starterRaw == &starter && e.name == name) {
            e.stopped = true;
            _hasStopped = true;
        }
    if (_depth == 0) CollectStopped();
}

void Scheduler::StopStartedBy(const Component& starter) {
    for (auto& e : _entries)
        if (e.used && e.starterRaw == &starter) {
            e.stopped = true;
            _hasStopped = true;
        }
    if (_depth == 0) CollectStopped();
}

void Scheduler::StopOwnedBy(const GameObject& owner) {
    for (auto& e : _entries)
        if (e.used && e.ownerRaw == &owner) {
            e.stopped = true;
            _hasStopped = true;
        }
    if (_depth == 0) CollectStopped();
}

void Scheduler::CollectStopped() {
    // Cleared first, so that a stop requested by a routine resumed during this loop raises it
    // again. Routines still running are passed over; Resume checks their stopped flag when they
    // next suspend.
    _hasStopped = false;
    for (uint32_t i = 1; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.used && e.stopped && !e.running) Finish(i);
    }
}

int Scheduler::RunningCount() const {
    int n = 0;
    for (auto& e : _entries) n += e.used && !e.stopped;
    return n;
}

void Scheduler::SuspendForFrames(uint32_t entry) {
    Entry& e = _entries[entry];
    e.wait = WaitKind::Frame;
    e.suspendFrame = _clock.frameCount;
}
void Scheduler::SuspendScaled(uint32_t entry, float seconds) {
    Entry& e = _entries[entry];
    e.wait = WaitKind::Scaled;
    e.suspendFrame = _clock.frameCount;
    // The target is fixed when the wait begins, on the scaled clock, so a time scale of 0 holds it
    // indefinitely. SuspendReal uses the unscaled clock and keeps counting.
    e.target = _clock.time + static_cast<double>(seconds);
}
void Scheduler::SuspendReal(uint32_t entry, float seconds) {
    Entry& e = _entries[entry];
    e.wait = WaitKind::Real;
    e.suspendFrame = _clock.frameCount;
    e.target = _clock.unscaledTime + static_cast<double>(seconds);
}
void Scheduler::SuspendUntil(uint32_t entry, void* obj, bool (*test)(void*)) {
    Entry& e = _entries[entry];
    e.wait = WaitKind::Until;
    e.suspendFrame = _clock.frameCount;
    e.untilObj = obj;
    e.untilTest = test;
}
void Scheduler::SuspendOnRoutine(uint32_t entry, RoutineHandle inner) {
    Entry& e = _entries[entry];
    e.wait = WaitKind::Routine;
    e.suspendFrame = _clock.frameCount;
    e.inner = inner;
}

bool Scheduler::Due(const Entry& e) const {
    if (e.suspendFrame >= _clock.frameCount) return false;  // never in the frame it yielded
    switch (e.wait) {
        case WaitKind::Frame:
            return true;
        case WaitKind::Scaled:
            // 0.1f widened to double is about 0.1000000015, so without the epsilon a clock at
            // exactly 0.1 would miss it and wait another frame.
            return _clock.time + kTimeEpsilon >= e.target;
        case WaitKind::Real:
            return _clock.unscaledTime + kTimeEpsilon >= e.target;
        case WaitKind::Until:
            return e.untilTest(e.untilObj);
        case WaitKind::Routine:
            return !Running(e.inner);  // inner was stopped rather than finished
        case WaitKind::None:
            return false;
    }
    return false;
}

void Scheduler::Tick() {
    // Entries appended during the pass are left out. One that reuses a lower slot may still be
    // visited, but its suspendFrame is this frame, so it is skipped.
    const uint32_t count = static_cast<uint32_t>(_entries.size());
    for (uint32_t i = 1; i < count; ++i) {
        Entry& e = _entries[i];
        if (!e.used || e.stopped || e.running || e.wait == WaitKind::None) continue;
        if (e.suspendFrame >= _clock.frameCount) continue;
        if (!e.owner) {  // owner vanished without telling us
            e.stopped = true;
            _hasStopped = true;
            continue;
        }
        if (Due(e)) Resume(i);
    }
    if (_hasStopped) CollectStopped();

    // Scheduled calls: due-time order, ties in scheduling order, once per pass each.
    if (_clock.deltaTime <= 0 && _calls.empty()) return;
    _dueScratch.clear();
    for (uint32_t i = 0; i < _calls.size(); ++i) {
        Call& c = _calls[i];
        if (!c.used) continue;
        if (!c.target) {
            c.used = false;
            continue;
        }
        // A call never fires in the frame it was scheduled, nor while scaled time stands still.
        // The dead-target check above still runs when paused.
        if (c.frame >= _clock.frameCount || _clock.deltaTime <= 0) continue;
        if (_clock.time + kTimeEpsilon >= c.due) _dueScratch.push_back(i);
    }
    std::sort(_dueScratch.begin(), _dueScratch.end(), [this](uint32_t a, uint32_t b) {
        const Call& x = _calls[a];
        const Call& y = _calls[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    // The collected indices stay valid throughout: calls made here can only append to _calls or
    // clear a used flag, and erasing waits until the end.
    for (uint32_t i : _dueScratch) {
        Call& c = _calls[i];
        if (!c.used) continue;  // cancelled by an earlier call of this pass
        Component* target = c.target.get();
        if (!target) {
            c.used = false;
            continue;
        }
        if (c.repeat > 0) {
            c.due += c.repeat;
            // With due 1.0 and repeat 0.5, firing at 1.2 keeps the rhythm and sets 1.5. Firing at
            // 2.0 would leave 1.5 in the past, so the next is due at 2.5.
            if (c.due < _clock.time) c.due = _clock.time + c.repeat;  // missed time is not replayed
        } else {
            // Released before the call, so the operation can schedule itself again and IsScheduled
            // no longer reports this one.
            c.used = false;
        }
        // Copy the name: the call may schedule more calls and move the vector.
        CallName copy = c.name;
        std::string_view name = copy.view();
        if (!target->CallByName(name))
            Log::Warning("no operation '", name, "' on ", target->typeName(), " of '",
                         target->gameObject().name(), "'");
    }
    std::erase_if(_calls, [](const Call& c) { return !c.used; });
}

void Scheduler::Schedule(Component& target, std::string_view name, float delay, float repeatEvery) {
    if (name.size() > kMaxCallName) {
        Log::Warning("no operation '", name, "' can be scheduled: names are at most ", kMaxCallName,
                     " characters");
        return;
    }
    Call c;
    c.target = Handle<Component>(&target);
    c.targetRaw = &target;
    std::copy(name.begin(), name.end(), c.name.text);
    c.name.length = static_cast<uint8_t>(name.size());
    // A negative delay counts as 0, which still means the next frame with scaled time at the
    // earliest.
    c.due = _clock.time + static_cast<double>(std::max(0.0f, delay));
    c.repeat = repeatEvery;
    c.seq = ++_callSeq;
    c.frame = _clock.frameCount;
    c.used = true;
    _calls.push_back(std::move(c));
}

void Scheduler::Cancel(const Component& target, std::string_view name) {
    // Flags the call instead of erasing it, because Tick may be walking the vector by index.
    for (auto& c : _calls)
        if (c.used && c.targetRaw == &target && (name.empty() || c.name.view() == name)) c.used = false;
}

bool Scheduler::IsScheduled(const Component& target, std::string_view name) const {
    for (auto& c : _calls)
        if (c.used && c.targetRaw == &target && c.target && (name.empty() || c.name.view() == name))
            return true;
    return false;
}

}  // namespace mc
