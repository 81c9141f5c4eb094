/*
 * Runs one day's cell of the reward board from set-up to payout. Init marks the cell whose
 * position matches the opened day and fixes its amount; Start then subscribes that cell to the
 * controller's claim event and starts the bobbing. The event starts the Reward routine, which pays
 * first and animates afterwards. Start acts on the state Init leaves, so Init has to run before it
 * for the cell to answer a claim.
 */
#include "rewards/DailyItem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/tween/Tween.h"
#include "game/level/GameController.h"
#include "profile/Context.h"
#include "profile/Texts.h"
#include "rewards/DailyRewardController.h"

namespace game {

void DailyItem::Bind(mc::FieldIO& io) {
    io("GiftImage", GiftImage);
    io("DayText", DayText);
    io("GoldText", GoldText);
    io("Particle", Particle);
    io("bobHeight", bobHeight);
}

void DailyItem::OnEnable() {
    Context::isShowingPopUp = true;
}

void DailyItem::OnDisable() {
    Context::isShowingPopUp = false;
}

void DailyItem::OnDestroy() {
    // The event is static and can outlive this item, so the listener is taken out here. Ids start
    // at 1, which leaves 0 free to mean "not subscribed".
    if (_claimId) DailyRewardController::OnClickClaim.Remove(_claimId);
    _claimId = 0;
}

// Read from the hierarchy, not stored: reordering the panel's children changes which day a cell
// stands for.
int DailyItem::DayNumber() const {
    return transform().GetSiblingIndex() + 1;
}

void DailyItem::Init(const GiftData& gift, int day) {
    if (DayNumber() != day) {
        _stateReward = StateReward::NotReward;
        return;
    }
    _stateReward = StateReward::WillReward;
    DoneGift = gift.DoneImage;
    if (gift._type == GiftDailyType::Coin) {
        // Rolled once and kept, so the payout and the label show the same amount. The upper bound
        // is excluded: 100 and 200 give 100 to 199.
        Gold = mc::Random::Global().Range(gift.MinCoin, gift.MaxCoin);
        isCoin = true;
    } else {
        Gold = gift.MaxCoin;
        isCoin = false;
    }
}

void DailyItem::Start() {
    if (mc::Text* day = DayText.get())
        day->SetText(Texts::Format("reward.day", {std::to_string(DayNumber())}));
    if (_stateReward == StateReward::WillReward) {
        // The listener keeps a handle instead of a bare pointer, so it can test whether the item
        // still exists when the event fires.
        mc::Handle<DailyItem> self(this);
        _claimId = DailyRewardController::OnClickClaim.Add([self] {
            DailyItem* item = self.get();
            if (item && item->gameObject().activeInHierarchy() && !item->_claimed)
                item->StartRoutine(item->Reward());
        });
        if (mc::Image* gift = GiftImage.get()) {
            mc::Transform& t = gift->transform();
            mc::Tween::LocalMoveY(t, t.localPosition().y + bobHeight, 0.3f)
                .SetEase(mc::Ease::InOutBounce)
                .SetLoops(-1, mc::LoopType::Yoyo);
        }
    }
    if (mc::GameObject* particle = Particle.get()) particle->SetActive(false);
    if (mc::Text* gold = GoldText.get()) gold->gameObject().SetActive(false);
}

mc::Routine DailyItem::Reward() {
    // Set before the first wait, so a second claim event cannot start another payout while this
    // one is suspended.
    _claimed = true;
    co_await mc::NextFrame();
    // Paid before any picture is touched, so a missing image or label does not hold back the
    // reward.
    if (isCoin)
        GameController::AddDollar(Gold);
    else
        GameController::AddHearts(Gold);
    mc::Image* gift = GiftImage.get();
    mc::Vec3 scale{1, 1, 1};
    if (gift) {
        mc::Tween::KillTweensOf(gift->transform());
        scale = gift->transform().localScale();
        mc::Tween::Scale(gift->transform(), scale * 0.3f, 0.1f);
    }
    co_await mc::Wait(0.1f);
    // Handles are read again after each wait, since the object may have gone while the routine was
    // suspended.
    if ((gift = GiftImage.get())) {
        mc::Tween::Scale(gift->transform(), scale * 2.0f, 0.3f);
        mc::Tween::Fade(*gift, 0, 0.3f);
    }
    // Shorter than the 0.3 s tweens on purpose of overlap: the label starts at 0.2 s, and the 0.1
    // s wait further down completes the 0.3 s.
    co_await mc::Wait(0.2f);
    if (mc::Text* gold = GoldText.get()) {
        mc::Transform& t = gold->transform();
        float y = t.localPosition().y;
        mc::Vec3 p = t.localPosition();
        t.SetLocalPosition({p.x, y - 1, p.z});
        mc::Tween::LocalMoveY(t, y, 0.2f);
        gold->gameObject().SetActive(true);
        gold->SetText("+ " + std::to_string(Gold));
    }
    if (mc::GameObject* particle = Particle.get()) particle->SetActive(true);
    co_await mc::Wait(0.1f);
    if ((gift = GiftImage.get())) {
        // Scale and fade are tweens on two different targets, so both are killed; one still
        // running would overwrite the scale and colour restored below.
        mc::Tween::KillTweensOf(gift->transform());
        mc::Tween::KillTweensOf(static_cast<const mc::Colored&>(*gift));
        gift->transform().SetLocalScale(scale);
        gift->SetColor(mc::Color::White());
        gift->SetSprite(DoneGift.sprite, DoneGift.name);
    }
    if (mc::Text* day = DayText.get()) day->SetText(Texts::Get("reward.claimed"));
    mc::Log::Info("Rewarded day : ", DayNumber());
}

}  // namespace game
