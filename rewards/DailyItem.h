#pragma once
// One day of the daily-reward board. The item of the day to claim bobs its gift and, on the claim,
// pays it and shows it as claimed.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"
#include "rewards/GiftData.h"

namespace game {

enum class StateReward { WillReward = 0, NotReward = 1 };

class DailyItem final : public mc::Component {
public:
    // Configuration.
    mc::Handle<mc::Image> GiftImage;
    mc::Handle<mc::Text> DayText;
    mc::Handle<mc::Text> GoldText;
    mc::Handle<mc::GameObject> Particle;
    /// How far the gift picture bobs, in its parent's units.
    float bobHeight = 0.15f;

    // Run time.
    mc::SpriteRef DoneGift;
    /// Coins or hearts this day gives.
    int Gold = 0;
    StateReward _stateReward = StateReward::NotReward;
    bool isCoin = false;

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Sets the item up for the board opened at day `day`.
    void Init(const GiftData& gift, int day);
    /// Position among its siblings + 1.
    int DayNumber() const;
    /// The reward step has run to its end.
    bool claimed() const { return _claimed; }

private:
    mc::Routine Reward();

    int _claimId = 0;
    bool _claimed = false;
};

}  // namespace game
