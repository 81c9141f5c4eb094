#pragma once
// What the win board tells once it has come in: the gold-chest stars of the level fill one by one
// and the coins earned in the level count up. The board is shown at once by the win; its "Show"
// clip holds it clear for the first `revealTime` seconds so the last enemy's death is seen, and this
// waits as long before it fills anything. Counts in real time, as the board's clip does.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class WinBoard final : public mc::Component {
public:
    // Configuration.
    /// Star images, left to right, over their empty outlines.
    std::vector<mc::Handle<mc::GameObject>> stars;
    mc::Handle<mc::Text> coinsLabel;
    float revealTime = 1.6f;     // seconds until the board is in
    float starInterval = 0.35f;  // between two stars
    float starPop = 0.25f;       // a star's grow, overshooting a little
    float countTime = 1.0f;      // the coin count's run

    // Run time.
    float _clock = 0;
    int _shownCoins = -1;

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override;
    void Update() override;

    /// Stars to fill: the level's "CurrentStar", within the row.
    int StarsEarned() const;
    /// Coins earned in the level so far (the last enemy's coins still fly in behind the board).
    static int CoinsEarned();
    /// The scale of star `index` at `clock` seconds after the board was shown.
    float StarScale(int index, float clock) const;
    /// The number the coin label shows at `clock` for `earned` coins.
    int CoinsShown(int earned, float clock) const;

private:
    void Show(float clock);
};

}  // namespace game
