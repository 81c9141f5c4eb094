/*
 * Runs the background load of the named scene and scales the bar by its progress each frame. Start
 * creates the load, and Update does nothing until it exists. An empty destination or a failed load
 * goes to Fallback instead.
 */
#include "frontend/LoadingController.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/StringTable.h"
#include "profile/Context.h"
#include "profile/Texts.h"

namespace game {

void LoadingController::Bind(mc::FieldIO& io) {
    io("loadingBar", loadingBar);
    io("loadingImage", loadingImage);
    io("tipText", tipText);
    io("tipContents", tipContents);
}

void LoadingController::Start() {
    if (loadingImage) loadingImage->SetActive(true);
    if (loadingBar) loadingBar->transform().SetLocalScale({0, 1, 1});
    if (mc::Text* tip = tipText.get(); tip && !tipContents.empty())
        tip->SetText(host().strings().Get(host().random().Pick(tipContents)));
    if (destinationSceneName.empty()) {
        mc::Log::Error("loading scene started with no destination");
        Fallback();
        return;
    }
    async = host().scenes().LoadAsync(destinationSceneName);
}

void LoadingController::Update() {
    if (!async) return;
    if (async->failed()) {
        Fallback();
        return;
    }
    if (loadingBar) loadingBar->transform().SetLocalScale({async->progress(), 1, 1});
}

// Update calls this on each frame that still sees the failed load, so the flag lets only the first
// call through. A failed "Shop" leads to MainMenu when that scene exists; a failed "MainMenu"
// leads to Start, so the same scene is not tried again.
void LoadingController::Fallback() {
    if (_fellBack) return;
    _fellBack = true;
    mc::Scenes& scenes = host().scenes();
    const char* back = destinationSceneName != "MainMenu" && scenes.Has("MainMenu") ? "MainMenu" : "Start";
    mc::Log::Error("cannot load '", destinationSceneName, "': going to ", back);
    if (!scenes.Has(back)) return;
    scenes.Load(back);
    Context::Confirm().AddMessageYes(Texts::Get(kLoadFailed), {}, {}, Texts::Get("box.ok"));
}

}  // namespace game
