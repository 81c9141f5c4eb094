/*
 * Counts starts in a saved number and opens the rating panel once enough have passed. That number
 * carries the state between runs: a negative value stops counting and prompting, cancelling sets
 * it to 0, and a vote stores kVoted.
 */
#include "rewards/RatePanelController.h"

#include "engine/data/Fields.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace game {

void RatePanelController::Bind(mc::FieldIO& io) {
    io("ShowAfterTime", ShowAfterTime);
    io("ratePanel", ratePanel);
    io("starObjects", starObjects);
    io("otherPanels", otherPanels);
    io("starSprites", starSprites);
}

void RatePanelController::Start() {
    int n = SaveKeys::RATING_OPENED_COUNT.Get();
    if (n < 0) return;
    // Counted before the tests below, so a start where another panel blocks the prompt still
    // counts.
    SaveKeys::RATING_OPENED_COUNT.Set(n + 1);
    Prefs::Save();
    // n is the count before this start: with ShowAfterTime at 3, the fourth start is the first to
    // prompt.
    if (n <= 0 || n < ShowAfterTime) return;
    for (const auto& panel : otherPanels)
        if (mc::GameObject* p = panel.get(); p && p->activeInHierarchy()) return;
    if (auto* backdrop = GetComponent<mc::Image>()) backdrop->SetEnabled(true);
    if (mc::GameObject* panel = ratePanel.get()) panel->SetActive(true);
}

bool RatePanelController::isOpening() const {
    mc::GameObject* panel = ratePanel.get();
    return panel && panel->activeInHierarchy();
}

void RatePanelController::OnClickStar(int n) {
    _currentStarNum = n;
    for (size_t i = 0; i < starObjects.size(); ++i) {
        mc::Image* star = starObjects[i].get();
        if (!star) continue;
        // With n = 3, stars 0 to 2 get sprite 1 and the others sprite 0.
        size_t look = static_cast<int>(i) < n ? 1 : 0;
        if (look < starSprites.size()) star->SetSprite(starSprites[look].sprite, starSprites[look].name);
    }
}

void RatePanelController::OnClickVoteOK() {
    // Without a chosen star the panel just closes and the count stays, so a later start can prompt
    // again.
    if (_currentStarNum > 0) {
        SaveKeys::RATING_OPENED_COUNT.Set(kVoted);
        Prefs::Save();
    }
    gameObject().SetActive(false);
}

void RatePanelController::OnClickCancelVote() {
    gameObject().SetActive(false);
    SaveKeys::RATING_OPENED_COUNT.Set(0);
    Prefs::Save();
}

}  // namespace game
