#pragma once
// One entry of the gun list: the gun's picture, grown while it is the chosen (middle) entry.
// Scrolling the list makes the middle entry the chosen one; tapping an entry scrolls it there.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SnapScrollList.h"
#include "profile/GunData.h"

namespace game {

class GunItem final : public mc::Component {
public:
    static constexpr float kChosenScale = 1.5f;

    // Configuration.
    mc::Handle<mc::Image> previewImage;
    mc::Handle<mc::Button> selectButton;

    // Run time.
    std::function<void(const GunData&)> SelectItemAction;
    bool ischoosing = false;
    int index = 0;
    const GunData* _gundata = nullptr;
    mc::Vec3 DefaultScale{1, 1, 1};

    void Bind(mc::FieldIO& io) override;
    void OnDestroy() override;

    void Init(const GunData& gun);
    /// A blank entry: the preview fully transparent.
    void OffState();
    void ToggleBorder(bool choosing);
    void ToggleBorder(const GunData& gun);
    /// The snap list moved to page p: the entry at p + 1 (the middle one) becomes the chosen one.
    void OnPageChanged(int page);
    /// Brings this entry to the middle of the list.
    void OnClickSelect();

    MC_CALLS(mc::Component, MC_CALL(GunItem, OnClickSelect))

private:
    void Unsubscribe();
    mc::Handle<mc::SnapScrollList> _snap;
    int _listenId = 0;
};

}  // namespace game
