/*
 * Builds and tears down one running game around a host. The constructor seeds both random streams,
 * opens the save, registers the component types, then connects scenes, sound and input. The sprite
 * lookups are shared by the process, so the member initialisers save the old ones before the
 * constructor body replaces them, and the destructor puts them back once the objects are gone.
 */
#include "app/Session.h"

#include "profile/InputBindings.h"

#include "app/DemoTypes.h"
#include "arena/ArenaRegistry.h"
#include "engine/EngineTypes.h"
#include "engine/anim/SpriteSource.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSprites.h"
#include "game/GameRegistry.h"

namespace app {
namespace {

// The UI and the skeleton views find sprites through the renderer's registry.
void InstallSpriteLookups() {
    auto size = [](const mc::Sprite* s) { return s ? s->size() : mc::Vec2{}; };
    mc::UiSprites::SetLoader(&mc::Sprite::LoadAsset);
    mc::UiSprites::SetSizer(size);
    mc::SetSpriteSource({&mc::Sprite::Find, size});
}

}  // namespace

void SyncSafeArea() {
    mc::Rect safe = mc::Screen::safeArea();
    float w = static_cast<float>(mc::Screen::width()), h = static_cast<float>(mc::Screen::height());
    // The safe rectangle becomes four edge insets: at width 1280, an x of 40 and a w of 1200 leave
    // 40 on the right.
    mc::Canvas::SetSafeArea({safe.x, safe.y, w - safe.x - safe.w, h - safe.y - safe.h});
}

Session::Session(const SessionConfig& config) {
    mc::Random::Global().Seed(config.seed);
    // Effects replay with the seed too, from a stream of their own.
    mc::Random::Cosmetic().Seed(config.seed ^ 0xc2b2ae3d27d4eb4fULL);
    if (config.profile.empty())
        _store.OpenInMemory();
    else
        _store.Open(config.profile);
    _host.SetStore(&_store);
    mc::RegisterEngineComponents();
    game::RegisterGameComponents();
    NewMode::RegisterArenaComponents();
    RegisterDemoComponents();
    InstallSpriteLookups();
    mc::SceneLoader::Install(_host);
    _audio.Open(config.audioDevice);
    if (config.loadSounds)
        for (const std::string& problem : mc::AudioLibrary::Instance().LoadAllSounds(config.soundThreads))
            mc::Log::Error(problem);
    // Presses the UI did not take go to the object whose collider is under the pointer.
    mc::Input::SetWorldPicker([this](mc::Vec2 world) { return _physics.PickObject(world); });
    _ui.ConnectInput();
    game::InputBindings::Apply();
}

Session::~Session() {
    _host.SendAppQuit();
    // Objects go while the store, the UI and the other services still exist; the members
    // themselves are destroyed only after this body.
    _host.DestroyAll();
    _ui.DisconnectInput();
    // The picker captured this, so it must not outlive the session.
    mc::Input::SetWorldPicker(nullptr);
    _store.FlushAndCheckpoint();
    _store.Close();
    mc::UiSprites::SetLoader(_oldUiLoader);
    mc::UiSprites::SetSizer(_oldUiSizer);
    mc::SetSpriteSource(_oldSpriteSource);
}

}  // namespace app
