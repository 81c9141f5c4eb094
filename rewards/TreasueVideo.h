#pragma once
// The treasure chest of the win board: with at least one star earned it wobbles and bounces to
// invite a video; a watched video opens it (a shake, the opened picture, a flash, a bonus label).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/AssetRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "profile/RandomNumber.h"

namespace game {

class TreasueVideo final : public mc::Component {
public:
    static constexpr const char* kNothingToOpen = "reward.nothing_to_open";

    // Configuration.
    /// Picture of the opened chest.
    mc::SpriteRef Unlocker;
    mc::Handle<mc::Text> BonusText;
    /// Bonus ranges by stars - 1.
    std::vector<RandomNumber> _bonusCoin;
    mc::Handle<mc::GameObject> LightImg;
    mc::Handle<mc::Image> BlackImage;
    mc::AssetRef<mc::AudioClip> _audio;
    /// How far the bonus label rises, in its parent's units.
    float bonusRise = 3;

    // Run time.
    bool isRecievedReward = false;
    /// A video is on screen; new requests are ignored.
    bool isShowing = false;
    /// The bonus drawn by the last opening; shown only, never paid (the board has no such grant).
    int shownBonus = 0;

    void Bind(mc::FieldIO& io) override;
    /// Binds the button and, with a star earned, starts the invitation (the board is first shown
    /// at the win, so the stars are known here).
    void Awake() override;

    /// The chest's button.
    void ShowRewardedAd();

    // The completion contract a video provider drives.
    void HandleRewardBasedVideoRewarded() { isRecievedReward = true; }
    void HandleInterstitialClosed();

    bool wobbling() const { return _wobble.IsActive(); }
    bool opening() const { return _opening.running(); }

    MC_CALLS(mc::Component, MC_CALL(TreasueVideo, ShowRewardedAd))

private:
    mc::Routine Opening();

    mc::Handle<mc::Button> _myBtn;
    mc::Handle<mc::Image> _image;
    mc::Tween _wobble;
    mc::Tween _bounce;
    float _DefaultVector = 0;
    mc::RoutineHandle _opening;
};

}  // namespace game
