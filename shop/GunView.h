#pragma once
// The shop's gun page: a snap-scrolling list of every gun and the details of the one in the
// middle (ammunition, bullet lifetime and special text of its current level, the level markers,
// the next upgrade's price) with the upgrade button, or the top-level sign once fully upgraded.
#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSprites.h"
#include "profile/GunDatabase.h"

namespace game {

class GunItem;

class GunView final : public mc::Component {
public:
    static constexpr const char* kNotEnoughMoney = "shop.not_enough_money";

    // Configuration.
    mc::Handle<mc::RectTransform> content;
    /// One list entry (carries a GunItem).
    mc::Handle<mc::GameObject> itemTemplate;
    mc::Handle<mc::Text> nameText;
    mc::Handle<mc::Text> capText;
    mc::Handle<mc::Text> rangeText;
    mc::Handle<mc::Text> specialText;
    mc::Handle<mc::Text> priceText;
    mc::Handle<mc::Image> largeIcon;
    /// One marker per upgrade; a gun has one level more than markers.
    std::vector<mc::Handle<mc::Image>> levels;
    mc::SpriteRef onSprite;
    mc::SpriteRef offSprite;
    mc::Handle<mc::GameObject> buyObject;
    mc::Handle<mc::GameObject> maxObject;
    /// Played on an upgrade (its "Burst" state).
    mc::Handle<mc::Animator> buyParticle;
    /// The coin tab, opened from the not-enough-money message; may be none.
    mc::Handle<mc::Toggle> coinTab;

    // Run time.
    /// Set by the shop view: refreshes the shop's coin and heart labels.
    std::function<void()> refreshMoneyAction;
    const GunDatabase* _gunDatabase = nullptr;
    const GunData* _currentGunData = nullptr;
    std::vector<mc::Handle<GunItem>> listItem;

    void Bind(mc::FieldIO& io) override;

    void Init(const GunDatabase* database);
    /// Shows `gun`'s current level and marks its entry as chosen.
    void SelectItem(const GunData& gun);
    /// Pays the next level of the gun on show; the level and the payment are saved together before
    /// the page shows the new level. Refused (with the way to the coin tab) when coins are short.
    void OnClickUpgradeButton();

    MC_CALLS(mc::Component, MC_CALL(GunView, OnClickUpgradeButton))
};

}  // namespace game
