/*
 * Drives the star fill and the coin count from one clock, which OnEnable zeroes and Update
 * advances in unscaled time. Show derives the whole picture from that clock, so a long frame loses
 * nothing. _shownCoins only spares rewriting an unchanged label.
 */
#include "game/level/WinBoard.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "game/level/GameController.h"

namespace game {

void WinBoard::Bind(mc::FieldIO& io) {
    io("stars", stars);
    io("coinsLabel", coinsLabel);
    io("revealTime", revealTime);
    io("starInterval", starInterval);
    io("starPop", starPop);
    io("countTime", countTime);
}

void WinBoard::OnEnable() {
    _clock = 0;
    // Counts are never negative, so -1 makes the first Show write the label.
    _shownCoins = -1;
    Show(0);
}

void WinBoard::Update() {
    _clock += mc::Time::unscaledDeltaTime();
    Show(_clock);
}

int WinBoard::StarsEarned() const {
    return std::clamp(GameController::getNumberStar(), 0, static_cast<int>(stars.size()));
}

int WinBoard::CoinsEarned() {
    return std::max(GameController::GetDollar() - GameController::_currentGoldChest, 0);
}

float WinBoard::StarScale(int index, float clock) const {
    if (index >= StarsEarned()) return 0;
    // With the default times, star 2 starts at 1.6 + 2 * 0.35 = 2.3 s and is full at 2.55 s.
    float t = clock - revealTime - starInterval * static_cast<float>(index);
    if (t <= 0) return 0;
    if (starPop <= 0 || t >= starPop) return 1;
    // Out-back: past 1 near the end, settling on 1.
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    // x runs from -1 to 0: at -1 the curve gives 1 - 2.70158 + 1.70158 = 0, at -0.4 about 1.1, at
    // 0 exactly 1.
    float x = t / starPop - 1;
    return 1 + c3 * x * x * x + c1 * x * x;
}

int WinBoard::CoinsShown(int earned, float clock) const {
    float t = clock - revealTime;
    if (t <= 0) return 0;
    if (countTime <= 0 || t >= countTime) return earned;
    return static_cast<int>(static_cast<float>(earned) * (t / countTime));
}

void WinBoard::Show(float clock) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (mc::GameObject* star = stars[i].get()) {
            float s = StarScale(static_cast<int>(i), clock);
            star->transform().SetLocalScale({s, s, 1});
        }
    int coins = CoinsShown(CoinsEarned(), clock);
    if (coins == _shownCoins) return;
    _shownCoins = coins;
    if (mc::Text* label = coinsLabel.get()) label->SetText("+" + std::to_string(coins));
}

}  // namespace game
