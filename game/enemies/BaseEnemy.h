#pragma once
// Base of every hostile thing in a level: soldiers, creatures, drones, turrets, vehicles, the
// automatic door and the bosses. It owns health and the damage interface that projectiles and the
// player's melee call, waking from the pool, facing and turning, the player-in-range test, the rule
// that enemies attack only while on screen, the red hit flash, and death (kill counters, mission
// completion for the stage's last enemy, the coin drop, switching the object off afterwards).
// Facing: the art faces left while the horizontal scale is positive; turning negates it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/data/AssetRef.h"
#include "engine/render/Sprite.h"

namespace mc {
class Animator;
class Collider2D;
class Colored;
class ParticleSystem;
class Renderer2D;
class Rigidbody2D;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace mc

namespace game {

class GameController;

class BaseEnemy : public mc::Component {
public:
    /// The colour the hit flash tints the drawing with, every third frame.
    static mc::Color HitTint();
    /// Value names are the animation and state names played.
    enum class AnimationName { move = 0, attack = 1, idle = 2, die = 3, hurt = 4 };
    static std::string_view Name(AnimationName name);

    /// Frames a hit flashes for.
    static constexpr float kHitFlashFrames = 10;
    /// Below this height an enemy has fallen out of the level.
    static constexpr float kFallOutY = -7;

    // ---- Configuration ----
    /// Overwritten by the encounter trigger at each wake; killing this enemy completes the mission.
    bool isLastMonsterOfStage = false;
    bool canAttackOnOutOfScreen = false;
    /// Removed silently once more than 1 unit left of the left screen bound.
    bool destroyedOnOutOfScreen = true;
    mc::AssetRef<mc::AudioClip> dieSound;
    mc::AssetRef<mc::AudioClip> appearSound;
    /// Never struck in melee.
    bool isBoss = false;
    /// Turns to face the player while the player is in range.
    bool autoFlip = false;
    /// Optional frame animator: states named by AnimationName and a trigger "die".
    mc::Handle<mc::Animator> _anim;
    float runSpeed = 0.5f;
    /// Optional; tinted by the hit flash.
    mc::Handle<mc::SpriteRenderer> spriteRen;
    /// Optional; plays AnimationName animations and is tinted by the hit flash.
    mc::Handle<mc::SkeletonAnimation> skeletonAnim;
    /// Seconds from death to switching the object off.
    float delayDieAnimTime = 2;
    /// Optional child effect, hidden while alive and shown on death.
    mc::Handle<mc::GameObject> explosionEffect;
    /// Optional; put into the sprite renderer on every hit.
    mc::AssetRef<mc::Sprite> damagedSprite;
    /// Horizontal distance within which the player is in range.
    float attackRange = 3;
    /// Coins dropped on death (paid in coins of 10).
    int dollarRewared = 0;
    bool isNotAllowMeleeAttack = false;
    mc::Handle<mc::GameObject> player;  // set by the enemy pool
    /// Turning cooldown in seconds.
    float flipDelayTime = 1;
    int hp = 3;
    /// The hit reaction, drawing only (no collider, bone or shot origin moves): the picture is
    /// knocked this far away from the player and squashed by this share, springing back over
    /// `hitReactSeconds` of game time.
    float hitKnock = 0.08f;
    float hitSquash = 0.07f;
    float hitReactSeconds = 0.12f;
    /// Optional; armoured kinds throw a few sparks from it on each hit.
    mc::Handle<mc::ParticleSystem> hitSparks;
    int hitSparkCount = 5;

    // ---- Run time ----
    mc::Handle<mc::Rigidbody2D> _body;
    bool _isfacingLeft = true;
    int _currentHp = 0;
    /// Last animation started through the AnimationName form of PlayAnim.
    AnimationName _currentAnim = AnimationName::move;
    /// Dead or removed. Read by encounter triggers, fight zones and the player's firing.
    bool isDeath = false;
    bool _isInRange = false;
    /// Free for the kinds; most mark an attack burst with it. Cleared on wake.
    bool _isAttacked = false;
    float _currentRunSpeed = 0;
    /// A skeleton beside the frame animator, tinted by the hit flash.
    mc::Handle<mc::SkeletonAnimation> _skeletonAnimator;
    /// Hit-flash counter in frames (not seconds).
    float _currentDamageTime = 0;
    /// Game seconds left of the hit reaction, and the way it knocks the picture (-1 or 1).
    float _reactLeft = 0;
    float _reactDir = 1;
    /// Remaining turning cooldown in seconds.
    float _currentFlipCount = 0;
    /// Woken at least once: a later wake is a reuse from the pool.
    bool _wokenBefore = false;

    // ---- Handlers ----
    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void Start() override;
    /// Movement, the on-screen attack step, turning towards the player, then the hit flash.
    void Update() override;
    /// Patrol boundaries: an "OutOfSafeZone" marker turns the enemy once the cooldown is over.
    void OnTriggerEnter2D(mc::Collider2D& other) override;

    // ---- Operations the kinds override ----
    virtual void UpdateMoving();
    virtual void UpdateAttack() {}
    virtual mc::Routine Attack();
    virtual int GetCurrentHP() const { return _currentHp; }
    /// Applies damage; a dead enemy never dies twice.
    virtual void Hit(int dmg);
    /// Death; does nothing unless isDeath is already set.
    virtual void Kill();
    virtual void Flip();
    /// Wakes and resets the enemy after an encounter trigger placed and activated it. A pooled enemy
    /// comes back as a new one: each kind overrides this to clear its own run-time state too.
    virtual void OnEnableEnemy();

    bool GetDeath() const { return isDeath; }
    /// Skipped when `name` is the current animation; records it whether or not one was found.
    void PlayAnim(AnimationName name, bool isLoop);
    /// Always restarts; leaves _currentAnim alone.
    void PlayAnim(std::string_view name, bool isLoop);
    /// A melee strike: after 0.3 s the sound plays and the damage lands (skipping Hit overrides).
    void HitDelay(int dmg, const mc::AudioClip* meleeSound);
    /// Removal without death effects: no sound, coins or kill count.
    void DisableImtemediate();

    /// World direction the enemy faces: (-1, 0) or (1, 0).
    mc::Vec2 FacingDirection() const { return {_isfacingLeft ? -1.0f : 1.0f, 0}; }
    /// The enemy's x lies within the screen bounds (true without a level controller).
    bool OnScreen() const;

    MC_CALLS(mc::Component, MC_CALL(BaseEnemy, DisableImtemediate), MC_CALL(BaseEnemy, Flip),
             MC_CALL(BaseEnemy, OnEnableEnemy))

protected:
    /// The level controller, or null outside a level.
    static GameController* Level();
    /// A copy of `tmpl` at the scene root, at the template's world position (or `position`), keeping
    /// the template's active state (a hidden child template gives an inactive copy); null without one.
    mc::GameObject* CopyAt(const mc::GameObject* tmpl);
    mc::GameObject* CopyAt(const mc::GameObject* tmpl, mc::Vec3 position, float rotation);
    /// `margin` inside the screen's left (or right) edge and facing out past it; false without a level.
    bool AtEdgeFacingOut(bool leftEdge, float margin) const;
    /// A flyer's patrol: turns back `margin` inside either edge and holds a level course at its speed,
    /// so a bump from a body or a blast cannot set it drifting off the screen for good.
    void HoverBetweenEdges(float margin);
    /// The player's world position, or the enemy's own when there is no player.
    mc::Vec3 PlayerPosition() const;
    /// Activates `shot` and pushes its body with force·direction for one physics step.
    static void Push(mc::GameObject& shot, mc::Vec2 force);
    /// The close-range strike: a circle 0.3 left of the enemy on layer "Character"; hurts the player by
    /// 1 when the first collider found lies on the facing side and the player is not immune.
    bool CloseStrike(float radius);
    /// The child "Bullet" when `field` is unset.
    void FindBulletTemplate(mc::Handle<mc::GameObject>& field) const;
    static void PlayShared(const mc::AssetRef<mc::AudioClip>& clip);
    /// Chains animations: waits the full length of the skeleton animation `anim1` (from the skeleton
    /// data; 0 without one), then starts `anim2` through the string form of PlayAnim.
    mc::Routine PlayAnimAfterAnim(std::string anim1, std::string anim2, bool isLoop);

private:
    mc::Routine DelayedHit(int dmg, const mc::AudioClip* meleeSound);
    mc::Routine WaitToDisable();
    /// Hit's damage rule, shared by the delayed strike.
    void ApplyDamage(int dmg);
    void Flash(mc::Colored* renderer);
    /// Starts the hit reaction and the sparks.
    void React();
    /// Steps the hit reaction and puts it on every drawing the flash tints.
    void StepReaction();
    void ClearReaction();
    void ShowReaction(mc::Renderer2D* renderer, mc::Vec2 offset, mc::Vec2 scale);
    void CollectColliders();

    std::vector<mc::Collider2D*> _colliders;
    std::vector<mc::Collider2D*> _scratch;
};

}  // namespace game
