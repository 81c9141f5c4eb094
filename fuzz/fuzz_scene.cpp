// Scenes and templates (data/scenes, data/templates): built into a running game with every
// component type, then played for a few frames so the physics and the components see the values.
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Session.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "fuzz/FuzzSupport.h"

namespace {
app::Session& TheSession() {
    static app::Session* session = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(0);
        mc::Log::SetMinimumLevel(mc::LogLevel::Error);
        app::SessionConfig config;
        config.loadSounds = false;
        return new app::Session(config);
    }();
    return *session;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::Session& session = TheSession();
    auto doc = mcfuzz::Parse(data, size);
    if (!doc) return 0;
    mc::Host& host = session.host();
    std::string error;
    if (doc->is_object() && doc->contains("objects")) {
        if (mc::SceneLoader::BuildScene(host, *doc, "scenes/Fuzz.json", error))
            for (int i = 0; i < 3; ++i) host.Frame(1.0 / 60);
    } else if (auto tree = mc::SceneLoader::BuildTemplate(host, *doc, "templates/Fuzz.json", error)) {
        if (mc::GameObject* copy = host.Instantiate(*tree))
            for (int i = 0; i < 3; ++i) host.Frame(1.0 / 60);
    }
    host.DestroyAll();
    return 0;
}
