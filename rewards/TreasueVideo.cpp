/*
 * Takes the chest from a click to its opened state. The click asks RewardedVideo for a video; the
 * reward callback only raises isRecievedReward, and the close callback reads it to choose between
 * the cancelled message and the Opening routine. The reward therefore has to come before the
 * close. The invitation tweens started in Awake run until a rewarded close ends them.
 */
#include "rewards/TreasueVideo.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "frontend/AudioManager.h"
#include "game/level/GameController.h"
#include "profile/Context.h"
#include "profile/Texts.h"
#include "rewards/RewardedVideo.h"

namespace game {

void TreasueVideo::Bind(mc::FieldIO& io) {
    io("Unlocker", Unlocker);
    io("BonusText", BonusText);
    io("_bonusCoin", _bonusCoin);
    io("LightImg", LightImg);
    io("BlackImage", BlackImage);
    io("_audio", _audio);
    io("bonusRise", bonusRise);
}

void TreasueVideo::Awake() {
    _image = GetComponent<mc::Image>();
    _myBtn = GetComponent<mc::Button>();
    if (mc::Button* button = _myBtn.get()) {
        mc::Handle<TreasueVideo> self(this);
        button->onClick.AddListener([self] {
            if (TreasueVideo* chest = self.get()) chest->ShowRewardedAd();
        });
    }
    if (GameController::getNumberStar() < 1) return;
    mc::Transform& t = transform();
    // The resting rotation is kept before the shake starts, because the close handler and Opening
    // both turn the chest back to it.
    _DefaultVector = t.localRotation();
    _wobble = mc::Tween::ShakeRotation(t, 1, 10, 10, 90, false).SetLoops(-1, mc::LoopType::Yoyo);
    _bounce = mc::Tween::LocalMoveY(t, t.localPosition().y + 13, 1)
                  .SetEase(mc::Ease::InBounce)
                  .SetLoops(-1, mc::LoopType::Yoyo);
}

void TreasueVideo::ShowRewardedAd() {
    if (GameController::getNumberStar() == 0) {
        Context::Confirm().AddMessageYes(Texts::Get(kNothingToOpen), {}, {}, Texts::Get("box.ok"));
        return;
    }
    if (isShowing) return;
    mc::Handle<TreasueVideo> self(this);
    VideoCallbacks callbacks{[self] {
                                 if (TreasueVideo* chest = self.get())
                                     chest->HandleRewardBasedVideoRewarded();
                             },
                             [self] {
                                 if (TreasueVideo* chest = self.get()) chest->HandleInterstitialClosed();
                             }};
    // Set first: a provider may finish the video before Request returns.
    isShowing = true;
    if (RewardedVideo::Request(VideoPlace::TreasureChest, std::move(callbacks))) return;
    // A refused request calls neither callback, so the flag has to be cleared here, or later
    // clicks would be ignored.
    isShowing = false;
    Context::Confirm().AddMessageYes(RewardedVideo::NotAvailableText(VideoPlace::TreasureChest), {}, {},
                                     Texts::Get("box.ok"));
}

void TreasueVideo::HandleInterstitialClosed() {
    isShowing = false;
    if (!isRecievedReward) {
        Context::Confirm().AddMessageYes(Texts::Get(RewardedVideo::kCancelled), {}, {}, Texts::Get("box.ok"));
        return;
    }
    // Used up here, so the next video must earn its own reward.
    isRecievedReward = false;
    // The chest opens once; the board is gone after it.
    if (opening() || !gameObject().activeInHierarchy()) return;
    // Both tweens loop without end, and the wobble turns the same transform that Opening shakes,
    // so they are ended before the rotation is reset.
    _wobble.Kill();
    _bounce.Kill();
    transform().SetLocalRotation(_DefaultVector);
    _opening = StartRoutine(Opening());
}

// Takes about 3.5 seconds: 1 for the shake, 1.5 after the picture changes and the flash starts to
// fade, and 1 for the label to rise. The image handle is read again after the waits, since its
// object may be gone by then.
mc::Routine TreasueVideo::Opening() {
    mc::Transform& t = transform();
    mc::Tween::ShakeRotation(t, 1, 10, 60, 180);
    co_await mc::Wait(1);
    t.SetLocalRotation(_DefaultVector);
    if (mc::Image* image = _image.get()) image->SetSprite(Unlocker.sprite, Unlocker.name);
    if (mc::Image* flash = BlackImage.get()) {
        flash->gameObject().SetActive(true);
        flash->SetColor(mc::Color::White());
        mc::Tween::Fade(*flash, 0, 0.8f);
    }
    co_await mc::Wait(1.5f);
    mc::Text* bonus = BonusText.get();
    if (!_bonusCoin.empty()) {
        int stars = GameController::getNumberStar();
        // The stars are limited to the ranges present before 1 is taken off. With three ranges, 2
        // stars give index 1, 5 stars give index 2 and 0 stars give index 0.
        size_t index = static_cast<size_t>(std::clamp(stars, 1, static_cast<int>(_bonusCoin.size())) - 1);
        shownBonus = _bonusCoin[index].Number();
        if (bonus) bonus->SetText("+" + std::to_string(shownBonus));
    }
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(_audio);
    if (bonus) {
        bonus->gameObject().SetActive(true);
        mc::Tween::LocalMoveY(bonus->transform(), bonusRise, 1).SetRelative();
    }
    if (mc::Image* image = _image.get()) mc::Tween::Fade(*image, 0, 0.2f);
    if (mc::GameObject* light = LightImg.get()) light->SetActive(false);
    co_await mc::Wait(1);
    gameObject().SetActive(false);
    mc::Log::Info("received");
}

}  // namespace game
