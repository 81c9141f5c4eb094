/*
 * Decides at start whether a daily reward is due and runs the board and the coin label. Start
 * passes the local time to CheckCalendar, which compares it with the saved date, stores the new
 * day and has OpenBoard give each item its gift. The claim button fires the static OnClickClaim
 * event that the day's item listens to, and RefreshMoney counts the label up to the new balance.
 * Awake has to come first, because it stores the board's scale and the dimming image used later.
 */
#include "rewards/DailyRewardController.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/tween/Tween.h"
#include "game/level/GameController.h"
#include "profile/Prefs.h"
#include "profile/ProfileDates.h"
#include "profile/SaveKeys.h"
#include "rewards/DailyItem.h"

namespace game {
namespace {
// Wraps after the last day: 4 gives 5, and 5 gives 1.
int NextDay(int day) {
    return day + 1 > DailyRewardController::kDays ? 1 : day + 1;
}
}  // namespace

// Ids only grow and Clear does not reset the counter, so an old id cannot remove a newer listener.
// Remove ignores an id it does not find.
int DailyClaimEvent::Add(Listener listener) {
    _listeners.emplace_back(_nextId, std::move(listener));
    return _nextId++;
}

void DailyClaimEvent::Remove(int id) {
    for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
        if (it->first == id) {
            _listeners.erase(it);
            // Leaves at once, because erase has made the iterator invalid.
            return;
        }
}

void DailyClaimEvent::Invoke() const {
    // A callback may remove itself: call a copy.
    auto listeners = _listeners;
    // A listener that an earlier one removes during this round is still called, because the copy
    // holds it.
    for (auto& [id, listener] : listeners) listener();
}

void DailyRewardController::Bind(mc::FieldIO& io) {
    io("_dataGift", _dataGift);
    io("PanelGift", PanelGift);
    io("Board", Board);
    io("MoneyText", MoneyText);
}

void DailyRewardController::Awake() {
    imagePanel = GetComponent<mc::Image>();
    // Opening and closing both animate the scale through 0, so the configured value is kept to
    // return to.
    if (mc::GameObject* board = Board.get()) _boardScale = board->transform().localScale();
}

void DailyRewardController::Start() {
    CheckCalendar(LocalClock::Now());
}

std::optional<int> DailyRewardController::CheckCalendar(const DateTime& now) {
    int day = SaveKeys::dailyDay.Get();
    mc::Log::Info("save daily day: ", day);
    // A damaged day counts as the calendar's start.
    if (day < 1 || day > kDays) day = 1;
    // Without a saved date the stored day is used as it is, with no step forward.
    std::optional<DateTime> saved = ProfileDates::ReadSaveDate();
    if (saved) {
        // A clock set back before the last opening (by hand or a time-zone change) opens nothing
        // until it passes that moment again; otherwise turning it back would pay every day twice.
        if (now.UtcTicks() < saved->UtcTicks()) {
            if (mc::Image* dim = imagePanel.get()) dim->SetEnabled(false);
            mc::Log::Info("Rewarded (the clock is behind the last daily reward)");
            return std::nullopt;
        }
        if (now.Year() == saved->Year()) {
            // Both the date and the day number must match. If the two stored days differ on the
            // same date, the check goes on, and since the date is not the following one the
            // calendar restarts at 1.
            if (now.DayOfYear() == saved->DayOfYear() && day == SaveKeys::DayRewarded.Get()) {
                if (mc::Image* dim = imagePanel.get()) dim->SetEnabled(false);
                mc::Log::Info("Rewarded");
                return std::nullopt;
            }
            // Saved on day 40 of the year with reward day 3: day 41 gives 4, while day 42 gives 1.
            day = now.DayOfYear() == saved->DayOfYear() + 1 ? NextDay(day) : 1;
        } else {
            // The day of the year starts again in January, so the +1 test cannot link two years.
            // Only 31 December followed by 1 January counts: reward day 2 on the 31st becomes 3.
            bool newYearAfterEve = now.Month() == 1 && now.Day() == 1 && saved->Year() == now.Year() - 1 &&
                                   saved->Month() == 12 && saved->Day() == 31;
            day = newYearAfterEve ? NextDay(day) : 1;
        }
    }
    mc::Log::Info("day : ", day);
    ProfileDates::WriteSaveDate(now);
    // Both keys get the same value, which is what the same-date test above looks for on the next
    // start.
    SaveKeys::dailyDay.Set(day);
    SaveKeys::DayRewarded.Set(day);
    Prefs::Save();
    OpenBoard(day);
    RefreshMoney();
    return day;
}

void DailyRewardController::OpenBoard(int day) {
    if (mc::Image* dim = imagePanel.get()) dim->SetEnabled(true);
    if (mc::GameObject* board = Board.get()) {
        board->SetActive(true);
        board->transform().SetLocalScale(0);
        mc::Tween::Scale(board->transform(), _boardScale, 1);
    }
    mc::GameObject* panel = PanelGift.get();
    if (!panel) return;
    mc::Transform& items = panel->transform();
    // The child index selects the gift, so child 0 gets the first entry. Children beyond the gift
    // list, or without a DailyItem, are not set up.
    for (int i = 0; i < items.childCount(); ++i) {
        auto* item = items.GetChild(i)->gameObject().GetComponent<DailyItem>();
        if (item && static_cast<size_t>(i) < _dataGift.size())
            item->Init(_dataGift[static_cast<size_t>(i)], day);
    }
}

void DailyRewardController::OnClickedClaim() {
    if (Claimed) {
        if (gameObject().activeInHierarchy()) StartRoutine(CloseBoard());
        return;
    }
    // The item's listener only starts a routine that pays a frame later, so the balance has not
    // changed yet when this call returns.
    OnClickClaim.Invoke();
    Claimed = true;
    RefreshMoney();
}

mc::Routine DailyRewardController::CloseBoard() {
    if (mc::Image* dim = imagePanel.get()) dim->SetEnabled(false);
    mc::GameObject* board = Board.get();
    if (board) mc::Tween::Scale(board->transform(), 0, 0.5f);
    co_await mc::Wait(0.5f);
    if ((board = Board.get())) {
        // The full scale is put back just before hiding, so the board is not left at size 0 after
        // the shrink.
        board->transform().SetLocalScale(_boardScale);
        board->SetActive(false);
    }
}

void DailyRewardController::RefreshMoney() {
    if (!gameObject().activeInHierarchy()) return;
    // One count-up at a time: two would fight over the label.
    StopRoutine("CountUp");
    StartRoutine("CountUp", CountUp());
}

mc::Routine DailyRewardController::CountUp() {
    // Gives DailyItem::Reward, which pays one frame after the claim, time to change the balance;
    // reading it at once could miss the payout.
    co_await mc::Wait(0.1f);
    mc::Text* label = MoneyText.get();
    if (!label) co_return;
    // A label that does not show a number counts from 0.
    const std::string& shown = label->text();
    long long old = 0;
    // On failure from_chars leaves the 0 in place, and it stops at the first character that is not
    // a digit: "250 coins" reads as 250.
    std::from_chars(shown.data(), shown.data() + shown.size(), old);
    long long target = GameController::GetDollar();
    long long diff = target - old;
    // A fifteenth of the gap per frame. Gaps under 15 round down to 0 and are shown at once, since
    // the loop below would never end with a step of 0.
    long long step = std::llabs(diff) / 15;
    if (step == 0) {
        label->SetNumber(static_cast<int64_t>(target));
        co_return;
    }
    long long remaining = std::llabs(diff);
    long long sign = diff > 0 ? 1 : -1;
    while (true) {
        old += step * sign;
        label->SetNumber(static_cast<int64_t>(old));
        remaining -= step;
        if (remaining <= 0) break;
        co_await mc::NextFrame();
        if (!(label = MoneyText.get())) co_return;
    }
    // Corrects the overshoot left by the rounded step: from 100 to 200 the step is 6, so the 17th
    // step writes 202 and this line sets 200.
    label->SetNumber(static_cast<int64_t>(target));
}

}  // namespace game
