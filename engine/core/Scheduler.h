#pragma once
// Runs timed routines and calls scheduled by name, in the frame's routine pass.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace mc {

class Component;
class GameObject;
struct Clock;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component& starter, std::string_view name, Routine routine);
    bool Running(RoutineHandle h) const;
    void Stop(RoutineHandle h);
    void StopNamed(const Component& starter, std::string_view name);
    void StopStartedBy(const Component& starter);
    /// Deactivation or destruction of the owner ends its routines for good.
    void StopOwnedBy(const GameObject& owner);
    int RunningCount() const;

    void Schedule(Component& target, std::string_view name, float delay, float repeatEvery);
    void Cancel(const Component& target, std::string_view name);  // empty name: all of target's
    bool IsScheduled(const Component& target, std::string_view name) const;

    /// The routine pass: resumes routines that are due, then fires due calls.
    void Tick();

    // Used by the awaitables.
    void SuspendForFrames(uint32_t entry);
    void SuspendScaled(uint32_t entry, float seconds);
    void SuspendReal(uint32_t entry, float seconds);
    void SuspendUntil(uint32_t entry, void* obj, bool (*test)(void*));
    void SuspendOnRoutine(uint32_t entry, RoutineHandle inner);

    static Scheduler* Current();

private:
    enum class WaitKind : uint8_t { None, Frame, Scaled, Real, Until, Routine };
    struct Entry {
        Routine::CoHandle coroutine;
        Handle<GameObject> owner;
        Handle<Component> starter;
        const Component* starterRaw = nullptr;  // identity only, for stop-by-starter
        const GameObject* ownerRaw = nullptr;
        std::string name;
        uint32_t generation = 1;
        WaitKind wait = WaitKind::None;
        uint64_t suspendFrame = 0;
        double target = 0;
        void* untilObj = nullptr;
        bool (*untilTest)(void*) = nullptr;
        RoutineHandle inner;
        bool used = false;
        bool running = false;
        bool stopped = false;
    };
    /// Operation names are held inline, so scheduling and firing a call never allocate.
    static constexpr size_t kMaxCallName = 47;
    struct CallName {
        char text[kMaxCallName + 1]{};
        uint8_t length = 0;
        std::string_view view() const { return {text, length}; }
    };
    struct Call {
        Handle<Component> target;
        const Component* targetRaw = nullptr;
        CallName name;
        double due = 0;
        float repeat = 0;
        uint64_t seq = 0;
        uint64_t frame = 0;
        bool used = false;
    };

    uint32_t Allocate();
    void Resume(uint32_t index);
    void Finish(uint32_t index);
    void CollectStopped();
    bool Due(const Entry& e) const;

    const Clock& _clock;
    std::vector<Entry> _entries;  // index 0 unused
    std::vector<uint32_t> _free;
    std::vector<Call> _calls;
    std::vector<uint32_t> _dueScratch;
    uint64_t _callSeq = 0;
    int _depth = 0;
    bool _hasStopped = false;
};

}  // namespace mc
