/*
 * Runs a box that ends in one of two ways: broken by taps for a coin, or paid out after a video.
 * Taps go through OnMouseDown to Pulse or Break. The video path goes from ShowRewardedAd through
 * two callbacks to Roll and DoReward, which shows the label and starts WindDown. Update moves the
 * label that WindDown waits for, so the two depend on each other. Both endings deactivate the
 * object instead of destroying it, and OnEnable makes it ready for its next use.
 */
#include "game/level/ItemVR.h"

#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/TextMesh.h"
#include "game/level/AutoDisable.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "rewards/RewardedVideo.h"

namespace game {

void ItemVR::Bind(mc::FieldIO& io) {
    io("_listItem", _listItem);
    io("TextShow", TextShow);
    io("Hand", Hand);
    io("Light", Light);
    io("_Table", _Table);
    io("particleExplosion", particleExplosion);
}

void ItemVR::Awake() {
    // The resting height and scale are read once here, before anything moves the hand or pulses
    // the box; later code works from these values, so offsets never add up.
    if (mc::GameObject* hand = Hand.get()) HandY = hand->transform().localPosition().y;
    _baseScale = transform().localScale();
}

void ItemVR::Start() {
    _playerTran = host().FindWithTag("Player");
    GameController* gc = GameController::instance.get();
    mc::SpriteRenderer* table = _Table.get();
    if (gc && table && gc->GetSpriteTable().sprite) table->SetSprite(gc->GetSpriteTable().sprite);
}

void ItemVR::OnEnable() {
    // Undoes what the previous use left behind: the paid state, the raised hand, the faded light,
    // the shown label, a pulse cut short and the tap count.
    isRewarded = false;
    _frozenDone = false;
    if (mc::GameObject* hand = Hand.get()) {
        mc::Vec3 p = hand->transform().localPosition();
        hand->transform().SetLocalPosition({p.x, HandY, 0});
        hand->SetActive(false);
    }
    if (mc::SpriteRenderer* light = Light.get()) light->SetColor(mc::Color::White());
    if (mc::GameObject* label = TextShow.get()) label->SetActive(false);
    transform().SetLocalScale(_baseScale);
    counter = 0;
}

float ItemVR::PlayerDistance() const {
    mc::GameObject* player = _playerTran.get();
    // An infinite distance fails every reach test, so without a player the hand stays hidden and
    // taps do nothing.
    if (!player) return INFINITY;
    return std::fabs(player->transform().position().x - transform().position().x);
}

void ItemVR::Update() {
    // This comes before the isPlaying check, so the label keeps rising when play has stopped. From
    // 0 to kLabelTop at 0.5 units a second takes 2 seconds of game time.
    if (mc::GameObject* label = TextShow.get(); label && label->activeSelf()) {
        mc::Transform& t = label->transform();
        mc::Vec3 p = t.localPosition();
        p.y += kLabelRise * mc::Time::deltaTime();
        t.SetLocalPosition(p);
        if (p.y >= kLabelTop) label->SetActive(false);
    }
    GameController* gc = GameController::instance.get();
    if (!gc || !gc->isPlaying) return;
    mc::GameObject* hand = Hand.get();
    if (isRewarded) {
        // The hand and the light are put away in one pass after the reward; later frames have
        // nothing left to do.
        if (_frozenDone) return;
        _frozenDone = true;
        if (hand) {
            mc::Vec3 p = hand->transform().localPosition();
            hand->transform().SetLocalPosition({p.x, HandY, p.z});
            hand->SetActive(false);
        }
        if (mc::SpriteRenderer* light = Light.get()) {
            mc::Color c = light->color();
            light->SetColor({c.r, c.g, c.b, 0});
        }
        return;
    }
    // A triangle wave from 0 to 0.4 and back every 0.8 s. At time 1.0 the remainder is 0.2, so w =
    // 0.4 - |0.2 - 0.4| = 0.2: the light gets alpha 0.5 and the hand sits 0.2 above HandY.
    float w = 0.4f - std::fabs(std::fmod(mc::Time::time(), 0.8f) - 0.4f);
    if (mc::SpriteRenderer* light = Light.get()) {
        mc::Color c = light->color();
        light->SetColor({c.r, c.g, c.b, w * 2.5f});
    }
    if (!hand) return;
    hand->SetActive(PlayerDistance() <= kReach);
    if (hand->activeSelf()) {
        mc::Vec3 p = hand->transform().localPosition();
        hand->transform().SetLocalPosition({p.x, HandY + w, p.z});
    }
}

void ItemVR::OnMouseDown() {
    if (isRewarded || PlayerDistance() > kReach) return;
    // The first two taps find counter at 0 and 1 and pulse; the third finds 2 and breaks the box.
    if (counter > 1) {
        Break();
        return;
    }
    StartRoutine("Pulse", Pulse());
    ++counter;
}

mc::Routine ItemVR::Pulse() {
    // Scaled from _baseScale and not from the current scale, so quick taps cannot make the box
    // grow step by step.
    transform().SetLocalScale({_baseScale.x * 1.1f, _baseScale.y * 1.1f, _baseScale.z});
    co_await mc::Wait(0.1f);
    transform().SetLocalScale(_baseScale);
}

void ItemVR::Break() {
    GameController* gc = GameController::instance.get();
    mc::Vec3 at = transform().position();
    if (!particleExplosion.empty() && gc)
        if (ObjectPooler* pool = gc->effectPooler.get())
            if (mc::GameObject* effect = pool->GetObject(particleExplosion)) {
                if (auto* life = effect->GetComponent<AutoDisable>()) life->autoDisableTime = 2;
                effect->transform().SetPosition(at);
                effect->SetActive(true);
            }
    // One coin, dropped at once (a single coin waits for nothing), so it outlives the box.
    if (gc) StartRoutine(gc->CollectDollar(10, at));
    gameObject().SetActive(false);
}

void ItemVR::ShowRewardedAd() {
    if (isRewarded) return;
    // The answer may come after the box is destroyed, so the callbacks hold a handle and look it
    // up again instead of keeping `this`.
    mc::Handle<ItemVR> self(this);
    RewardedVideo::Request(VideoPlace::VideoBox, {[self] {
                                                      if (ItemVR* box = self.get())
                                                          box->HandleRewardBasedVideoRewarded();
                                                  },
                                                  [self] {
                                                      if (ItemVR* box = self.get())
                                                          box->HandleInterstitialClosed();
                                                  }});
}

void ItemVR::HandleInterstitialClosed() {
    // Closing the video pays only if the reward callback came first. The flag is cleared before
    // paying, so a second close gives nothing.
    if (!isvideoReward) return;
    isRewarded = true;
    isvideoReward = false;
    DoReward(Roll(_listItem, mc::Random::Global()));
}

ItemVRType ItemVR::Roll(const std::vector<ListItem>& table, mc::Random& random) {
    // The same draw as picking from a bag holding each row `percent` times, without the bag.
    int total = 0;
    for (const ListItem& row : table) total += row.percent;
    if (total <= 0) return ItemVRType::error;
    // With weights 50, 30 and 20 the total is 100. A pick of 65 is not below 50, so 50 is taken
    // off; the remaining 15 is below 30 and the second row wins.
    int pick = random.Range(0, total);
    for (const ListItem& row : table) {
        if (pick < row.percent) return row._item;
        pick -= row.percent;
    }
    return ItemVRType::error;
}

const char* ItemVR::LabelText(ItemVRType type) {
    switch (type) {
        case ItemVRType::add300:
            return "+300";
        case ItemVRType::add500:
            return "+500";
        case ItemVRType::add1000:
            return "+1000";
        case ItemVRType::add1HP:
            return "+1 HP";
        case ItemVRType::add2HP:
            return "+2 HP";
        case ItemVRType::addC:
            return "+Bullet C";
        case ItemVRType::addL:
            return "+Bullet L";
        case ItemVRType::addD:
            return "+Bullet D";
        case ItemVRType::addM:
            return "+Bullet M";
        case ItemVRType::addS:
            return "+Bullet S";
        case ItemVRType::error:
            break;
    }
    return "there are no video !!";
}

void ItemVR::DoReward(ItemVRType type) {
    isRewarded = true;
    ShowLabel(type);
    GameController* gc = GameController::instance.get();
    auto coins = [gc](int n) {
        // The coins are added even without a GameController; just the refresh of the display needs
        // one.
        GameController::AddDollar(n);
        if (gc) {
            gc->UpdateDollarStatus();
            gc->SetCointTextTimeScale();
        }
    };
    auto gun = [gc](int number) {
        if (gc) gc->PlayerChangeGun(number);
        // Marks the gun as lent by a video; a gun crate sets this back to 0 in Item::PickUp.
        SaveKeys::max.Set(1);
    };
    switch (type) {
        case ItemVRType::add300:
            coins(300);
            break;
        case ItemVRType::add500:
            coins(500);
            break;
        case ItemVRType::add1000:
            coins(1000);
            break;
        case ItemVRType::add1HP:
            if (gc) gc->BonusHealth(1);
            break;
        case ItemVRType::add2HP:
            if (gc) gc->BonusHealth(2);
            break;
        case ItemVRType::addC:
            gun(6);
            break;
        case ItemVRType::addL:
            gun(5);
            break;
        case ItemVRType::addD:
            gun(2);
            break;
        case ItemVRType::addM:
            gun(0);
            break;
        case ItemVRType::addS:
            gun(1);
            break;
        case ItemVRType::error:
            break;
    }
    Prefs::Save();
    // The box may have been switched off while the video ran. The reward is still paid then, and
    // there is nothing left to wind down.
    if (gameObject().activeInHierarchy()) StartRoutine(WindDown());
}

void ItemVR::ShowLabel(ItemVRType type) {
    mc::GameObject* label = TextShow.get();
    auto* text = label ? label->GetComponentInChildren<mc::TextMesh>(true) : nullptr;
    if (!text) {
        mc::Log::Error("Cant null");
        return;
    }
    if (auto* picture = label->GetComponentInChildren<mc::SpriteRenderer>(true)) {
        if (type == ItemVRType::error) {
            mc::Color c = picture->color();
            picture->SetColor({c.r, c.g, c.b, 0});
        } else {
            mc::Color c = picture->color();
            // An earlier error label may have left the picture transparent, so its alpha is put
            // back.
            picture->SetColor({c.r, c.g, c.b, 1});
            for (const ListItem& row : _listItem)
                if (row._item == type) {
                    picture->SetSprite(row._image);
                    break;
                }
        }
    }
    text->SetText(LabelText(type));
    // Without this a reused label would start at the top, where Update hides it at once.
    label->transform().SetLocalPosition({0, 0, 0});
    label->SetActive(true);
}

mc::Routine ItemVR::WindDown() {
    mc::Handle<mc::GameObject> label = TextShow;
    // A missing label, or one that ShowLabel could not show, ends the wait, so the box still goes
    // away.
    co_await mc::WaitUntil([label] {
        mc::GameObject* o = label.get();
        return !o || !o->activeSelf();
    });
    gameObject().SetActive(false);
}

}  // namespace game
