#pragma once
// The engine demo scene's logic: what its widgets do, the stick-driven drone and the skeletons'
// animation cycle. The demo shows the host's services; none of this is the game.
//   {"type": "DemoController", "clickLabel": "@UI/Left/Click/Count", "runners": ["@World/Hero"], ...}
// Widgets reach it through calls bound in data ("CountClick", "SetFill", "ShowPage", ...).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace mc {
class Animator;
class CanvasGroup;
class GridLayoutGroup;
class Image;
class ParticleSystem;
class SkeletonAnimation;
class SkeletonGraphic;
class SnapScrollList;
class Text;
}  // namespace mc

namespace app {

class DemoController final : public mc::Component {
public:
    // Configuration.
    mc::Handle<mc::Text> clickLabel;
    mc::Handle<mc::Text> holdLabel;
    mc::Handle<mc::Image> fillImage;
    mc::Handle<mc::Text> fillLabel;
    mc::Handle<mc::CanvasGroup> fadedGroup;
    mc::Handle<mc::Text> alphaLabel;
    mc::Handle<mc::GridLayoutGroup> grid;
    mc::Handle<mc::SnapScrollList> pages;
    mc::Handle<mc::Text> pageLabel;
    mc::Handle<mc::SkeletonGraphic> preview;
    mc::Handle<mc::Text> skinLabel;
    std::vector<std::string> skins{"default", "ember"};
    /// The panel whose animator has "Show" and "Hide" states, and the label of its button.
    mc::Handle<mc::Animator> framePanel;
    mc::Handle<mc::Text> framePanelLabel;
    mc::Handle<mc::ParticleSystem> fountain;
    /// Flies with the "Horizontal" and "Vertical" axes inside [droneMin, droneMax] (world units).
    mc::Handle<mc::GameObject> drone;
    float droneSpeed = 4;
    mc::Vec2 droneMin{-4, -1.5f};
    mc::Vec2 droneMax{4, 3.5f};
    /// World skeletons stepping through `cycle`, each one step ahead of the one before.
    std::vector<mc::Handle<mc::SkeletonAnimation>> runners;
    std::vector<std::string> cycle{"idle", "run", "shoot"};
    float cycleSeconds = 1.6f;
    /// Bursts when a skeleton's shoot animation keys "OnShoot".
    mc::Handle<mc::ParticleSystem> muzzleFlash;
    int flashCount = 10;

    int clicks() const { return _clicks; }
    bool holding() const { return _holding; }
    bool framePanelShown() const { return _panelShown; }
    /// Steps of the animation cycle so far.
    int cycleStep() const { return _step; }
    int shots() const { return _shots; }

    void CountClick();
    void HoldPressed();
    void HoldReleased();
    void SetFill(float amount);
    void SetGroupAlpha(float alpha);
    /// Off: the items are left to code, which scatters them; on: the grid places them again.
    void SetGridLayout(bool on);
    void SetFountain(bool on);
    void ShowPage(int page);
    void SwitchSkin();
    void ToggleFramePanel();
    void NextAnimation();
    void OnShoot();

    void Bind(mc::FieldIO& io) override;
    void Start() override;
    void Update() override;

    MC_CALLS(Component, MC_CALL(DemoController, CountClick), MC_CALL(DemoController, HoldPressed),
             MC_CALL(DemoController, HoldReleased), MC_CALL_ARG(DemoController, SetFill, float),
             MC_CALL_ARG(DemoController, SetGroupAlpha, float),
             MC_CALL_ARG(DemoController, SetGridLayout, bool), MC_CALL_ARG(DemoController, SetFountain, bool),
             MC_CALL_ARG(DemoController, ShowPage, int), MC_CALL(DemoController, SwitchSkin),
             MC_CALL(DemoController, ToggleFramePanel), MC_CALL(DemoController, NextAnimation),
             MC_CALL(DemoController, OnShoot))

private:
    void ApplyCycle();

    int _clicks = 0;
    bool _holding = false;
    bool _panelShown = false;
    int _skin = 0;
    int _step = 0;
    int _shots = 0;
};

}  // namespace app
