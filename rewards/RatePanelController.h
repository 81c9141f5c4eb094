#pragma once
// The rating prompt: shown from the fifth start of its scene on (by default) until the player
// votes; cancelling starts the count again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSprites.h"

namespace game {

class RatePanelController final : public mc::Component {
public:
    /// "RATING_OPENED_COUNT" after a vote: never ask again.
    static constexpr int kVoted = -99;

    // Configuration.
    /// Starts of the scene before the prompt shows.
    int ShowAfterTime = 4;
    mc::Handle<mc::GameObject> ratePanel;
    /// The star images, in order.
    std::vector<mc::Handle<mc::Image>> starObjects;
    /// Panels the prompt must not cover.
    std::vector<mc::Handle<mc::GameObject>> otherPanels;
    /// 0: the empty star, 1: the full star.
    std::vector<mc::SpriteRef> starSprites;

    // Run time.
    int _currentStarNum = 0;

    void Bind(mc::FieldIO& io) override;
    void Start() override;

    bool isOpening() const;
    void OnClickStar(int n);
    void OnClickVoteOK();
    void OnClickCancelVote();

    MC_CALLS(mc::Component, MC_CALL_ARG(RatePanelController, OnClickStar, int),
             MC_CALL(RatePanelController, OnClickVoteOK), MC_CALL(RatePanelController, OnClickCancelVote))
};

}  // namespace game
