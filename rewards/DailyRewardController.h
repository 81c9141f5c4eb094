#pragma once
// The five-day reward calendar of the main menu. The first menu start of a calendar day opens the
// board at the day the calendar has reached (consecutive days advance it, a missed day starts it
// again at 1) and marks the day as rewarded at once; the claim button pays the day's gift and then
// closes the board. A clock set back before the last opening opens nothing until it passes that
// moment again.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/DateTime.h"
#include "rewards/GiftData.h"

namespace game {

/// Callbacks without arguments; the day item of the day adds its reward step here.
class DailyClaimEvent {
public:
    using Listener = std::function<void()>;
    /// Returns an id for Remove.
    int Add(Listener listener);
    void Remove(int id);
    void Invoke() const;
    void Clear() { _listeners.clear(); }
    size_t size() const { return _listeners.size(); }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

class DailyRewardController final : public mc::Component {
public:
    static constexpr int kDays = 5;

    using ClaimEvent = DailyClaimEvent;
    static inline ClaimEvent OnClickClaim;

    // Configuration.
    /// One gift per day, index day - 1.
    std::vector<GiftData> _dataGift;
    /// Parent of the day items, in day order.
    mc::Handle<mc::GameObject> PanelGift;
    mc::Handle<mc::GameObject> Board;
    /// The coin label that counts up to the balance.
    mc::Handle<mc::Text> MoneyText;

    // Run time.
    bool Claimed = false;
    /// The dimming image on this object.
    mc::Handle<mc::Image> imagePanel;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void Start() override;

    /// The calendar check of a menu start at `now`: the day the board opened at, or none.
    std::optional<int> CheckCalendar(const DateTime& now);
    /// The claim button: the first press claims, the next closes the board.
    void OnClickedClaim();
    /// Starts the coin label's count-up to the balance.
    void RefreshMoney();

    MC_CALLS(mc::Component, MC_CALL(DailyRewardController, OnClickedClaim),
             MC_CALL(DailyRewardController, RefreshMoney))

private:
    void OpenBoard(int day);
    mc::Routine CloseBoard();
    mc::Routine CountUp();

    mc::Vec3 _boardScale{1, 1, 1};
};

}  // namespace game
