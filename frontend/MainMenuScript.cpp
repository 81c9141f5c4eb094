/*
 * Runs the main menu: a sliding row of zone cards, the progress, reward targets and price of the
 * zone in view, and the dialogs around them. Nearly all of it hangs on _currenZoneIndex, with
 * unlock flags, progress and taken rewards kept in Prefs. A zone change moves the index, shows the
 * zone as open or locked, slides the row, and rebuilds texts and targets. The progress bar must be
 * set before BuildTargets, which reads its value. Play, reset and the dialogs share the click
 * flags that HideDialog clears.
 */
#include "frontend/MainMenuScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "frontend/AudioManager.h"
#include "frontend/BaseBox.h"
#include "frontend/LoadingController.h"
#include "frontend/PopupController.h"
#include "game/level/GameController.h"
#include "profile/Context.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "profile/Texts.h"
#include "profile/ZoneKeys.h"
#include "rewards/ProgressBtn.h"
#include "shop/TryCharacter.h"

namespace game {
namespace {

// Looks at the object's own active flag, so a panel under an inactive parent still counts as
// shown; a null handle counts as hidden.
bool Shown(const mc::Handle<mc::GameObject>& o) {
    const mc::GameObject* g = o.get();
    return g && g->activeSelf();
}

void SetShown(const mc::Handle<mc::GameObject>& o, bool shown) {
    if (mc::GameObject* g = o.get()) g->SetActive(shown);
}

/// "50" for 0.5, "12.5" for 0.125: whole numbers without the float's noise.
std::string PercentOf(float fraction) {
    float v = fraction * 100;
    float whole = std::round(v);
    // Float products may land just beside a whole number, so anything within 0.001 prints as
    // whole. Others keep one decimal: 0.3333 gives 33.33, then 333 / 10, so "33.3".
    if (std::fabs(v - whole) < 1e-3f) return std::to_string(static_cast<int>(whole));
    return mc::FloatToText(std::round(v * 10) / 10);
}

mc::Animator* AnimatorOf(mc::GameObject* o) {
    return o ? o->GetComponent<mc::Animator>() : nullptr;
}

/// The dialog's animated panel: the child "Setting" of the settings panel, else the first child.
mc::GameObject* DialogChild(mc::GameObject* panel, bool settings) {
    if (!panel) return nullptr;
    mc::Transform& t = panel->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        mc::GameObject& child = t.GetChild(i)->gameObject();
        // Ordinary dialogs return on the first pass. A settings panel without a child of that name
        // gives null, and the dialog then shows and hides without an animation.
        if (!settings || child.name() == "Setting") return &child;
    }
    return nullptr;
}

}  // namespace

void MainMenuScript::Bind(mc::FieldIO& io) {
    io("zoneNameText", zoneNameText);
    io("zoneObject", zoneObject);
    io("_ZoneRequest", _ZoneRequest);
    io("_ZoneCoin", _ZoneCoin);
    io("resetButton", resetButton);
    io("clearedText", clearedText);
    io("BuyPanel", BuyPanel);
    io("_Rater", _Rater);
    io("nextZoneButton", nextZoneButton);
    io("previousZoneButton", previousZoneButton);
    io("quitPanel", quitPanel);
    io("resetPanel", resetPanel);
    io("resetAllPanel", resetAllPanel);
    io("settingPanel", settingPanel);
    io("audioManagerTemplate", audioManagerTemplate);
    io("playButton", playButton);
    io("progressBar", progressBar);
    io("percentText", percentText);
    io("_zoneProperties", _zoneProperties);
    io("UnlockRequest", UnlockRequest);
    io("ZoneDetailText", ZoneDetailText);
    io("TargetPanel", TargetPanel);
    io("musicBtnSprites", musicBtnSprites);
    io("musicBtnImage", musicBtnImage);
    io("soundBtnImage", soundBtnImage);
    io("clickedBtnSound", clickedBtnSound);
    io("MoneyText", MoneyText);
    io("HeartText", HeartText);
    io("Avatars", Avatars);
    io("zoneNameArrays", zoneNameArrays);
    io("hiddenUnlockPresses", hiddenUnlockPresses);
    io("keyUnlockPresses", keyUnlockPresses);
}

// ---- Zone facts ----

bool MainMenuScript::IsZoneUnlocked(int zoneIndex) {
    // The first zone is open whatever is saved. For the others a missing flag reads as 0, which
    // means locked.
    return zoneIndex == 0 || Prefs::GetInt(ZoneKeys::UnlockOfIndex(zoneIndex), 0) == 1;
}

float MainMenuScript::ZoneProgress(int zoneIndex) {
    return Prefs::GetFloat(ZoneKeys::MissionProgressOfIndex(zoneIndex), ZoneKeys::kDefaultProgress);
}

std::string MainMenuScript::SceneOfZone(int zoneIndex) {
    // Scene names count from one while indexes count from zero, and the first zone has no suffix:
    // index 0 is "MainGame", index 1 is "MainGame_zone2".
    return zoneIndex == 0 ? "MainGame" : "MainGame_zone" + std::to_string(zoneIndex + 1);
}

// The cards in the scene decide the count; the zone data is used only when there is no card row.
// The two can differ in length, so Zone and CardImage each check their own range.
int MainMenuScript::zoneCount() const {
    if (const mc::GameObject* row = zoneObject.get()) return row->transform().childCount();
    return static_cast<int>(_zoneProperties.size());
}

int MainMenuScript::GetCurrentZone() {
    return SaveKeys::Czone.Get();
}

void MainMenuScript::SetCurrentZone() {
    SaveKeys::Czone.Set(_currenZoneIndex);
    Prefs::Save();
}

float MainMenuScript::GetFirstShowTime() const {
    const mc::Animator* anim = _myAnim.get();
    return anim ? anim->GetClipLength("Show") : 0;
}

// Null when the index has no data, which callers must check. The pointer goes into
// _zoneProperties, so do not keep it across a change to that list.
const ZoneProperties* MainMenuScript::Zone() const {
    if (_currenZoneIndex < 0 || _currenZoneIndex >= static_cast<int>(_zoneProperties.size())) return nullptr;
    return &_zoneProperties[static_cast<size_t>(_currenZoneIndex)];
}

mc::Image* MainMenuScript::CardImage(int index) const {
    const mc::GameObject* row = zoneObject.get();
    if (!row || index < 0 || index >= row->transform().childCount()) return nullptr;
    return row->transform().GetChild(index)->gameObject().GetComponentInChildren<mc::Image>(true);
}

void MainMenuScript::Message(const char* text) {
    Context::Confirm().AddMessageYes(Texts::Get(text), {}, {}, Texts::Get("box.ok"));
}

void MainMenuScript::PlayClick() {
    if (mc::AudioSource* source = _audioSource.get()) source->PlayOneShot(clickedBtnSound);
}

// ---- Life ----

void MainMenuScript::Awake() {
    instance = this;
    _myAnim = GetComponent<mc::Animator>();
    TransitionTime = _myAnim ? _myAnim->GetClipLength("FlyIn") : 0;
    _audioSource = GetComponent<mc::AudioSource>();
    // The count waits a moment before it reads the label and the money, so it does its work after
    // this method has returned.
    _counter = StartRoutine(CountCoins());
    SetShown(UnlockRequest, false);
}

void MainMenuScript::OnDestroy() {
    // Clears the shared handle only if it still points here, so a menu that has already taken over
    // keeps its place.
    if (instance.get() == this) instance.reset();
}

void MainMenuScript::Start() {
    if (mc::Text* hearts = HeartText.get())
        hearts->SetNumber(static_cast<int64_t>(GameController::GetHearts()));

    // The cards side by side, one card's spacing apart; the row slides in from one spacing right.
    if (mc::GameObject* row = zoneObject.get()) {
        mc::Transform& t = row->transform();
        // The gap between the first two cards becomes the spacing for the whole row. With cards at
        // x 100 and 900 it is 800, and the cards are placed at 0, 800, 1600 and so on. With fewer
        // than two cards zoneOffset keeps its earlier value.
        if (t.childCount() >= 2)
            zoneOffset = t.GetChild(1)->localPosition().x - t.GetChild(0)->localPosition().x;
        for (int i = 0; i < t.childCount(); ++i) {
            mc::Transform& card = *t.GetChild(i);
            mc::Vec3 p = card.localPosition();
            card.SetLocalPosition({zoneOffset * static_cast<float>(i), p.y, p.z});
        }
        float z = t.localPosition().z;
        t.SetLocalPosition({zoneOffset, 0, z});
        mc::Tween::LocalMove(t, {0, 0, z}, kRowEnterTime).SetEase(mc::Ease::InOutSine);
    }
    if (_currenZoneIndex == 0) {
        SetShown(playButton, true);
        SetBuyPanel(false);
    }

    mc::Time::SetTimeScale(1);
    if (!host().Find("AudioManager") && !audioManagerTemplate.empty()) {
        std::string error;
        if (mc::GameObject* original = host().templates().Load(audioManagerTemplate, error)) {
            // The copy gets the exact name searched for above, so a later menu start finds it
            // while it lives and makes no second one.
            if (mc::GameObject* made = host().Instantiate(*original)) made->SetName("AudioManager");
        } else {
            mc::Log::Error("main menu: no audio manager template '", audioManagerTemplate, "' ", error);
        }
    }
    ShowSwitches();

    // Zone 1 is shown first.
    float p = ZoneProgress(0);
    // Sets the bar that BuildTargets reads next to decide which targets can be pressed.
    ShowProgressValue(p, true);
    BuildTargets();
    ShowZoneTexts();

    SaveKeys::zone0.Set(1);
    // Reaching 80 percent in a zone opens the next one free of charge: 0.85 in zone index 0 sets
    // the flag of index 1. Flags already set are left alone, so a later progress reset does not
    // lock a zone again.
    for (int i = 1; i <= 3; ++i) {
        std::string flag = ZoneKeys::UnlockOfIndex(i);
        if (Prefs::GetInt(flag, 0) == 0 && ZoneProgress(i - 1) >= 0.8f) Prefs::SetInt(flag, 1);
    }
    Prefs::Save();
    // Every open zone's card in its own colours; locked ones keep the darker look of the data.
    for (int i = 0; i < zoneCount(); ++i)
        if (mc::Image* card = CardImage(i); card && IsZoneUnlocked(i)) card->SetColor({1, 1, 1, 1});

    // Walks to the saved zone one step at a time, so the arrows, card colour, texts and targets
    // end up as if the player had pressed next. A saved index of 2 takes two steps; one beyond the
    // last card stops at the last. With index 0 no step runs and the entry slide plays
    // undisturbed.
    for (int i = 0, n = GetCurrentZone(); i < n && i < zoneCount(); ++i) OnClickNextZone();
}

void MainMenuScript::ShowSwitches() {
    SwitchSprite(musicBtnImage, AudioManager::ShowSwitch(AudioManager::Switch::Music));
    SwitchSprite(soundBtnImage, AudioManager::ShowSwitch(AudioManager::Switch::Sound));
}

void MainMenuScript::SwitchSprite(const mc::Handle<mc::Image>& image, bool on) {
    size_t i = static_cast<size_t>(AudioManager::SpriteIndex(on));
    // An index past the end of the sprite list leaves the current picture in place.
    if (mc::Image* img = image.get(); img && i < musicBtnSprites.size())
        img->SetSprite(musicBtnSprites[i].sprite, musicBtnSprites[i].name);
}

// Answers a back or home press by dismissing one thing, in the fixed order of the chain below. The
// order matters because several panels may be active at once and only the first match acts.
void MainMenuScript::Update() {
    if (!SaveKeys::FirstMainMenu.Get()) return;
    // A press an open box or the popup layer is answering belongs to them.
    bool back = mc::Input::GetBackKeyDown() && BaseBox::BackPressFree() && !BaseBox::currentBaseBox() &&
                !PopupController::isShowing();
    if (!back && !mc::Input::GetKey(mc::Key::Home)) return;
    // The press is claimed before the chain runs, so it is used up even when no branch acts on it,
    // such as while a popup is showing.
    if (back) BaseBox::ClaimBackPress(*this);
    if (Shown(UnlockRequest)) {
        SetShown(UnlockRequest, false);
    } else if (RatePanelController* rater = _Rater.get(); rater && rater->isOpening()) {
        rater->OnClickCancelVote();
    } else if (TryCharacter* trial = TryCharacter::instance.get(); trial && trial->IsOpeningPanel()) {
        trial->CloseAllPanel();
    } else if (Context::isShowingPopUp) {
        // A popup is on screen.
    } else if (Shown(resetPanel)) {
        OnClickNo();
    } else if (Shown(resetAllPanel)) {
        OnClickNoOnResetAllButton();
    } else if (Shown(settingPanel)) {
        OnClickHideSetting();
    } else if (!Shown(quitPanel) && !_isShowQuitPopup) {
        // With nothing left to dismiss, the press quits the application directly. While the quit
        // panel is active but _isShowQuitPopup is still false, neither quit branch matches and the
        // press does nothing.
        OnClickYesQuit();
    } else if (_isShowQuitPopup && Shown(quitPanel)) {
        OnClickNoQuit();
    }
}

// ---- Coins ----

mc::Routine MainMenuScript::CountCoins() {
    co_await mc::Wait(0.1f);
    mc::Text* label = MoneyText.get();
    if (!label) co_return;
    long long shown = label->GetInt(0);
    long long diff = static_cast<long long>(GameController::GetDollar()) - shown;
    long long left = std::llabs(diff);
    // Whole-number division: a difference smaller than kCounterSteps gives a step of 0, which
    // skips the loop and lets the label jump. If kCounterSteps were 20, a difference of 59 would
    // give steps of 2 over 30 frames and pass the target by 1.
    long long step = left / kCounterSteps;
    while (left > 0 && step > 0) {
        shown += diff > 0 ? step : -step;
        // The label is looked up again after each wait, since it may have gone in the meantime.
        if (mc::Text* l = MoneyText.get()) l->SetNumber(static_cast<int64_t>(shown));
        left -= step;
        co_await mc::NextFrame();
    }
    // Corrects any overshoot, and reads the money afresh in case it changed during the count.
    if (mc::Text* l = MoneyText.get()) l->SetNumber(static_cast<int64_t>(GameController::GetDollar()));
}

void MainMenuScript::RefreshMoney() {
    // Stops the running count first, or two routines would write different numbers to the same
    // label.
    StopRoutine(_counter);
    _counter = StartRoutine(CountCoins());
}

// ---- Zone row ----

void MainMenuScript::ChooZone(bool IsNext) {
    // Presses are ignored while the cards fly out. Once the zone has changed a new press is
    // accepted, and stopping the old routine drops its pending fly-in.
    if (isTransiting) return;
    StopRoutine(c);
    c = StartRoutine(ChangeZone(IsNext));
}

mc::Routine MainMenuScript::ChangeZone(bool next) {
    isTransiting = true;
    if (mc::Animator* anim = _myAnim.get()) anim->Play("FlyOut");
    co_await mc::Wait(TransitionTime);
    // The flag is cleared before the second wait, so the player can move on to another zone
    // without waiting for this one to fly in.
    isTransiting = false;
    if (next)
        OnClickNextZone();
    else
        OnClickPreviousZone();
    co_await mc::Wait(TransitionTime);
    if (mc::Animator* anim = _myAnim.get()) anim->Play("FlyIn");
}

// Steps to the next zone and shows it. On the last zone the index stays and the arrow is hidden,
// but the view is still refreshed.
void MainMenuScript::OnClickNextZone() {
    SetShown(previousZoneButton, true);
    // Ends the slide in progress, including the entry slide from Start, so two tweens never pull
    // the row to different places.
    if (mc::GameObject* row = zoneObject.get()) mc::Tween::KillTweensOf(row->transform(), true);
    int last = zoneCount() - 1;
    if (_currenZoneIndex < last) ++_currenZoneIndex;
    if (_currenZoneIndex >= last) SetShown(nextZoneButton, false);
    // Either branch sets the progress bar, so both must run before BuildTargets below.
    if (IsZoneUnlocked(_currenZoneIndex))
        ShowZoneProgress();
    else
        ShowLocked();
    MoveRow(TransitionTime);
    ShowZoneTexts();
    BuildTargets();
}

// Mirror of OnClickNextZone: at index 0 the zone stays, the back arrow is hidden and the view is
// refreshed.
void MainMenuScript::OnClickPreviousZone() {
    SetShown(nextZoneButton, true);
    if (mc::GameObject* row = zoneObject.get()) mc::Tween::KillTweensOf(row->transform(), true);
    if (_currenZoneIndex <= 0) {
        SetShown(previousZoneButton, false);
    } else {
        --_currenZoneIndex;
        if (_currenZoneIndex == 0) SetShown(previousZoneButton, false);
    }
    if (IsZoneUnlocked(_currenZoneIndex))
        ShowZoneProgress();
    else
        ShowLocked();
    MoveRow(TransitionTime);
    ShowZoneTexts();
    BuildTargets();
}

void MainMenuScript::MoveRow(float duration) {
    mc::GameObject* row = zoneObject.get();
    if (!row) return;
    mc::Transform& t = row->transform();
    float z = t.localPosition().z;
    // Moves the row left by the current card's own offset, which brings that card to x 0. With a
    // spacing of 800, index 2 sends the row to -1600, where the card at 1600 ends up at 0.
    mc::Tween::LocalMove(t, {-zoneOffset * static_cast<float>(_currenZoneIndex), 0, z}, duration)
        .SetEase(mc::Ease::InOutSine);
}

void MainMenuScript::ShowZoneTexts() {
    // The names are a separate list from the zone data; when it is shorter, the previous name
    // stays on screen.
    if (mc::Text* name = zoneNameText.get();
        name && _currenZoneIndex < static_cast<int>(zoneNameArrays.size()))
        name->SetText(zoneNameArrays[static_cast<size_t>(_currenZoneIndex)]);
    const ZoneProperties* zone = Zone();
    if (!zone) return;
    if (mc::Text* t = ZoneDetailText.get()) t->SetText(Texts::Get(zone->ZoneDetail));
    if (mc::Text* t = _ZoneRequest.get()) t->SetText(Texts::Get(zone->ZoneRequest));
    if (mc::Text* t = _ZoneCoin.get())
        t->SetText(Texts::Format("menu.unlock_now", {std::to_string(zone->CoinToUnlock)}));
}

void MainMenuScript::SetBuyPanel(bool shown) {
    mc::CanvasGroup* group = BuyPanel.get();
    if (!group) return;
    // The panel is faded out rather than deactivated, so its input must be switched off too, or an
    // invisible buy button could still take presses.
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

void MainMenuScript::ShowProgressValue(float p, bool truncate) {
    if (mc::Slider* bar = progressBar.get()) bar->SetValueWithoutNotify(p);
    if (mc::Text* t = percentText.get()) {
        float percent = p * 100;
        // Cutting off decimals keeps an unfinished zone from reading as complete: 0.999 shows "99
        // %", where rounding would show 100.
        t->SetText((truncate ? std::to_string(static_cast<int>(percent)) : PercentOf(p)) + " %");
    }
    // Cleared means exactly 1, so 0.999 still offers the reset button.
    bool cleared = p == 1.0f;
    if (mc::Button* reset = resetButton.get()) reset->gameObject().SetActive(!cleared);
    SetShown(clearedText, cleared);
}

void MainMenuScript::ShowZoneProgress() {
    if (mc::Button* reset = resetButton.get()) reset->SetInteractable(true);
    ShowProgressValue(ZoneProgress(_currenZoneIndex), true);
    if (mc::Image* card = CardImage(_currenZoneIndex)) card->SetColor({1, 1, 1, 1});
    SetShown(playButton, true);
    SetBuyPanel(false);
}

void MainMenuScript::ShowLocked() {
    SetShown(clearedText, false);
    if (mc::Button* reset = resetButton.get()) reset->SetInteractable(false);
    // The bar drops to 0 so that BuildTargets makes every target with a share above 0 unpressable
    // on a locked zone.
    if (mc::Slider* bar = progressBar.get()) bar->SetValueWithoutNotify(0);
    if (mc::Text* t = percentText.get()) t->SetText("0 %");
    SetShown(playButton, false);
    SetBuyPanel(true);
}

// ---- Reward targets ----

void MainMenuScript::BuildTargets() {
    mc::RectTransform* panel = TargetPanel.get();
    if (!panel) return;
    mc::Transform& t = panel->transform();
    for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(false);
    const ZoneProperties* zone = Zone();
    if (!zone) return;
    float progress = progressBar ? progressBar->value() : 0;
    float width = panel->rect().w;
    for (size_t j = 0; j < zone->_zoneTarget.size() && static_cast<int>(j) < t.childCount(); ++j) {
        const ZoneTarget& target = zone->_zoneTarget[j];
        if (Prefs::HasKey(SaveKeys::ProcessBar(_currenZoneIndex, static_cast<int>(j)))) continue;
        mc::GameObject& child = t.GetChild(static_cast<int>(j))->gameObject();
        child.SetActive(true);
        if (auto* button = child.GetComponent<mc::Button>()) {
            // The buttons are reused for every zone and every rebuild. Without this, listeners
            // would pile up and one press would call RewardBonus several times.
            button->onClick.RemoveAllListeners();
            int index = static_cast<int>(j);
            button->onClick.AddListener([this, index] { RewardBonus(index); });
            button->SetInteractable(progress >= target.Percent);
        }
        if (auto* rt = child.GetComponent<mc::RectTransform>())
            rt->SetAnchoredPosition({width * (target.Percent - 0.5f), rt->anchoredPosition().y});
        if (auto* label = child.GetComponentInChildren<mc::Text>())
            label->SetText(PercentOf(target.Percent) + "%");
        if (auto* face = child.GetComponent<ProgressBtn>()) {
            bool character = target._bonusTarget == BonusTarget::Character;
            // Character numbers start at 1 and avatars at 0, so character 3 uses entry 2. Numbers
            // below 1 use entry 0, and one past the end gets an empty sprite.
            size_t avatar = character ? static_cast<size_t>(std::max(target.BonusNumber - 1, 0)) : 0;
            face->Init(character, target.BonusNumber,
                       avatar < Avatars.size() ? Avatars[avatar] : mc::SpriteRef{});
        }
    }
}

// Pays target j of the zone in view. It checks the saved progress again instead of relying on the
// button state, which came from the bar when the targets were last built.
void MainMenuScript::RewardBonus(int j) {
    const ZoneProperties* zone = Zone();
    if (!zone || j < 0 || j >= static_cast<int>(zone->_zoneTarget.size())) return;
    std::string taken = SaveKeys::ProcessBar(_currenZoneIndex, j);
    // Once per target, and only when the zone's progress has reached it.
    if (Prefs::HasKey(taken) || !IsZoneUnlocked(_currenZoneIndex)) return;
    const ZoneTarget& target = zone->_zoneTarget[static_cast<size_t>(j)];
    if (ZoneProgress(_currenZoneIndex) < target.Percent) return;
    if (target._bonusTarget == BonusTarget::Gold) {
        GameController::AddDollar(target.BonusNumber);
        RefreshMoney();
    } else {
        Prefs::SetInt("Freecharacter" + std::to_string(target.BonusNumber), 1);
        Prefs::Save();
    }
    // It is the presence of this key, not its value, that marks the reward as taken, both here and
    // in BuildTargets.
    Prefs::SetInt(taken, 1);
    Prefs::Save();
    // A target button with its gift-opening (started by its own press) hides itself once the gift has risen.
    if (mc::RectTransform* panel = TargetPanel.get(); panel && j < panel->transform().childCount()) {
        mc::GameObject& button = panel->transform().GetChild(j)->gameObject();
        if (auto* face = button.GetComponent<ProgressBtn>(); face && button.activeInHierarchy())
            face->OnClick();
        else
            button.SetActive(false);
    }
}

// ---- Unlock ----

void MainMenuScript::OnClickUnlockNowBtn() {
    PlayClick();
    const ZoneProperties* zone = Zone();
    if (!zone || IsZoneUnlocked(_currenZoneIndex)) return;
    if (GameController::GetDollar() < zone->CoinToUnlock) {
        Context::Confirm().AddMessageYesNo(
            Texts::Get(kNotEnoughCoin), [this](const std::any&) { OnClickButtonShop(kCoinShopTab); }, {}, {},
            {}, Texts::Get("box.yes"), Texts::Get("box.no"));
        return;
    }
    GameController::AddDollar(-zone->CoinToUnlock);
    Prefs::SetInt(ZoneKeys::UnlockOfIndex(_currenZoneIndex), 1);
    Prefs::Save();
    Message(kUnlocked);
    // Refreshes the bar from the saved progress first, so the rebuilt targets become pressable if
    // the zone already has progress.
    ShowZoneProgress();
    BuildTargets();
    RefreshMoney();
}

void MainMenuScript::ClickUnlockHiddenButton() {
    ++_hiddenCount;
    TryHiddenUnlock();
}

void MainMenuScript::ClickUnlockKeyButton() {
    ++_keyCount;
    TryHiddenUnlock();
}

void MainMenuScript::TryHiddenUnlock() {
    // Both counts must match at the same time, and exactly: one press too many on either button
    // keeps the zone locked.
    if (_hiddenCount != hiddenUnlockPresses || _keyCount != keyUnlockPresses) return;
    _hiddenCount = _keyCount = 0;
    // The first zone needs no unlocking, so it is refused. The counts are already back at 0 by
    // then, so the presses are used up even here.
    if (_currenZoneIndex < 1 || _currenZoneIndex >= ZoneKeys::kZoneCount) return;
    Prefs::SetInt(ZoneKeys::UnlockOfIndex(_currenZoneIndex), 1);
    Prefs::Save();
    ShowZoneProgress();
    BuildTargets();
}

// ---- Play ----

void MainMenuScript::OnClickPlay() {
    StartRoutine(PlayRoutine());
}

mc::Routine MainMenuScript::PlayRoutine() {
    PlayClick();
    // clickedPlay blocks a second start. The early exits clear it, but both paths that go on leave
    // it set: one is about to load, the other waits for the reset dialog.
    if (clickedPlay) co_return;
    clickedPlay = true;
    if (!IsZoneUnlocked(_currenZoneIndex)) {
        clickedPlay = false;
        co_return;
    }
    if (!host().scenes().Has(SceneOfZone(_currenZoneIndex))) {
        clickedPlay = false;
        Message(kZoneNotReady);
        co_return;
    }
    if (TryCharacter* trial = TryCharacter::instance.get()) trial->UpdateGoldChest(_currenZoneIndex);
    if (ZoneProgress(_currenZoneIndex) < 1) {
        SetCurrentZone();
        float wait = 0;
        if (mc::Animator* anim = _myAnim.get()) {
            anim->Play("ChoosedLevel");
            wait = anim->GetClipLength("ChoosedLevel");
        }
        co_await mc::Wait(wait);
        StartZone();
    } else {
        // A completed zone is played again only after a reset.
        OnClickReset();
        SetCurrentZone();
    }
}

void MainMenuScript::StartZone() {
    std::string scene = SceneOfZone(_currenZoneIndex);
    // Must be set before the loading scene starts, because LoadingController reads it in Start.
    // Without a "Loading" scene the zone is loaded directly.
    LoadingController::destinationSceneName = scene;
    SetCurrentZone();
    host().scenes().Load(host().scenes().Has("Loading") ? std::string("Loading") : scene);
}

// ---- Dialogs ----

void MainMenuScript::ShowDialog(mc::GameObject* panel, bool settings) {
    if (!panel) return;
    panel->SetActive(true);
    if (mc::GameObject* child = DialogChild(panel, settings)) {
        child->SetActive(true);
        if (mc::Animator* anim = AnimatorOf(child)) anim->Play("Show");
    }
}

// The panel handle is taken by value because the routine outlives the call. The panel stays active
// until the wait ends, so the hide animation can be seen.
mc::Routine MainMenuScript::HideDialog(mc::Handle<mc::GameObject> panel, bool settings) {
    if (mc::Animator* anim = AnimatorOf(DialogChild(panel.get(), settings))) anim->Play("Hide");
    co_await mc::Wait(kDialogHideTime);
    SetShown(panel, false);
    // All four flags are released together after the wait, which is why a repeated press during
    // the hide animation is ignored.
    clickNoReset = clickYesReset = clickNoQuit = clickYesQuit = false;
}

void MainMenuScript::OnClickReset() {
    PlayClick();
    ShowDialog(resetPanel.get(), false);
}

void MainMenuScript::OnClickYes() {
    PlayClick();
    if (clickYesReset) return;
    clickYesReset = true;
    StartRoutine(HideDialog(resetPanel, false));
    // Progress and checkpoint go back together, so the zone restarts from its beginning. Unlock
    // flags and taken-reward keys are untouched: the zone stays open and its rewards cannot be
    // collected twice.
    Prefs::SetFloat(ZoneKeys::MissionProgressOfIndex(_currenZoneIndex), 0);
    Prefs::SetInt(ZoneKeys::CheckpointOfIndex(_currenZoneIndex), ZoneKeys::kNoCheckpoint);
    Prefs::Save();
    if (IsZoneUnlocked(_currenZoneIndex)) {
        ShowZoneProgress();
        BuildTargets();
    } else {
        ShowProgressValue(0, false);
    }
    // True when the dialog was opened by pressing play on a completed zone; the zone then starts
    // at once.
    if (clickedPlay) StartZone();
}

void MainMenuScript::OnClickNo() {
    PlayClick();
    if (clickNoReset) return;
    clickNoReset = true;
    clickedPlay = false;
    StartRoutine(HideDialog(resetPanel, false));
}

void MainMenuScript::OnClickResetAll() {
    PlayClick();
    ShowDialog(resetAllPanel.get(), false);
}

void MainMenuScript::OnClickYesOnResetAllButton() {
    PlayClick();
    StartRoutine(HideDialog(resetAllPanel, false));
    // Covers every zone index up to kZoneCount, not just the cards in the row. As in a single
    // reset, unlocks and taken rewards stay.
    for (int i = 0; i < ZoneKeys::kZoneCount; ++i) {
        Prefs::SetFloat(ZoneKeys::MissionProgressOfIndex(i), 0);
        Prefs::SetInt(ZoneKeys::CheckpointOfIndex(i), ZoneKeys::kNoCheckpoint);
    }
    Prefs::Save();
    if (IsZoneUnlocked(_currenZoneIndex)) {
        ShowZoneProgress();
        BuildTargets();
    }
}

void MainMenuScript::OnClickNoOnResetAllButton() {
    PlayClick();
    StartRoutine(HideDialog(resetAllPanel, false));
}

void MainMenuScript::OnClickSetting() {
    PlayClick();
    ShowDialog(settingPanel.get(), true);
}

void MainMenuScript::OnClickHideSetting() {
    PlayClick();
    StopAllRoutines();
    StartRoutine(HideDialog(settingPanel, true));
}

void MainMenuScript::OnClickSound() {
    PlayClick();
    SwitchSprite(soundBtnImage, AudioManager::PressSwitch(AudioManager::Switch::Sound));
}

void MainMenuScript::OnClickMusic() {
    PlayClick();
    SwitchSprite(musicBtnImage, AudioManager::PressSwitch(AudioManager::Switch::Music));
}

void MainMenuScript::OnClickButtonShop(int TabNumber) {
    PlayClick();
    // Both values are stored before the scene changes, so they are in place when the shop starts.
    // They stay set even if there is no shop scene and only the message appears.
    Context::TabInShop = TabNumber;
    Context::currentScene = "MainMenu";
    if (!host().scenes().Has("Shop")) {
        Message(kShopClosed);
        return;
    }
    host().scenes().Load("Shop");
}

void MainMenuScript::Quit() {
    PlayClick();
    StopAllRoutines();
    ShowDialog(quitPanel.get(), false);
    StartRoutine(MarkQuitShown());
}

mc::Routine MainMenuScript::MarkQuitShown() {
    co_await mc::Wait(kDialogHideTime);
    // Set only after the delay; from then on a back press in Update closes the quit panel.
    _isShowQuitPopup = true;
}

void MainMenuScript::OnClickYesQuit() {
    PlayClick();
    if (clickYesQuit) return;
    clickYesQuit = true;
    SetShown(quitPanel, false);
    mc::Application::Quit();
}

void MainMenuScript::OnClickNoQuit() {
    PlayClick();
    if (clickNoQuit) return;
    clickNoQuit = true;
    // Cleared at once while the panel stays active until HideDialog ends, so a back press in
    // between neither quits nor closes it again.
    _isShowQuitPopup = false;
    StartRoutine(HideDialog(quitPanel, false));
}

void MainMenuScript::OnClickLike() {
    PlayClick();
    Context::SetOpenedLike(true);
    Prefs::Save();
}

}  // namespace game
