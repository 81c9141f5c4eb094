#pragma once
// One entry of the character roster: the character's skeletal preview, bright while it is the
// chosen (middle) entry and faded otherwise. The chosen entry cycles through its animations; the
// others stand idle. Scrolling the list makes the middle entry the chosen one.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/SnapScrollList.h"
#include "profile/SkinData.h"

namespace game {

class CharacterViewItem final : public mc::Component {
public:
    static constexpr const char* kIdle = "stand_idle";
    /// Seconds between the chosen preview's animations.
    static constexpr float kPreviewStep = 3;

    // Configuration.
    mc::Color Faded{0.4f, 0.4f, 0.4f, 1};
    /// The frame shown around the chosen entry; may be none.
    mc::Handle<mc::GameObject> border;

    // Run time.
    std::function<void(const SkinData&)> SelectItemAction;
    const SkinData* _skindata = nullptr;
    mc::Handle<mc::SkeletonGraphic> graphic;
    int index = 0;
    int _stateIndex = 0;
    std::vector<std::string> states;
    bool _ischoosing = false;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Init(const SkinData& skin);
    /// A blank entry: the preview fully transparent.
    void OffState();
    void ToggleBorder(bool choosing);
    void ToggleBorder(const SkinData& skin);
    /// The snap list moved to page p: the entry at p + 1 (the middle one) becomes the chosen one.
    void OnPageChanged(int page);
    /// Brings this entry to the middle of the list.
    void OnClickSelect();

    MC_CALLS(mc::Component, MC_CALL(CharacterViewItem, OnClickSelect))

private:
    mc::Routine Preview();
    void Unsubscribe();

    mc::Handle<mc::SnapScrollList> _snap;
    int _listenId = 0;
    bool _blank = false;
};

}  // namespace game
