/*
 * Gives tests a component whose handlers append "id.Handler" lines to a CallLog, so a test can
 * compare the exact order of calls. A recorder writes to its own log if one is set and otherwise
 * to the log made last, so a CallLog must exist before the handlers of interest run.
 */
#pragma once
// Test fixture: a component that writes every handler call into a shared log.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace mctest {

struct CallLog {
    /// Where recorders without their own log write (copies do not copy the pointer).
    static inline CallLog* current = nullptr;
    CallLog() { current = this; }
    ~CallLog() {
        // A newer log may have taken over the pointer, and then it must stay. An older log is not
        // put back.
        if (current == this) current = nullptr;
    }
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
    void Clear() { lines.clear(); }
};

class Recorder : public mc::Component {
public:
    CallLog* log = nullptr;
    std::string id = "r";
    int fixedTicks = 0;
    int frameTicks = 0;
    float lastDelta = -1;
    bool logTicks = false;

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override {
        ++fixedTicks;
        if (logTicks) Add("FixedUpdate");
    }
    void Update() override {
        ++frameTicks;
        lastDelta = mc::Time::deltaTime();
        if (logTicks) Add("Update");
    }
    void LateUpdate() override {
        if (logTicks) Add("LateUpdate");
    }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void Bind(mc::FieldIO& io) override { io("id", id); }

private:
    void Add(const char* what) {
        // With neither log in place the call is dropped, so a recorder also works in tests that
        // keep no log.
        if (CallLog* l = log ? log : CallLog::current) l->Add(id, what);
    }
};

}  // namespace mctest
