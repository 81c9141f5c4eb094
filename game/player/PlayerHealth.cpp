/*
 * Keeps the player's hit points, the row of heart sprites that shows them, and the path from a hit
 * to death. Contacts with enemies or traps lead to TakeDamage, which moves the player to a layer
 * apart from Character, starts the hurt effect and either knocks the body back or calls Die. Timed
 * routines end the hurt effect, put the layer back and bring up the lose panel. The isDied flag
 * ties these together: it blocks further damage and stops a routine still waiting from giving a
 * dead player the Character layer again.
 */
#include "game/player/PlayerHealth.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/Image.h"
#include "frontend/AudioManager.h"
#include "game/core/GameLayers.h"
#include "game/level/GameController.h"
#include "game/level/HitStop.h"
#include "game/player/PlayerControl.h"
#include "profile/Context.h"
#include "profile/ControlOptions.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace game {
namespace {

constexpr mc::Color kWhite{1, 1, 1, 1};

void PlayShared(const mc::AudioClip* clip) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(clip);
}

}  // namespace

void PlayerHealth::Bind(mc::FieldIO& io) {
    io("maxHealth", maxHealth);
    io("health", health);
    io("heartSprites", heartSprites);
    io("_Faded", _Faded);
    io("HurtSound", HurtSound);
    io("DieSound", DieSound);
    io("femaleHurtSound", femaleHurtSound);
    io("femaleDieSound", femaleDieSound);
    io("characterDatabase", characterDatabase);
}

void PlayerHealth::Awake() {
    instance = this;
    playerControl = GetComponent<PlayerControl>();
    isDied = false;
}

bool PlayerHealth::LevelWon() const {
    GameController* gc = GameController::instance.get();
    return gc && gc->isWin;
}

// Colours the first colourable component on the heart and stops there. An index past the end or an
// empty handle is ignored, so health may exceed the number of sprites.
void PlayerHealth::SetHeart(size_t index, mc::Color c) {
    if (index >= heartSprites.size()) return;
    mc::GameObject* heart = heartSprites[index].get();
    if (!heart) return;
    for (auto& comp : heart->components())
        if (auto* colored = dynamic_cast<mc::Colored*>(comp.get())) {
            colored->SetColor(c);
            return;
        }
}

void PlayerHealth::WhiteUpTo(int count) {
    for (int i = 0; i < count; ++i) SetHeart(static_cast<size_t>(i), kWhite);
}

// Stopping the earlier routine first makes the two seconds count from the latest hit. Otherwise,
// after hits at 0 and 1.5 seconds, the first routine would restore the layer at 2 instead of 3.5.
void PlayerHealth::RestartHurt() {
    StopRoutine(_hurt);
    _hurt = StartRoutine(HurtEff());
}

void PlayerHealth::TakeDamage(int dmg) {
    if (LevelWon() || isDied) return;
    gameObject().SetLayer(game::Layer::NotCollisionWithBullet);
    RestartHurt();
    health -= dmg;
    HitStop::OnPlayerHurt();
    if (health > 0) {
        // Health is already lowered here, so it is the index of the heart just lost: going from 3
        // to 2 fades index 2, the third heart.
        UpdateHealthStatus();
        PlayHurtSound();
        if (PlayerControl* pc = playerControl.get()) pc->Knockback();
    } else {
        Die();
        UpdateHealthStatus();
    }
}

mc::Routine PlayerHealth::HurtEff() {
    if (mc::GameObject* blood = _bloodyScreenEffect.get()) {
        // The reduced-flash option tones the damage overlay down.
        if (auto* img = blood->GetComponent<mc::Image>()) {
            mc::Color c = img->color();
            c.a = ControlOptions::FlashScale();
            img->SetColor(c);
        }
        blood->SetActive(true);
    }
    co_await mc::Wait(2);
    if (mc::GameObject* blood = _bloodyScreenEffect.get()) blood->SetActive(false);
    // The dead stay off the player's layer until a respawn puts them back.
    if (!isDied) gameObject().SetLayer(game::Layer::Character);
}

void PlayerHealth::OnCollisionEnter2D(const mc::Collision2D& collision) {
    mc::GameObject* other = collision.gameObject;
    if (isDied || !other || !(other->CompareTag("Enemy") || other->CompareTag("Trap"))) return;
    if (other->name() == "DeadTrigger") {
        KillImediate();
        return;
    }
    float now = mc::Time::time();
    // Several contacts reported at the same time value cost one health between them.
    if (now <= lastHitTime) return;
    if (health > 0) {
        TakeDamage(1);
        lastHitTime = now;
    } else if (!isDied) {
        Die();
    }
}

void PlayerHealth::Die() {
    // Dying twice would count the death twice and ask for a second lose panel.
    if (LevelWon() || isDied) return;
    SetHeart(0, _Faded);
    SaveKeys::DeadTime.Set(Prefs::SaturatingAdd(SaveKeys::DeadTime.Get(), 1));
    Prefs::Save();
    // Runs on this component, not on the player control, which is disabled below.
    StartRoutine(WaitToShowFailPanel());
    isDied = true;
    gameObject().SetLayer(game::Layer::NotCollisionWithBullet);
    PlayDieSound();
    if (PlayerControl* pc = playerControl.get()) {
        pc->Die();
        // Disabled only after its Die has chosen the death animation; from then on its handlers no
        // longer run to replace that pose.
        pc->SetEnabled(false);
    }
}

mc::Routine PlayerHealth::WaitToShowFailPanel() {
    co_await mc::Wait(2.5f);
    if (GameController* gc = GameController::instance.get()) gc->Lose();
}

void PlayerHealth::KillImediate() {
    gameObject().SetLayer(game::Layer::NotCollisionWithBullet);
    RestartHurt();
    // Set directly, whatever health was left, so every heart is faded below rather than just one.
    health = 0;
    Die();
    for (size_t i = 0; i < heartSprites.size(); ++i) SetHeart(i, _Faded);
}

void PlayerHealth::OnEnableHealth() {
    // A shield amount of 2 gives 5 health and turns hearts 0 to 4 white.
    maxHealth = health = 3 + Context::shieldAmount;
    WhiteUpTo(health);
}

void PlayerHealth::BonusHealth() {
    // Does nothing at zero health, and stops adding at 6. The limit is separate from maxHealth,
    // which stays as it is.
    if (health <= 0 || health > 5) return;
    ++health;
    WhiteUpTo(health);
}

void PlayerHealth::Heal(int amount) {
    health = std::min(health + amount, maxHealth);
    UpdateHealthStatus();
}

void PlayerHealth::MakeInvulnerableFor(float time) {
    (void)time;
    gameObject().SetLayer(game::Layer::NotCollisionWithBullet);
    StopRoutine(_vulnerable);
    _vulnerable = StartRoutine(setVulnerable());
}

mc::Routine PlayerHealth::setVulnerable() {
    co_await mc::Wait(2);
    if (!isDied) gameObject().SetLayer(game::Layer::Character);
}

void PlayerHealth::UpdateHealthStatus() {
    if (health >= 0 && health <= static_cast<int>(heartSprites.size()) - 1)
        SetHeart(static_cast<size_t>(health), _Faded);
}

// A skin name absent from the catalogue falls through to the next candidate. With no database or
// no match the answer is false, which selects the default clips.
bool PlayerHealth::IsFemaleVoice() const {
    const CharacterDatabase* db = characterDatabase.get();
    if (!db) return false;
    // The skin worn, else the one asked for, else the selected character's: the first the
    // catalogue knows decides.
    auto* skeleton = GetComponentInChildren<mc::SkeletonAnimation>(true);
    const std::string_view skins[] = {
        skeleton ? skeleton->skinName() : std::string_view(),
        skeleton ? std::string_view(skeleton->initialSkinName) : std::string_view(), Context::skinState};
    for (std::string_view skin : skins) {
        if (skin.empty()) continue;
        for (const SkinData& s : db->skinList)
            if (s.skinState == skin) return s.isFemale;
    }
    return false;
}

void PlayerHealth::PlayHurtSound() {
    // The emptiness test comes first, so the skin lookup is skipped when there are no female clips
    // to choose from.
    const auto& list = !femaleHurtSound.empty() && IsFemaleVoice() ? femaleHurtSound : HurtSound;
    if (list.empty()) return;
    const auto& clip = list[static_cast<size_t>(host().random().Range(0, static_cast<int>(list.size())))];
    if (clip) PlayShared(clip.get());
}

void PlayerHealth::PlayDieSound() {
    const auto& clip = femaleDieSound && IsFemaleVoice() ? femaleDieSound : DieSound;
    if (clip) PlayShared(clip.get());
}

}  // namespace game
