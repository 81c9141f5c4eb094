#pragma once
// The player's hit points, shown as a row of hearts on the HUD. Damage from enemy shots, bodies and
// traps moves the player to the immune layer for 2 s behind a blood overlay; death stops the
// player and asks the level controller for the lose panel 2.5 s later.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/data/AssetRef.h"
#include "profile/CharacterDatabase.h"

namespace game {

class PlayerControl;

class PlayerHealth : public mc::Component {
public:
    /// The last PlayerHealth created.
    static inline mc::Handle<PlayerHealth> instance;

    // Configuration.
    int maxHealth = 3;
    int health = 3;
    /// One heart per hit point, left to right; white when full, _Faded when lost.
    std::vector<mc::Handle<mc::GameObject>> heartSprites = std::vector<mc::Handle<mc::GameObject>>(6);
    mc::Color _Faded{1, 1, 1, 0.15f};
    std::vector<mc::AssetRef<mc::AudioClip>> HurtSound;
    mc::AssetRef<mc::AudioClip> DieSound;
    /// Voices of the characters the catalogue marks as female; the skin the player's skeleton
    /// wears picks the character. Empty: everyone uses HurtSound and DieSound.
    std::vector<mc::AssetRef<mc::AudioClip>> femaleHurtSound;
    mc::AssetRef<mc::AudioClip> femaleDieSound;
    mc::AssetRef<CharacterDatabase> characterDatabase;

    // Run time.
    bool isDied = false;
    /// Game time of the last body contact that did damage.
    float lastHitTime = 0;
    mc::Handle<PlayerControl> playerControl;
    mc::Handle<mc::GameObject> _bloodyScreenEffect;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void OnCollisionEnter2D(const mc::Collision2D& collision) override;

    /// Loses `dmg` hit points; nothing once the level is won or while dead.
    void TakeDamage(int dmg);
    /// Dies at once whatever the health (a death zone).
    void KillImediate();
    /// Death: counted, the controller stopped, the lose panel 2.5 s later. Once per life.
    void Die();
    /// Full reset: 3 + the selected character's shield, every such heart white.
    void OnEnableHealth();
    /// One extra point while 0 < health <= 5 (never above the six hearts).
    void BonusHealth();
    void Heal(int amount);
    /// Immune for 2 s (the argument is not used).
    void MakeInvulnerableFor(float time);
    /// Fades the heart at index `health` when there is one.
    void UpdateHealthStatus();
    void PlayHurtSound();
    void PlayDieSound();
    /// The character shown is one the catalogue marks as female.
    bool IsFemaleVoice() const;

    MC_CALLS(mc::Component, MC_CALL(PlayerHealth, KillImediate), MC_CALL(PlayerHealth, OnEnableHealth),
             MC_CALL(PlayerHealth, BonusHealth), MC_CALL_ARG(PlayerHealth, TakeDamage, int),
             MC_CALL_ARG(PlayerHealth, Heal, int))

private:
    bool LevelWon() const;
    void RestartHurt();
    void SetHeart(size_t index, mc::Color c);
    void WhiteUpTo(int count);
    mc::Routine HurtEff();
    mc::Routine WaitToShowFailPanel();
    mc::Routine setVulnerable();

    mc::RoutineHandle _hurt;
    mc::RoutineHandle _vulnerable;
};

}  // namespace game
