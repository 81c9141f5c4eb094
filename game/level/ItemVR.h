#pragma once
// A video-reward box standing in the level: a glowing sign with a hand that bobs above it while the
// player is near. Taps within reach pulse it twice and the third breaks it for one flying coin. A
// watched video (through the rewarded video service) rolls a weighted reward instead, shows it on
// a rising label and takes the box away.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/ListItem.h"

namespace game {

class ItemVR final : public mc::Component {
public:
    /// Horizontal reach of the player's taps and of the hand's invitation.
    static constexpr float kReach = 3;
    static constexpr float kLabelRise = 0.5f;  // units a second
    static constexpr float kLabelTop = 1;

    // Configuration.
    std::vector<ListItem> _listItem;
    /// Holds the reward label's text and picture.
    mc::Handle<mc::GameObject> TextShow;
    mc::Handle<mc::GameObject> Hand;
    mc::Handle<mc::SpriteRenderer> Light;
    mc::Handle<mc::SpriteRenderer> _Table;
    /// Effect-pool template of the break.
    std::string particleExplosion = "UnitExplosion";

    // Run time.
    int counter = 0;
    bool isRewarded = false;
    bool isvideoReward = false;
    mc::Handle<mc::GameObject> _playerTran;
    float HandY = 0;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    /// The player's tap.
    void OnMouseDown() override;

    /// Asks the video service for a video for this box; without a provider nothing happens (the
    /// taps stay the box's own answer).
    void ShowRewardedAd();
    // The completion contract a video provider drives.
    void HandleRewardBasedVideoRewarded() { isvideoReward = true; }
    void HandleInterstitialClosed();
    void DoReward(ItemVRType type);

    /// A reward drawn from the table: each row's chance is its weight over the total; `error` when
    /// the table weighs nothing.
    static ItemVRType Roll(const std::vector<ListItem>& table, mc::Random& random);
    static const char* LabelText(ItemVRType type);

    MC_CALLS(mc::Component, MC_CALL(ItemVR, ShowRewardedAd))

private:
    float PlayerDistance() const;
    void Break();
    void ShowLabel(ItemVRType type);
    mc::Routine Pulse();
    mc::Routine WindDown();

    mc::Vec3 _baseScale{1, 1, 1};
    bool _frozenDone = false;
};

}  // namespace game
