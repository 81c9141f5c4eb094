/*
 * Starts a background load of the named scene and shows its progress as the bar's horizontal
 * scale.
 */
#include "frontend/LoadingController.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace game {

void LoadingController::Bind(mc::FieldIO& io) {
    io("loadingBar", loadingBar);
    io("loadingImage", loadingImage);
}

void LoadingController::Start() {
    if (loadingImage) loadingImage->SetActive(true);
    // With no name nothing is loaded: async stays null and Update returns early, leaving the bar
    // as it was.
    if (destinationSceneName.empty()) {
        mc::Log::Error("loading scene started with no destination");
        return;
    }
    async = host().scenes().LoadAsync(destinationSceneName);
}

void LoadingController::Update() {
    if (!async || !loadingBar) return;
    loadingBar->transform().SetLocalScale({async->progress(), 1, 1});
}

}  // namespace game
