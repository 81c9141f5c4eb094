#pragma once
// The loading scene: loads the scene a caller named in the background behind a progress bar.
// Grows with the start and loading work (tips).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace mc {
class AsyncLoad;
}

namespace game {

class LoadingController final : public mc::Component {
public:
    /// Scene to load; set by the caller before it loads "Loading". Keeps its last value.
    static inline std::string destinationSceneName;

    // Configuration.
    mc::Handle<mc::GameObject> loadingBar;    // its horizontal scale shows the progress
    mc::Handle<mc::GameObject> loadingImage;  // shown when the scene starts

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<mc::AsyncLoad> async;
};

}  // namespace game
