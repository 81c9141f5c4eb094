#pragma once
// Test fixture: a host with the input service, a fixed frame time, and a probe component that
// writes the input handlers it hears into a log.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace mctest {

class InputProbe : public mc::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string id = "p";

    void OnMouseDown() override { Add("down"); }
    void OnMouseUp() override { Add("up"); }
    void OnApplicationFocus(bool focused) override { Add(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "pause" : "resume"); }

private:
    void Add(const char* what) {
        if (log) log->push_back(id + "." + what);
    }
};

struct InputFixture {
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    int oldWidth = mc::Camera::screenWidth();
    int oldHeight = mc::Camera::screenHeight();
    mc::Host host;
    mc::Input input{host};

    InputFixture() { mc::Camera::SetScreenSize(kWidth, kHeight); }
    ~InputFixture() {
        host.DestroyAll();
        mc::Camera::SetScreenSize(oldWidth, oldHeight);
    }
    InputFixture(const InputFixture&) = delete;
    InputFixture& operator=(const InputFixture&) = delete;

    void Frame() { host.Frame(1.0 / 64); }

    /// A camera at the origin, size 5: screen (400, 300) is world (0, 0) and 60 pixels make a unit.
    mc::Camera& MakeCamera() {
        mc::GameObject& o = host.CreateObject("Camera");
        o.SetTag("MainCamera");
        return o.AddComponent<mc::Camera>();
    }
    InputProbe& MakeProbe(const std::string& name, std::vector<std::string>& log) {
        mc::GameObject& o = host.CreateObject(name);
        auto& p = o.AddComponent<InputProbe>();
        p.id = name;
        p.log = &log;
        return p;
    }
};

}  // namespace mctest
