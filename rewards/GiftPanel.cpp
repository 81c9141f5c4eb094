/*
 * Offers a timed coin gift at start and pays it on a tap. CheckGift compares the saved time with
 * now, restarts the timer and shows the button; GiftReceive then makes one or two CoinReward
 * calls, each starting a Reward routine that pays and launches the flying label. The _offered flag
 * joins the two halves: CheckGift sets it and GiftReceive uses it up, so a payout needs a new
 * offer.
 */
#include "rewards/GiftPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "frontend/AudioManager.h"
#include "game/level/GameController.h"
#include "profile/ProfileDates.h"
#include "profile/SaveKeys.h"

namespace game {

void GiftPanel::Bind(mc::FieldIO& io) {
    io("GiftBtn", GiftBtn);
    io("TextShow", TextShow);
    io("_menu", _menu);
    io("MoneyText", MoneyText);
    io("BoomSound", BoomSound);
    io("_party", _party);
    io("labelRise", labelRise);
}

void GiftPanel::Start() {
    CheckGift(LocalClock::Now());
}

bool GiftPanel::CheckGift(const DateTime& now) {
    _offered = false;
    // Button and label are hidden before any test, so the early returns below leave nothing on
    // offer.
    if (mc::GameObject* button = GiftBtn.get()) {
        button->SetActive(false);
        // The claim animation shrinks the button to 0, so a new offer would be invisible without
        // this reset.
        button->transform().SetLocalScale(1);
    }
    if (mc::Text* label = TextShow.get()) label->gameObject().SetActive(false);
    std::optional<DateTime> last = ProfileDates::ReadTimeToGift();
    if (!last) {
        // Absent, or a stored time that cannot be read: the wait starts now. Leaving a damaged
        // value in place would never offer a gift again.
        ProfileDates::WriteTimeToGift(now);
        return false;
    }
    // A clock set back before the last offer gives a negative wait: no gift until it passes again.
    if (ProfileDates::MinutesBetween(*last, now) < kMinutesBetweenGifts) return false;
    if (mc::GameObject* button = GiftBtn.get()) button->SetActive(true);
    // The wait restarts when the gift is offered, not when it is taken: an offer left untapped
    // still costs the next five minutes.
    ProfileDates::WriteTimeToGift(now);
    _offered = true;
    return true;
}

void GiftPanel::GiftReceive() {
    // One offer pays once: a second tap while the button shrinks away is not another gift.
    if (!_offered || !gameObject().activeInHierarchy()) return;
    _offered = false;
    mc::Random& random = mc::Random::Global();
    // The upper bound is excluded, so the roll is 0 or 1: 0 pays two amounts, 1 pays one.
    int times = random.Range(0, 2) == 0 ? 2 : 1;
    for (int i = 0; i < times; ++i) CoinReward();
}

void GiftPanel::CoinReward() {
    mc::Random& random = mc::Random::Global();
    // The same excluded bound keeps the index between 0 and 4 for the five amounts.
    RewardCoin = kGiftCoins[static_cast<size_t>(random.Range(0, static_cast<int>(kGiftCoins.size())))];
    StartRoutine(Reward());
}

mc::Routine GiftPanel::Reward() {
    if (mc::GameObject* party = _party.get()) {
        party->SetActive(true);
        if (auto* particles = party->GetComponent<mc::ParticleSystem>()) particles->Play();
    }
    mc::Log::Info("you received : ", RewardCoin);
    // Paid before the first wait of this routine and before the labels are refreshed, so they show
    // the new balance.
    GameController::AddDollar(RewardCoin);
    if (MainMenuScript* menu = _menu.get())
        menu->RefreshMoney();
    else if (mc::Text* money = MoneyText.get())
        money->SetNumber(static_cast<int64_t>(GameController::GetDollar()));
    StartRoutine(FlyingLabel());
    co_await mc::NextFrame();
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(BoomSound);
}

mc::Routine GiftPanel::FlyingLabel() {
    mc::Text* label = TextShow.get();
    if (!label) co_return;
    mc::Transform& t = label->transform();
    mc::Vec3 home = t.localPosition();
    label->gameObject().SetActive(true);
    label->SetText("+ " + std::to_string(RewardCoin));
    if (mc::GameObject* button = GiftBtn.get()) {
        // The callbacks hold handles, because the tweens end long after this line and the object
        // may be gone by then.
        mc::Handle<mc::GameObject> b(button);
        mc::Tween::Scale(button->transform(), 0, 0.5f).OnComplete([b] {
            if (mc::GameObject* o = b.get()) o->SetActive(false);
        });
    }
    mc::Handle<mc::GameObject> l(&label->gameObject());
    mc::Tween::LocalMoveY(t, home.y + labelRise, 2).OnComplete([l] {
        if (mc::GameObject* o = l.get()) o->SetActive(false);
    });
    // Lasts as long as the rise; the label then returns to its starting height, or the next flight
    // would begin higher up.
    co_await mc::Wait(2);
    if ((label = TextShow.get())) label->transform().SetLocalPosition(home);
}

}  // namespace game
