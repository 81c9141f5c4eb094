#pragma once
// One running game: the save, the host and its services, set up the way the program needs them.
// The program and the in-process end-to-end tests both build their game through here, so a test
// plays exactly what a player gets.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/Animations.h"
#include "engine/anim/SpriteSource.h"
#include "engine/audio/Audio.h"
#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiSystem.h"

namespace app {

struct SessionConfig {
    /// The save file; empty: a store in memory.
    std::string profile;
    /// Open the sound device (else a null output that still mixes nothing).
    bool audioDevice = false;
    /// Render every sound up front (start-up); off for tests that never listen.
    bool loadSounds = true;
    /// Threads rendering the sounds at start-up (the game thread among them).
    int soundThreads = 1;
    uint64_t seed = 0;
};

class Session {
public:
    /// Seeds the random generator, opens the save, registers every component type and installs the
    /// scene loader. SDL must be initialised (with video and audio drivers chosen) beforehand.
    explicit Session(const SessionConfig& config);
    /// Quit sent, every object destroyed, the save flushed and closed, the sprite lookups it
    /// installed replaced by what was there before.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    mc::Host& host() { return _host; }
    mc::Input& input() { return _input; }
    mc::Physics2D& physics() { return _physics; }
    mc::KeyValueStore& store() { return _store; }
    bool storeOpen() const { return _store.isOpen(); }

private:
    /// The process-wide sprite lookups found at construction, put back on destruction.
    mc::UiSprites::Loader _oldUiLoader = mc::UiSprites::loader();
    mc::UiSprites::Sizer _oldUiSizer = mc::UiSprites::sizer();
    mc::SpriteSource _oldSpriteSource = mc::GetSpriteSource();
    mc::KeyValueStore _store;
    mc::Host _host;
    mc::Physics2D _physics{_host};
    mc::Tweens _tweens{_host};
    mc::Animations _animations{_host};
    mc::Audio _audio{_host};
    mc::Input _input{_host};
    mc::UiSystem _ui{_host};
};

/// HUD anchors keep clear of the inset the renderer measured (--safe-area, in drawable pixels).
void SyncSafeArea();

}  // namespace app
