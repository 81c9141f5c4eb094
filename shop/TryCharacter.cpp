/*
 * Runs a character trial from panel to restart. OpenPanel shows a skin and remembers it,
 * OnClickTry requests a video, and the two video callbacks then decide together whether
 * ApplyNewDemo runs. ApplyNewDemo saves the current selection, writes the skin into the shared
 * Context and restarts the level; RestoreSkin later reverses the Context change. The smaller
 * methods read and write stored progress or forward to the camera shake.
 */
#include "shop/TryCharacter.h"

#include "engine/anim/SkeletonData.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "game/level/GameController.h"
#include "game/level/Shake_Mobile.h"
#include "profile/Context.h"
#include "profile/KeyCharacter.h"
#include "profile/Prefs.h"
#include "profile/ProfileDates.h"
#include "profile/SaveKeys.h"
#include "profile/Texts.h"
#include "rewards/RewardedVideo.h"

namespace game {

namespace {
constexpr mc::Color kLit{1, 1, 1, 1};
constexpr mc::Color kUnlit{0, 0, 0, 1};
}  // namespace

void TryCharacter::Bind(mc::FieldIO& io) {
    io("_characterDatabase", _characterDatabase);
    io("Panel", Panel);
    io("graphic", graphic);
    io("nameText", nameText);
    io("decriptionText", decriptionText);
    io("shieldText", shieldText);
    io("shieldIcon", shieldIcon);
    io("bulletIcon", bulletIcon);
    io("StarCounter", StarCounter);
    io("SumGoldChest", SumGoldChest);
}

void TryCharacter::Awake() {
    // Runs before the duplicate check, so even an object about to be destroyed brings the stored
    // record up to the catalogue's size.
    if (const CharacterDatabase* db = _characterDatabase.get()) KeyCharacter::EnsureStored(db->Count());
    _DefaultSkinData = {};
    // A second copy leaves at once, so it never replaces the instance or touches its own panel.
    if (instance && instance.get() != this) {
        host().Destroy(&gameObject());
        return;
    }
    instance = this;
    // Only a root object is marked to survive scene loads; with a parent, its lifetime follows
    // that parent.
    if (!gameObject().transform().parent()) host().DontDestroyOnLoad(&gameObject());
    if (mc::GameObject* panel = Panel.get()) panel->SetActive(false);
    _shakeCam = GetComponent<Shake_Mobile>();
}

void TryCharacter::OnApplicationQuit() {
    SaveKeys::CheckInternet.Set(0);
}

void TryCharacter::UpdateGoldChest(int zoneIndex) {
    // With three entries, indices 0 to 2 are stored, while -1 and 3 leave the old target in place.
    if (zoneIndex < 0 || zoneIndex >= static_cast<int>(SumGoldChest.size())) return;
    SaveKeys::GoldChest.Set(SumGoldChest[static_cast<size_t>(zoneIndex)]);
}

int TryCharacter::GetGoldChest() const {
    return SaveKeys::GoldChest.Get();
}

void TryCharacter::BoughtItemAtIndex(int index) {
    mc::Log::Info("Bought: ", index);
    const CharacterDatabase* db = _characterDatabase.get();
    // The grant needs the catalogue's size, so without a catalogue it is logged and dropped.
    if (!db) {
        mc::Log::Warning("the character trial has no catalogue: grant ", index, " not recorded");
        return;
    }
    KeyCharacter::GrantStored(index, db->Count());
}

void TryCharacter::ShakeCamera(float power, float duration) {
    if (Shake_Mobile* shake = _shakeCam.get()) shake->ShakeCamera(power, duration);
}

void TryCharacter::UpdateCamera() {
    if (Shake_Mobile* shake = _shakeCam.get()) shake->UpdateCamera();
}

bool TryCharacter::IsOpeningPanel() const {
    const mc::GameObject* panel = Panel.get();
    return panel && panel->activeSelf();
}

void TryCharacter::CloseAllPanel() {
    if (mc::GameObject* panel = Panel.get()) panel->SetActive(false);
}

// The video answers later through two callbacks: the reward one only sets a flag, and the closing
// one acts on it. Both hold a handle because this object may be destroyed while the video plays.
void TryCharacter::OnClickTry() {
    mc::Handle<TryCharacter> self(this);
    VideoCallbacks callbacks{[self] {
                                 if (TryCharacter* t = self.get()) t->HandleRewardBasedVideoRewarded();
                             },
                             [self] {
                                 if (TryCharacter* t = self.get()) t->HandleInterstitialClosed();
                             }};
    if (RewardedVideo::Request(VideoPlace::CharacterTrial, std::move(callbacks))) return;
    // The text is picked with the count before it rises, so successive refusals pass 0, 1, 2 and
    // then stay at 2.
    Context::Confirm().AddMessageYes(RewardedVideo::NotAvailableText(VideoPlace::CharacterTrial, counter), {},
                                     {}, Texts::Get("box.ok"));
    if (counter <= 1) ++counter;
}

void TryCharacter::OnClickBackBtn() {
    CloseAllPanel();
    counter = 0;
}

// Meaningful only after ApplyNewDemo has saved a selection; before that it copies the blank values
// set in Awake.
void TryCharacter::RestoreSkin() {
    Context::Id = _DefaultSkinData.id;
    Context::skinState = _DefaultSkinData._skinstate;
    Context::shieldAmount = _DefaultSkinData.numberSheild;
    Context::bulletType = _DefaultSkinData._bullet;
}

void TryCharacter::SelectItem(const SkinData& skin) {
    // Keeps the address, not a copy, so the skin must stay alive and in place until the trial has
    // been applied or another skin is selected.
    _currentSkinData = &skin;
    if (mc::Text* t = nameText.get()) t->SetText(skin.SkinName);
    if (mc::Text* t = decriptionText.get()) t->SetText(skin.Decription);
    if (mc::GameObject* icon = shieldIcon.get()) icon->SetActive(skin.shieldAmount > 0);
    if (mc::Text* t = shieldText.get())
        t->SetText(skin.shieldAmount > 0
                       ? Texts::Format("shop.shield_bonus", {std::to_string(skin.shieldAmount)})
                       : Texts::Get("shop.shield_bonus_none"));
    if (mc::Image* icon = bulletIcon.get()) icon->SetSprite(std::string_view(skin.bulletIcon));
    // The old names and index go before the new skeleton is read, so an index from a longer list
    // cannot point past the end of a shorter one.
    states.clear();
    _stateIndex = 0;
    if (mc::SkeletonGraphic* view = graphic.get()) {
        std::string error;
        const mc::SkeletonData* data = mc::SkeletonData::LoadAsset(skin.skeletonDataAsset, error);
        if (!data) mc::Log::Error("character ", skin.SkinName, ": ", error);
        view->SetSkeletonData(data, skin.skinState);
        std::vector<std::string_view> names;
        view->GetAnimationNames(names);
        for (std::string_view n : names) states.emplace_back(n);
    }
    StopRoutine("Preview");
    // The preview runs only on a visible panel, which is why OpenPanel activates the panel before
    // calling this method.
    if (mc::GameObject* panel = Panel.get(); panel && panel->activeInHierarchy())
        StartRoutine("Preview", Preview());
    // With numberStar 3 and five images, indices 0 to 2 turn white and 3 and 4 black.
    for (size_t j = 0; j < StarCounter.size(); ++j)
        if (mc::Image* star = StarCounter[j].get())
            star->SetColor(static_cast<int>(j) < skin.numberStar ? kLit : kUnlit);
}

void TryCharacter::OpenPanel(const SkinData& skin) {
    if (mc::GameObject* panel = Panel.get()) panel->SetActive(true);
    SelectItem(skin);
}

// Loops through the skin's animations until stopped; with three names the index goes 0, 1, 2, 0.
// An empty list ends it at once, which also keeps the modulo from dividing by zero.
mc::Routine TryCharacter::Preview() {
    while (!states.empty()) {
        mc::SkeletonGraphic* view = graphic.get();
        if (!view) co_return;
        // One frame hidden between animations, so a pose never snaps across.
        view->gameObject().SetActive(false);
        co_await mc::NextFrame();
        // Fetched again because the graphic may have been destroyed during the frame's wait.
        view = graphic.get();
        if (!view) co_return;
        view->gameObject().SetActive(true);
        view->SetAnimation(0, states[static_cast<size_t>(_stateIndex)], true);
        _stateIndex = (_stateIndex + 1) % static_cast<int>(states.size());
        co_await mc::Wait(kPreviewStep);
    }
}

void TryCharacter::ApplyNewDemo() {
    const SkinData* skin = _currentSkinData;
    if (!skin) return;
    // Must come before the Context writes below, or the trial skin would be saved as the selection
    // to restore.
    _DefaultSkinData.Set(Context::Id, Context::skinState, Context::shieldAmount, Context::bulletType);
    Context::Id = skin->inApp.id;
    Context::skinState = skin->skinState;
    Context::shieldAmount = skin->shieldAmount;
    Context::bulletType = skin->bulletType;
    mc::Log::Info("trial of ", Context::Id);
    OnClickBackBtn();
    ProfileDates::WriteTimeToTry(LocalClock::Now());
    SaveKeys::istry.Set(1);
    // Flushes the trial time and flag before the restart, so they are on disk when the level
    // begins again.
    Prefs::Save();
    if (GameController* gc = GameController::instance.get()) gc->OnClickRestart();
}

void TryCharacter::HandleInterstitialClosed() {
    // No reward flag at closing means the video was abandoned, so the player gets a message and no
    // trial.
    if (!isRecievedReward) {
        Context::Confirm().AddMessageYes(Texts::Get(RewardedVideo::kCancelled), {}, {}, Texts::Get("box.ok"));
        return;
    }
    ApplyNewDemo();
    // Cleared after use, so the next video must earn its own reward.
    isRecievedReward = false;
}

}  // namespace game
