/*
 * Runs the first screen from start-up to the hand-over to another scene. Awake calls Context::Init
 * before restoring the character, because the restore reads the current page from Context and
 * writes its result there; the sound start then runs on as a routine. The button handlers load a
 * scene or open a box, and the back key asks about quitting only when nothing else claims it.
 */
#include "frontend/StartScene.h"

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "frontend/AudioManager.h"
#include "frontend/SettingBox.h"
#include "profile/Context.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "profile/Texts.h"
#include "shop/TryCharacter.h"

namespace game {

void StartScene::Bind(mc::FieldIO& io) {
    BaseScene::Bind(io);
    io("bgmSource", bgmSource);
    io("characterDatabase", characterDatabase);
}

void StartScene::Awake() {
    mc::Application::SetTargetFrameRate(kFrameRate);
    Context::Init();
    if (const CharacterDatabase* db = characterDatabase.get())
        RestoreCharacter(*db);
    else
        mc::Log::Error("start scene: no character catalogue; the selection stays as it was");
    StartRoutine(ApplySound());
}

void StartScene::RestoreCharacter(const CharacterDatabase& database) {
    const SkinData* skin = database.At(Context::currentPage());
    // The return comes before the first write, so the four fields below change together or not at
    // all.
    if (!skin) return;
    Context::Id = Context::IdFromProductId(skin->inApp.id);
    Context::skinState = skin->skinState;
    Context::shieldAmount = skin->shieldAmount;
    Context::bulletType = skin->bulletType;
}

mc::Routine StartScene::ApplySound() {
    // Muted while the stored switches are applied: they are set after 0.01 s and the music starts
    // 0.2 s later, so it does not play before its volume is right.
    if (mc::AudioSource* bgm = bgmSource.get()) bgm->SetMute(true);
    co_await mc::Wait(0.01f);
    AudioManager::ShowSwitch(AudioManager::Switch::Music);
    AudioManager::ShowSwitch(AudioManager::Switch::Sound);
    co_await mc::Wait(0.2f);
    // The source is looked up again because it may have been destroyed during the waits.
    if (mc::AudioSource* bgm = bgmSource.get()) {
        bgm->Play();
        bgm->SetMute(false);
    }
}

void StartScene::OnClickPlayButton() {
    if (!SaveKeys::FirstTimeStart.Get()) SaveKeys::FirstTimeStart.Set();
    host().scenes().Load("MainMenu");
}

void StartScene::OnClickShopButton() {
    // Written before the check, so it names this scene even when only the message opens.
    Context::currentScene = host().scenes().activeName();
    if (!host().scenes().Has("Shop")) {
        Context::Confirm().AddMessageYes(Texts::Get(kShopClosed), {}, {}, Texts::Get("box.ok"));
        return;
    }
    host().scenes().Load("Shop");
}

void StartScene::OnClickSettingButton() {
    SettingBox::Setup();
}

void StartScene::OnPressEscape() {
    // An open trial panel uses up the key press; the quit question needs another one.
    if (TryCharacter* trial = TryCharacter::instance.get(); trial && trial->IsOpeningPanel()) {
        trial->CloseAllPanel();
        return;
    }
    if (Context::isShowingPopUp) return;
    // An open box took the key in the base already; here nothing is open.
    Context::Confirm().AddMessageYesNo(
        Texts::Get(kQuitQuestion), [](const std::any&) { mc::Application::Quit(); }, {}, {}, {},
        Texts::Get("box.yes"), Texts::Get("box.no"));
}

void StartScene::DeleteAll() {
    Prefs::DeleteAll();
    Prefs::Save();
}

}  // namespace game
