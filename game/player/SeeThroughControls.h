#pragma once
// Keeps the fight visible through the on-screen controls: each control is drawn translucent, and
// more so while the player or a live enemy stands behind it. Only how the controls look changes: they
// take presses as before.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class BaseEnemy;

class SeeThroughControls final : public mc::Component {
public:
    // Configuration.
    /// One group per control (the stick, the buttons), its alpha driven here.
    std::vector<mc::Handle<mc::CanvasGroup>> controls;
    float clearAlpha = 0.7f;   // nothing behind
    float behindAlpha = 0.3f;  // the player or an enemy behind it
    float fadeSpeed = 5;       // alpha per real second
    /// World units above a figure's feet that are tested too (its body and head).
    float figureHeight = 1.2f;

    // Run time.
    /// Every player and enemy of the scene, pooled ones included: found again only when the scene's
    /// objects changed, and then at most every `kRefreshFrames` frames (a fifth of a second), since a busy
    /// level adds and moves objects nearly every frame and each search then walks the whole scene.
    std::vector<mc::Handle<mc::GameObject>> _players;
    std::vector<mc::Handle<game::BaseEnemy>> _enemies;
    uint64_t _seenVersion = 0;
    int _framesSinceRefresh = 0;
    bool _found = false;
    static constexpr int kRefreshFrames = 12;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void Update() override;

    /// Searches the scene for the figures again when it changed (at most every few frames).
    void RefreshFigures();
    /// Something the fight is about stands behind `control` this frame.
    bool SomethingBehind(const mc::CanvasGroup& control) const;
};

}  // namespace game
