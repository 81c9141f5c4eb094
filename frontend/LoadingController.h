#pragma once
// The loading scene: loads the scene a caller named in the background behind a progress bar and a
// random tip. The bar stays short of full while the load runs; the host switches to the destination
// as soon as it is ready. A destination that cannot be loaded sends the player back to a scene that
// can (the main menu, else the start scene) with a message, never leaving the loading screen up.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace mc {
class AsyncLoad;
}

namespace game {

class LoadingController final : public mc::Component {
public:
    static constexpr const char* kLoadFailed = "loading.failed";

    /// Scene to load; set by the caller before it loads "Loading". Keeps its last value.
    static inline std::string destinationSceneName;

    // Configuration.
    mc::Handle<mc::GameObject> loadingBar;    // its horizontal scale shows the progress
    mc::Handle<mc::GameObject> loadingImage;  // shown when the scene starts
    mc::Handle<mc::Text> tipText;
    std::vector<std::string> tipContents;

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void Update() override;

    /// The running load (null before the scene starts).
    const mc::AsyncLoad* load() const { return async.get(); }

private:
    void Fallback();

    std::shared_ptr<mc::AsyncLoad> async;
    bool _fellBack = false;
};

}  // namespace game
