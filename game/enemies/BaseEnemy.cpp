/*
 * Gives enemies their shared life cycle: waking from the pool, moving and attacking each frame,
 * taking damage, dying and being switched off for reuse. Update lets movement run before attack,
 * because movement may remove the enemy, and shows the hit reaction last. Damage goes through
 * ApplyDamage, which sets isDeath and then calls Kill once; overrides of Kill rely on that order.
 * Removal off the level skips Kill altogether. Subclasses build on the helpers at the end for
 * animation chains, copied shots and close strikes.
 */
#include "game/enemies/BaseEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Host.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "frontend/AudioManager.h"
#include "game/core/GameLayers.h"
#include "game/core/Names.h"
#include "game/level/AutoDisable.h"
#include "game/level/GameController.h"
#include "game/level/HitStop.h"
#include "game/player/PlayerHealth.h"
#include "profile/ControlOptions.h"
#include "profile/Prefs.h"
#include "profile/ZoneKeys.h"

namespace game {
namespace {

void Increment(std::string_view key) {
    // A missing key counts from 0, and the sum stops at the integer limit instead of wrapping.
    // Kill saves once after all its changes.
    Prefs::SetInt(key, Prefs::SaturatingAdd(Prefs::GetInt(key, 0), 1));
}

// The hit flash tints towards a light red: the outlines, shading and face still read through it,
// where a pure red would turn the whole drawing into dark red blocks.
const mc::Color kHitTint{1.0f, 0.55f, 0.5f, 1.0f};

bool IsColor(mc::Color c, mc::Color d) {
    float dr = c.r - d.r, dg = c.g - d.g, db = c.b - d.b, da = c.a - d.a;
    // Compares with a small tolerance, about 0.00001 per channel, instead of demanding exact
    // floats.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

std::string_view BaseEnemy::Name(AnimationName name) {
    switch (name) {
        case AnimationName::move:
            return "move";
        case AnimationName::attack:
            return "attack";
        case AnimationName::idle:
            return "idle";
        case AnimationName::die:
            return "die";
        case AnimationName::hurt:
            return "hurt";
    }
    // Reached only by a value outside the enum.
    return "move";
}

void BaseEnemy::Bind(mc::FieldIO& io) {
    // The strings are the keys of the data, so renaming a member must leave its key alone.
    io("isLastMonsterOfStage", isLastMonsterOfStage);
    io("canAttackOnOutOfScreen", canAttackOnOutOfScreen);
    io("destroyedOnOutOfScreen", destroyedOnOutOfScreen);
    io("dieSound", dieSound);
    io("appearSound", appearSound);
    io("isBoss", isBoss);
    io("autoFlip", autoFlip);
    io("_anim", _anim);
    io("runSpeed", runSpeed);
    io("spriteRen", spriteRen);
    io("skeletonAnim", skeletonAnim);
    io("delayDieAnimTime", delayDieAnimTime);
    io("explosionEffect", explosionEffect);
    io("damagedSprite", damagedSprite);
    io("attackRange", attackRange);
    io("dollarRewared", dollarRewared);
    io("isNotAllowMeleeAttack", isNotAllowMeleeAttack);
    io("player", player);
    io("flipDelayTime", flipDelayTime);
    io("hp", hp);
    io("hitKnock", hitKnock);
    io("hitSquash", hitSquash);
    io("hitReactSeconds", hitReactSeconds);
    io("hitSparks", hitSparks);
    io("hitSparkCount", hitSparkCount);
}

void BaseEnemy::Awake() {
    _body = GetComponent<mc::Rigidbody2D>();
    _colliders.reserve(8);
    _scratch.reserve(8);
}

void BaseEnemy::Start() {
    isDeath = false;
    _currentRunSpeed = runSpeed;
    _currentHp = hp;
    // This skeleton sits on the animator's object and may differ from skeletonAnim, so flashes and
    // reactions are applied to both.
    if (mc::Animator* a = _anim.get())
        if (auto* skel = a->gameObject().GetComponent<mc::SkeletonAnimation>()) _skeletonAnimator = skel;
}

GameController* BaseEnemy::Level() {
    return GameController::instance.get();
}

bool BaseEnemy::OnScreen() const {
    GameController* gc = Level();
    // Without a level or its borders the enemy counts as on screen, so it can still attack. Height
    // is not looked at.
    if (!gc || !gc->leftBounder || !gc->rightBounder) return true;
    float x = transform().position().x;
    return x >= gc->leftBounder->transform().position().x && x <= gc->rightBounder->transform().position().x;
}

bool BaseEnemy::AtEdgeFacingOut(bool leftEdge, float margin) const {
    GameController* gc = Level();
    if (!gc) return false;
    const mc::GameObject* edge = (leftEdge ? gc->leftBounder : gc->rightBounder).get();
    // Only an enemy facing the edge counts. Once turned it may still be inside the margin, and
    // without this test it would turn back every frame.
    if (!edge || _isfacingLeft != leftEdge) return false;
    float x = transform().position().x, edgeX = edge->transform().position().x;
    // With the left edge at -10 and a margin of 1, this holds from x = -9 outwards.
    return leftEdge ? x <= edgeX + margin : x >= edgeX - margin;
}

void BaseEnemy::HoverBetweenEdges(float margin) {
    // The second check sees the facing the first may have turned.
    if (AtEdgeFacingOut(true, margin)) Flip();
    if (AtEdgeFacingOut(false, margin)) Flip();
    if (mc::Rigidbody2D* rb = _body.get()) rb->SetVelocity({_currentRunSpeed * FacingDirection().x, 0});
}

void BaseEnemy::Update() {
    // A dead enemy's flash and reaction stop here too, which is why Kill clears them itself.
    if (isDeath) return;
    if (_currentHp > 0) {
        UpdateMoving();
        // Movement may have removed the enemy; a removed enemy attacks no more.
        if (!isDeath) {
            if (!canAttackOnOutOfScreen && OnScreen()) UpdateAttack();
            if (canAttackOnOutOfScreen) UpdateAttack();
        }
        // Uses the range found by UpdateMoving. Turning right happens at once, turning left waits
        // for the cooldown, and a player at the same x causes no turn.
        if (autoFlip && _isInRange && player && !isDeath) {
            float px = player->transform().position().x;
            float x = transform().position().x;
            if (px > x && _isfacingLeft)
                Flip();
            else if (px < x && !_isfacingLeft && _currentFlipCount <= 0)
                Flip();
        }
    }
    StepReaction();
    // Each renderer takes its own step of the shared counter.
    if (mc::SpriteRenderer* s = spriteRen.get()) Flash(s);
    if (mc::SkeletonAnimation* s = skeletonAnim.get()) Flash(s);
    if (mc::SkeletonAnimation* s = _skeletonAnimator.get()) Flash(s);
}

mc::Color BaseEnemy::HitTint() {
    return kHitTint;
}

void BaseEnemy::Flash(mc::Colored* renderer) {
    if (_currentDamageTime > 0) {
        // Counts calls, not seconds, so the flash lasts for fewer frames when several renderers
        // share it.
        _currentDamageTime -= 1;
        // With one renderer and a count of 9, the colour changes at 6 and 3, and the call after 0
        // is reached restores white. The count must be a whole number for the remainder test to
        // work.
        if (_currentDamageTime > 0 && std::fmod(_currentDamageTime, 3.0f) == 0) {
            // The reduced-flash option tones the flash colour down towards white.
            mc::Color flash = mc::Color::Lerp(mc::Color::White(), kHitTint, ControlOptions::FlashScale());
            renderer->SetColor(IsColor(renderer->color(), flash) ? mc::Color::White() : flash);
        }
    } else {
        // Written on every frame without a flash, so another tint set on these renderers does not
        // last.
        renderer->SetColor(mc::Color::White());
    }
}

void BaseEnemy::React() {
    // Needs a duration and at least one effect. A new hit during a reaction starts it over at full
    // strength.
    if (hitReactSeconds > 0 && (hitKnock != 0 || hitSquash != 0)) {
        _reactLeft = hitReactSeconds;
        // Away from the player; without one, back against the facing.
        float away =
            player ? transform().position().x - player->transform().position().x : -FacingDirection().x;
        // An enemy at 5 with the player at 2 is knocked right (+1). Standing at the same x also
        // counts as right.
        _reactDir = away < 0 ? -1.0f : 1.0f;
    }
    if (mc::ParticleSystem* sparks = hitSparks.get())
        if (sparks->gameObject().activeInHierarchy()) sparks->Emit(hitSparkCount);
}

void BaseEnemy::StepReaction() {
    if (_reactLeft <= 0) return;
    // Clamped at 0, so the last step writes offset 0 and scale 1, and the picture ends exactly in
    // its true pose.
    _reactLeft = std::max(0.0f, _reactLeft - mc::Time::deltaTime());
    float k = hitReactSeconds > 0 ? _reactLeft / hitReactSeconds : 0;
    k *= k;  // a sharp knock that eases home
    // With half the time left k is 0.25: a knock of 0.4 shows as 0.1, a squash of 0.2 as 1.05 wide
    // and 0.95 high. Only the drawn picture moves; body and colliders stay put.
    mc::Vec2 offset{_reactDir * hitKnock * k, 0};
    mc::Vec2 scale{1 + hitSquash * k, 1 - hitSquash * k};
    ShowReaction(spriteRen.get(), offset, scale);
    ShowReaction(skeletonAnim.get(), offset, scale);
    ShowReaction(_skeletonAnimator.get(), offset, scale);
}

void BaseEnemy::ClearReaction() {
    _reactLeft = 0;
    // Zeroing the timer would not be enough: StepReaction writes nothing once it is 0, and the
    // last offset would stay.
    ShowReaction(spriteRen.get(), {0, 0}, {1, 1});
    ShowReaction(skeletonAnim.get(), {0, 0}, {1, 1});
    ShowReaction(_skeletonAnimator.get(), {0, 0}, {1, 1});
}

void BaseEnemy::ShowReaction(mc::Renderer2D* renderer, mc::Vec2 offset, mc::Vec2 scale) {
    if (!renderer) return;
    renderer->pictureOffset = offset;
    renderer->pictureScale = scale;
}

void BaseEnemy::UpdateMoving() {
    // Overrides that skip this base call also lose the cooldown, the range test and the removal
    // below.
    if (_currentFlipCount > 0) _currentFlipCount -= mc::Time::deltaTime();
    mc::Vec3 pos = transform().position();
    if (player) {
        // Only horizontal distance counts. Without a player the last answer is kept.
        float d = std::fabs(player->transform().position().x - pos.x);
        if (d <= attackRange)
            _isInRange = true;
        else if (d > attackRange)
            _isInRange = false;
    }
    GameController* gc = Level();
    // Only the left side removes, and only one unit past the border.
    if (gc && gc->leftBounder && pos.x < gc->leftBounder->transform().position().x - 1 && !isDeath &&
        destroyedOnOutOfScreen) {
        isDeath = true;
        DisableImtemediate();
        return;
    }
    // Falling out of the level removes the enemy whatever destroyedOnOutOfScreen says.
    if (!isDeath && pos.y < kFallOutY) {
        isDeath = true;
        DisableImtemediate();
    }
}

mc::Routine BaseEnemy::Attack() {
    co_await mc::Wait(0.5f);
}

void BaseEnemy::ApplyDamage(int dmg) {
    if (damagedSprite) {
        mc::SpriteRenderer* s = spriteRen ? spriteRen.get() : GetComponent<mc::SpriteRenderer>();
        if (s) s->SetSprite(damagedSprite.get());
    }
    _currentDamageTime = kHitFlashFrames;
    if (!isDeath) React();
    // From 5 health, a hit of 7 goes to 0 here, a hit of 5 reaches 0 in the branch below, and a
    // hit of 3 leaves 2 and returns. Health does not drop below 0.
    if (_currentHp < dmg) {
        _currentHp = 0;
    } else if (_currentHp > 0) {
        _currentHp -= dmg;
        if (_currentHp > 0) return;
    }
    // Hits on a dead enemy end here, so one life brings one Kill and one reward.
    if (isDeath) return;
    // Must come before the call: Kill and its overrides return at once while this is false.
    isDeath = true;
    Kill();
}

void BaseEnemy::Hit(int dmg) {
    ApplyDamage(dmg);
}

void BaseEnemy::HitDelay(int dmg, const mc::AudioClip* meleeSound) {
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(DelayedHit(dmg, meleeSound));
}

mc::Routine BaseEnemy::DelayedHit(int dmg, const mc::AudioClip* meleeSound) {
    co_await mc::Wait(0.3f);
    // The sound plays even if the enemy died during the wait; only the damage is dropped. The clip
    // must stay alive for those 0.3 s.
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(meleeSound);
    if (isDeath) co_return;
    ApplyDamage(dmg);
}

void BaseEnemy::PlayShared(const mc::AssetRef<mc::AudioClip>& clip) {
    // An unset clip or an absent audio manager simply means silence.
    if (!clip) return;
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(clip);
}

void BaseEnemy::CollectColliders() {
    // The vector is reused to spare allocations, so its contents hold only until the next call.
    _colliders.clear();
    gameObject().GetComponentsInChildren(_colliders, true);
}

void BaseEnemy::Kill() {
    if (!isDeath) return;
    // Update no longer runs the flash once isDeath is set, so a tint shown at this moment would
    // stay on the corpse.
    if (mc::SpriteRenderer* s = spriteRen.get()) s->SetColor(mc::Color::White());
    // The death animation plays from the true pose.
    ClearReaction();
    PlayShared(dieSound);
    HitStop::OnKill();

    // Kill statistics by the object's name (several may apply).
    const std::string& name = gameObject().name();
    // Only added up in Prefs here; the single Save below stores these together with the zone
    // progress.
    Increment("MonsterKilled");
    if (NameHas(name, "girida") || NameHas(name, "d-cokka")) Increment("TankKilled");
    if (NameHas(name, "masknell") || NameHas(name, "shobu")) Increment("HelicopterKilled");
    if (NameHas(name, "soldier") || NameHas(name, "frogman") || NameHas(name, "captain"))
        Increment("HumanKilled");

    GameController* gc = Level();
    if (isLastMonsterOfStage) {
        // Without a level the clear is credited to the first zone. Clearing a zone sets its own
        // key and its mission progress, and for zones 1 and 2 the key of the next one.
        std::string zone = gc ? ZoneKeys::ClearedOfZone(gc->zoneName) : std::string("zone1");
        Prefs::SetFloat(ZoneKeys::MissionProgressOfZone(zone), 1);
        if (zone == "zone1") Prefs::SetInt("zone2", 1);
        if (zone == "zone2") Prefs::SetInt("zone3", 1);
        Prefs::SetInt(zone, 1);
    }
    Prefs::Save();

    // Colliders with a material are the body and hit boxes; the rest keep the corpse on the ground.
    CollectColliders();
    for (mc::Collider2D* c : _colliders)
        if (c->hasMaterial()) c->SetEnabled(false);
    if (mc::Animator* a = _anim.get()) a->SetTrigger("die");
    // Takes the corpse off the Enemy layer, so queries for that layer no longer find it.
    // OnEnableEnemy puts it back.
    gameObject().SetLayer(mc::Layer::Water);
    if (mc::GameObject* fx = explosionEffect.get()) fx->SetActive(true);
    if (isLastMonsterOfStage && gc) gc->Win();
    // Routines need an active object, so this is asked after the effects and the win have run, and
    // once more for the next routine.
    if (gc && gameObject().activeInHierarchy())
        StartRoutine(gc->CollectDollar(dollarRewared, transform().position()));
    if (gameObject().activeInHierarchy()) StartRoutine(WaitToDisable());
}

mc::Routine BaseEnemy::WaitToDisable() {
    co_await mc::Wait(delayDieAnimTime);
    // Switched off, not destroyed: the object can be woken again through OnEnableEnemy.
    gameObject().SetActive(false);
}

void BaseEnemy::DisableImtemediate() {
    // Bypasses Kill, so there is no sound, statistic, reward or level win. The flag and the zero
    // health stop the rest of the current Update from attacking.
    isDeath = true;
    _currentHp = 0;
    gameObject().SetActive(false);
}

void BaseEnemy::Flip() {
    _currentFlipCount = flipDelayTime;
    // Flag and sign of the scale change together: a positive x scale means facing left, which
    // OnEnableEnemy also relies on.
    _isfacingLeft = !_isfacingLeft;
    mc::Vec3 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
}

void BaseEnemy::OnTriggerEnter2D(mc::Collider2D& other) {
    // The cooldown keeps several such triggers entered in quick succession from turning the enemy
    // back and forth.
    if (NameHas(other.gameObject().name(), "outofsafezone") && _currentFlipCount <= 0) Flip();
}

void BaseEnemy::OnEnableEnemy() {
    mc::Animator* a = _anim.get();
    if (a && !a->enabled()) a->SetEnabled(true);
    // A delayed hit or switch-off left from the previous life must not reach the new one.
    StopAllRoutines();
    PlayShared(appearSound);
    // A "die" trigger not yet used up would send the woken enemy straight into its death
    // animation.
    if (a) a->ResetTrigger("die");
    _currentDamageTime = 0;
    ClearReaction();
    if (_wokenBefore) {
        // Reused from the pool: the pose and motion it had when it went are put back to a new one's.
        if (mc::SkeletonAnimation* s = skeletonAnim.get()) s->Restart();
        // With move recorded here, the PlayAnim call below returns at its first check and leaves
        // the restarted skeleton as it is.
        _currentAnim = AnimationName::move;
        if (mc::Rigidbody2D* rb = _body.get()) rb->SetVelocity({0, 0});
    }
    _wokenBefore = true;
    PlayAnim(AnimationName::move, true);
    CollectColliders();
    // Undoes Kill, which switched off the colliders with a material.
    for (mc::Collider2D* c : _colliders) c->SetEnabled(true);
    gameObject().SetLayer(game::Layer::Enemy);
    if (mc::GameObject* fx = explosionEffect.get()) {
        fx->SetActive(false);
        // Children may have been switched off one by one, and activating the parent later would
        // not bring them back.
        for (int i = 0; i < fx->transform().childCount(); ++i)
            fx->transform().GetChild(i)->gameObject().SetActive(true);
        if (auto* timer = fx->GetComponent<AutoDisable>()) timer->autoDisableTime = 6;
    }
    _isInRange = false;
    _isAttacked = false;
    _isfacingLeft = true;
    _currentHp = hp;
    _currentRunSpeed = runSpeed;
    _currentFlipCount = flipDelayTime;
    mc::Vec3 s = transform().localScale();
    // Facing was just reset to left, so a scale still mirrored from the last life has to be turned
    // positive to match.
    if (s.x < 0) {
        s.x = -s.x;
        transform().SetLocalScale(s);
    }
    isDeath = false;
}

void BaseEnemy::PlayAnim(AnimationName name, bool isLoop) {
    // Lets callers ask for the same animation every frame without restarting it.
    if (name == _currentAnim) return;
    std::string_view n = Name(name);
    if (mc::Animator* a = _anim.get())
        if (a->HasState(n)) a->Play(n);
    if (mc::SkeletonAnimation* s = skeletonAnim.get())
        if (s->HasAnimation(n)) s->SetAnimation(0, n, isLoop);
    // Recorded even if neither animator has the animation, so the search is not repeated on every
    // call.
    _currentAnim = name;
}

// Unlike the enum version, this restarts the animation at each call and leaves _currentAnim
// untouched. A later enum call for the name still recorded there is therefore ignored.
void BaseEnemy::PlayAnim(std::string_view name, bool isLoop) {
    if (mc::Animator* a = _anim.get())
        if (a->HasState(name)) a->Play(name);
    if (mc::SkeletonAnimation* s = skeletonAnim.get())
        if (s->HasAnimation(name)) s->SetAnimation(0, name, isLoop);
}

// The names are taken by value because the routine outlives the caller's strings. It does not
// start anim1; the caller plays that first.
mc::Routine BaseEnemy::PlayAnimAfterAnim(std::string anim1, std::string anim2, bool isLoop) {
    mc::SkeletonAnimation* s = skeletonAnim.get();
    // Without a skeleton there is no length to wait for, so anim2 follows after a wait of 0.
    co_await mc::Wait(s ? s->GetAnimationDuration(anim1) : 0);
    PlayAnim(std::string_view(anim2), isLoop);
}

void BaseEnemy::FindBulletTemplate(mc::Handle<mc::GameObject>& field) const {
    // A template set in data wins. If no child is called "Bullet" either, the field stays empty
    // and CopyAt returns null.
    if (field) return;
    if (mc::Transform* t = transform().Find("Bullet")) field = &t->gameObject();
}

mc::GameObject* BaseEnemy::CopyAt(const mc::GameObject* tmpl) {
    if (!tmpl) return nullptr;
    return CopyAt(tmpl, tmpl->transform().position(), tmpl->transform().rotation());
}

mc::GameObject* BaseEnemy::CopyAt(const mc::GameObject* tmpl, mc::Vec3 position, float rotation) {
    if (!tmpl) return nullptr;
    mc::CopyPlacement at;
    at.position = position;
    at.rotation = rotation;
    // Nothing here switches the copy on. Callers set it up first and then activate it themselves
    // or through Push.
    return host().Instantiate(*tmpl, at);
}

mc::Vec3 BaseEnemy::PlayerPosition() const {
    // Falling back to the enemy's own place makes an aim taken from there a zero vector, so
    // callers that need a direction must allow for it.
    return player ? player->transform().position() : transform().position();
}

void BaseEnemy::Push(mc::GameObject& shot, mc::Vec2 force) {
    // Switched on before the push, so the force goes to an active body.
    shot.SetActive(true);
    if (auto* rb = shot.GetComponent<mc::Rigidbody2D>()) rb->AddForce(force, mc::ForceMode2D::Force);
}

bool BaseEnemy::CloseStrike(float radius) {
    mc::Vec2 centre = transform().position().xy() + mc::Vec2{-0.3f, 0};
    mc::Collider2D* c =
        mc::Physics2D::OverlapCircle(centre, radius, mc::LayerMask::Of(game::Layer::Character));
    if (!c) return false;
    float x = transform().position().x;
    float cx = c->gameObject().transform().position().x;
    // A target at exactly the same x counts as in front for both facings.
    bool facingSide = _isfacingLeft ? cx <= x : cx >= x;
    if (!facingSide) return false;
    // The known player is preferred over the object found, which may be only a part of it.
    mc::GameObject* target = player.get();
    if (!target) target = &c->gameObject();
    // A player moved to this layer takes no close hits.
    if (target->layer() == game::Layer::NotCollisionWithBullet) return false;
    PlayerHealth* health = target->GetComponent<PlayerHealth>();
    // The collider may sit on a child, so its parents are searched as well. True is returned only
    // after damage has been dealt out.
    if (!health) health = c->gameObject().GetComponentInParent<PlayerHealth>();
    if (!health) return false;
    health->TakeDamage(1);
    return true;
}

}  // namespace game
