/*
 * Turns the player's input into movement, poses and shots. Each frame Update works out ground
 * contact, reads keys and stick into the shared `state` record and lets the timers run down; each
 * physics step FixedUpdate turns that record into a pose, then a velocity, then automatic fire. A
 * fire press runs from OnFire through CheckMelee, which strikes an enemy in reach or falls through
 * to TakeShot and the gun's own firing method. Bullets, grenades and casings come from the level's
 * pool, and catalogue records supply range, ammunition and pool keys. Start must run first, since
 * it stores the body, the colliders and the picture's resting place.
 */
#include "game/player/PlayerControl.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Host.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "frontend/AudioManager.h"
#include "game/core/GameLayers.h"
#include "game/core/Names.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/AutoDisable.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"
#include "game/player/PlayerHealth.h"
#include "game/projectiles/AddForceToBullet.h"
#include "game/projectiles/Bullet.h"
#include "game/projectiles/SinBullet.h"
#include "profile/GunData.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace game {
namespace {

using A = PlayerControl::AnimationName;
using B = PlayerControl::BulletType;
using Form = PlayerControl::BodyForm;
using Dir = PlayerControl::HandDirection;

// ---- Tuning ----
// Movement.
/// Crouched walking and the slow poses go at this share of the running speed.
constexpr float kSlowSpeedShare = 0.5f;
/// The stick's angle is read from straight down.
constexpr float kStickAngleFromDown = 90.0f;
/// After a jump the respawn point is moved back this far against the jump's direction.
constexpr float kRespawnStepBack = 0.6f;
/// A jump already rising slower than the first speed gets the whole push, slower than the second
/// the first share of it, else the second share.
constexpr float kJumpRisingSlow = 0.5f, kJumpRisingFast = 1;
constexpr float kJumpPushRising = 0.5f, kJumpPushFast = 0.2f;
// Hit boxes: the head circle's height and the body box, standing and crouched.
constexpr float kHeadStanding = 1.25f, kHeadCrouched = 0.8f;
// With the offset as the box's centre, the standing box spans 0.33 to 1.27 in height and the
// crouched one 0.35 to 1.05. The feet stay almost where they are while the top drops by 0.22, so a
// crouch ducks without lifting the player off the ground.
constexpr mc::Vec2 kBoxOffsetStanding{0, 0.8f}, kBoxOffsetCrouched{0, 0.7f};
constexpr mc::Vec2 kBoxSizeStanding{0.63f, 0.94f}, kBoxSizeCrouched{0.63f, 0.7f};
// Poses.
/// A shot or a strike holds its pose this long (the hold counts down from kPoseHoldStart); while
/// the hold is above kMeleePoseHold no other pose is chosen and no melee strikes.
constexpr float kPoseHoldStart = 1, kMeleePoseHold = 0.5f;
/// A fire cool-down above this keeps the resting pose.
constexpr float kRestPoseCooldown = 0.5f;
// The camera and the respawn point.
/// A point counts as on screen this far inside the view's sides and top.
constexpr float kOnScreenMargin = 1;
/// A ground box counts as on screen with this share of its width inside (as 1 / divisor) and this
/// much room above it.
constexpr float kBoxOnScreenDivisor = 2.5f, kBoxHeadroom = 1.5f;
/// The respawn point stands this high above the last ground point, or above a ground box's top.
constexpr float kRespawnLift = 0.3f, kRespawnAboveBox = 0.8f;
/// Ground boxes searched around the player; on one this wide the point moves a third to its left.
constexpr float kRespawnSearchRadius = 10, kWideGround = 4, kWideGroundShift = 3;
// Firing.
/// Automatic-fire thresholds as shares of fireSpeed, for the guns that differ.
constexpr float kFireShareM = 0.4f, kFireShareS = 1.5f, kFireShareL = 0.7f, kFireShareC = 0.8f;
/// The melee circle's centre is this far ahead of the melee point.
constexpr float kMeleeReach = 0.4f;
/// A melee strike on a gate does this much; on anything else it kills.
constexpr int kGateMeleeDamage = 5;
/// The D gun fires bursts of this many, then rests.
constexpr int kBurstD = 2;
// Written into _attackingTime like the other cool-downs. It lies below kRestPoseCooldown, so
// DetectAnim keeps the shooting pose through the rest instead of dropping to the idle one.
constexpr float kBurstRestD = 0.2f;
/// The S gun's pellets live this long; its cool-down after a shot.
constexpr float kPelletLifeS = 0.1f, kCooldownS = 0.55f;
/// The C gun's cool-down, and how far around the player its shot looks for an enemy to home on.
constexpr float kCooldownC = 0.175f, kHomingRadius = 10;
/// A running shot flies faster by the running speed times this.
constexpr float kRunShotBoost = 200;
/// The L gun: aim jitter and running boost, one beam and two.
constexpr float kJitterL = 0.04f, kJitterTwinL = 0.06f;
constexpr float kRunShotBoostL = 200, kRunShotBoostTwinL = 300;
/// The N gun's twin shots: weave amplitude, and the push as shares of shootForce and the running speed.
constexpr float kWeaveAmplitude = 1;
constexpr float kTwinPushShare = 0.01f, kTwinRunShare = 7;
// Grenades.
/// The throw: the grenade leaves the hand after the first wait and the throw pose ends after the
/// second.
constexpr float kThrowDelay = 0.05f, kThrowPoseAfter = 0.1f;
constexpr float kGrenadeScale = 0.3f, kGrenadeHandOffset = 0.5f;
/// The push: forwards by the running speed times the first plus the second, and upwards.
constexpr float kThrowRunShare = 40, kThrowForward = 300, kThrowUp = 350;
// Spent casings.
constexpr float kCasingOffset = 0.5f, kCasingScale = 0.51f;
/// The sideways and the outward push are drawn from these ranges; the push lands this far beside
/// the casing's centre, so that it spins.
constexpr float kCasingSideMin = 25.5f, kCasingSideMax = 65.2f;
constexpr float kCasingOutMin = 70.5f, kCasingOutMax = 120.5f;
constexpr float kCasingSpinArm = 0.2f;

// Indexed by the enum's value, so the order must match AnimationName. DetectAnim also reaches the
// S gun's pose by adding 1 to the ordinary one, so a shooting pose must be followed directly by
// its twin ending in R, as jump_shoot is by jump_shootR.
constexpr std::string_view kAnimationNames[PlayerControl::kAnimationCount] = {"die",
                                                                              "die2",
                                                                              "jump",
                                                                              "jump_bot",
                                                                              "jump_melee",
                                                                              "jump_shoot",
                                                                              "jump_shootR",
                                                                              "jump_shoot_bot",
                                                                              "jump_shoot_botR",
                                                                              "jump_shoot_top",
                                                                              "jump_shoot_topR",
                                                                              "jump_throw",
                                                                              "jump_top",
                                                                              "melee",
                                                                              "run",
                                                                              "run_melee",
                                                                              "run_shoot",
                                                                              "run_shootR",
                                                                              "run_shoot_top",
                                                                              "run_shoot_topR",
                                                                              "run_throw",
                                                                              "run_top",
                                                                              "sit_idle",
                                                                              "sit_melee",
                                                                              "sit_move",
                                                                              "sit_move_melee",
                                                                              "sit_move_shoot",
                                                                              "sit_move_shootR",
                                                                              "sit_move_throw",
                                                                              "sit_shoot",
                                                                              "sit_shootR",
                                                                              "sit_throw",
                                                                              "stand_idle",
                                                                              "stand_idle_top",
                                                                              "stand_shoot",
                                                                              "stand_shootR",
                                                                              "stand_shoot_top",
                                                                              "stand_shoot_topR",
                                                                              "stand_throw_grenade"};

// Indexed by BulletType, and used as the search text for the gun catalogue and as the saved
// default gun. The spelling is therefore data: a changed letter here can make GunRecord find
// nothing, and then no bullet is drawn from the pool.
constexpr std::string_view kBulletNames[PlayerControl::kBulletTypeCount] = {
    "BulletM", "BulletS", "BulletD", "Geranade", "BulletN", "BulletL", "BulletC"};

/// Poses in which the player does not walk: standing still, aiming straight up, shooting from a crouch.
const std::array<bool, PlayerControl::kAnimationCount>& StandStillPoses() {
    // Built once, on the first call, by matching parts of the names. "stand_shoot_top" and
    // "sit_shoot" take in their R twins as well, while sit_move_shoot does not contain "sit_shoot"
    // and so still lets the player walk. A renamed or added pose can change group through its name
    // alone.
    static const auto table = [] {
        std::array<bool, PlayerControl::kAnimationCount> t{};
        for (int i = 0; i < PlayerControl::kAnimationCount; ++i) {
            std::string_view n = kAnimationNames[i];
            t[static_cast<size_t>(i)] =
                NameHas(n, "idle") || NameHas(n, "stand_shoot_top") || NameHas(n, "sit_shoot");
        }
        return t;
    }();
    return table;
}

/// One row of the animation choice: speed and the pose for each action, with its loop flag.
struct PoseRow {
    // True picks _slowSpeed, half the running speed, for as long as the row is in use.
    bool slow;
    A idle, fire, melee, toss;
    // Fire and toss need no flag: DetectAnim loops every fire pose and plays every toss once.
    bool idleLoop, meleeLoop;
};
constexpr PoseRow kIdleSide{false, A::stand_idle, A::stand_shoot, A::melee, A::stand_throw_grenade,
                            true,  true};
constexpr PoseRow kIdleUp{
    false, A::stand_idle_top, A::stand_shoot_top, A::melee, A::stand_throw_grenade, true, true};
constexpr PoseRow kSitSide{true, A::sit_move, A::sit_shoot, A::sit_melee, A::sit_throw, true, true};
// Used while the stick is held. Its fire pose is sit_move_shoot, which is not among the
// stand-still poses, so a crouched player keeps walking while shooting; kSitSide uses sit_shoot,
// which stops him.
constexpr PoseRow kSitSideHeld{true, A::sit_move, A::sit_move_shoot, A::sit_move_melee, A::sit_move_throw,
                               true, true};
constexpr PoseRow kSitDown{true, A::sit_idle, A::sit_shoot, A::sit_melee, A::sit_throw, true, true};
constexpr PoseRow kJumpSide{false, A::jump, A::jump_shoot, A::jump_melee, A::jump_throw, false, false};
constexpr PoseRow kJumpUp{false, A::jump_top, A::jump_shoot_top, A::jump_melee, A::jump_throw, true, true};
constexpr PoseRow kJumpDown{false, A::jump_bot, A::jump_shoot_bot, A::jump_melee, A::jump_throw, true, true};
constexpr PoseRow kRunSide{false, A::run, A::run_shoot, A::run_melee, A::run_throw, true, true};
constexpr PoseRow kRunUp{false, A::run_top, A::run_shoot_top, A::melee, A::run_throw, true, true};

// Picks the row for a form and a hand direction. Idle or Run with the hand down, and Sit with the
// hand up, have no row and give null; DetectAnim then keeps the current pose and speed. Jump has a
// row for every direction, because anything that is neither sideways nor up counts as down.
const PoseRow* RowFor(Form form, Dir dir, bool joystickHeld) {
    bool side = dir == Dir::Left || dir == Dir::Right;
    switch (form) {
        case Form::Idle:
            return side ? &kIdleSide : dir == Dir::Up ? &kIdleUp : nullptr;
        case Form::Sit:
            if (side) return joystickHeld ? &kSitSideHeld : &kSitSide;
            return dir == Dir::Down ? &kSitDown : nullptr;
        case Form::Jump:
            return side ? &kJumpSide : dir == Dir::Up ? &kJumpUp : &kJumpDown;
        case Form::Run:
            return side ? &kRunSide : dir == Dir::Up ? &kRunUp : nullptr;
    }
    return nullptr;
}

// Null when no level controller exists, so callers test the result before they use it.
GameController* Level() {
    return GameController::instance.get();
}

}  // namespace

// No range check is made here: the value must be a real pose below kAnimationCount.
std::string_view PlayerControl::Name(AnimationName a) {
    return kAnimationNames[static_cast<size_t>(a)];
}
std::string_view PlayerControl::Name(BulletType b) {
    return kBulletNames[static_cast<size_t>(b)];
}

// ---- Handlers ----

void PlayerControl::Bind(mc::FieldIO& io) {
    io("speed", speed);
    io("jumpForce", jumpForce);
    io("gunRecoil", gunRecoil);
    io("gunFlashScale", gunFlashScale);
    io("recoilReturn", recoilReturn);
    io("knockbackDistance", knockbackDistance);
    io("facingRight", facingRight);
    io("character", character);
    io("forceStop", forceStop);
    io("bulletPos", bulletPos);
    io("directionFirePos", directionFirePos);
    io("Hand", Hand);
    io("HandMelee", HandMelee);
    // The names stand in the same order as kBulletNames; a gun added to one list has to be added
    // at the same place in the other.
    io.Enum("defaultBullet", defaultBullet,
            {"BulletM", "BulletS", "BulletD", "Geranade", "BulletN", "BulletL", "BulletC"});
    io("maxBullet", maxBullet);
    io("grenadeNumber", grenadeNumber);
    io("fireSpeed", fireSpeed);
    io("shootForce", shootForce);
    io("MeleeRange", MeleeRange);
    io("meleeSound", meleeSound);
    io("itemPickedSound", itemPickedSound);
    io("gunFireEffect", gunFireEffect);
    io("grenadeIMG", grenadeIMG);
    io("heldGuns", heldGuns);
    io("muzzleOffsets", muzzleOffsets);
}

// Collects what can be found without the rest of the level. The physics body, the colliders and
// everything that needs the GameController wait for Start. The two scratch lists get room for 16
// hits up front, so that ordinary physics queries need not allocate.
void PlayerControl::Awake() {
    if (mc::Transform* g = transform().Find("groundCheck")) groundChecker = &g->gameObject();
    anim = GetComponentInChildren<mc::SkeletonAnimation>(/*includeInactive=*/true);
    _playerHeath = GetComponent<PlayerHealth>();
    _scratch.reserve(16);
    _homingScratch.reserve(16);
}

void PlayerControl::Start() {
    // The N gun is left out, so with it as default the stored value stays as it was. OnDisable
    // later overwrites the key with "None".
    if (defaultBullet != BulletType::BulletN) SaveKeys::DefaultBullet.Set(Name(defaultBullet));
    ResetHandRotation();
    PlayAnim(state.anim, true);
    state.hand = HandDirection::Right;
    state.form = BodyForm::Idle;
    _body = GetComponent<mc::Rigidbody2D>();
    _currentMovementSpeed = speed;
    _slowSpeed = speed * kSlowSpeedShare;

    _currentBulletNumber = maxBullet;
    GameController* gc = Level();
    if (gc) gc->ChangeNumberOfArmor(GameController::kUnlimitedAmmo);
    // Comes before the display call below, because it may replace grenadeNumber with the capacity
    // in the catalogue.
    SetGrenadeNumber();
    if (gc) gc->ChangeNumberOfGrenade(grenadeNumber);
    _currentBullet = defaultBullet;
    if (const GunData* record = GunRecord(defaultBullet))
        _autodestroyTimeOfBullet = record->CurrentLevel().range;

    // Every circle on the object is kept; DetectAnim later moves those that sit at one of the two
    // head heights and leaves the others alone.
    _cirs.clear();
    std::vector<mc::CircleCollider2D*> circles;
    gameObject().GetComponents(circles);
    for (auto* c : circles) _cirs.emplace_back(c);
    _box = GetComponent<mc::BoxCollider2D>();
    state.device = MoveDevice::Legs;
    // The resting x and the flash's size are remembered once. Recoil and per-gun flash scales are
    // always worked out from these fixed values, so repeated shots can't push the picture away or
    // make the flash grow.
    if (mc::GameObject* c = character.get()) _characterX = c->transform().localPosition().x;
    if (mc::GameObject* flash = gunFireEffect.get()) _flashScale = flash->transform().localScale().x;
}

// The timers and the recoil run even when the player is dead, so a kick in progress still settles;
// everything after the isDied test is for the living. Within that part the order matters: ground
// contact first, then the default form, then the stick, which may replace that form.
void PlayerControl::Update() {
    float dt = mc::Time::deltaTime();
    // A skeleton built again (a skin preview, a trial) starts from its data's gun.
    if (mc::SkeletonAnimation* a = anim.get(); a && a->skeleton() != _heldGunOn) ShowHeldGun();
    // May end slightly below zero, which is why the other methods test for <= 0 or > 0 and never
    // for equality.
    if (_attackingTime > 0) _attackingTime -= dt;
    if (mc::GameObject* c = character.get();
        c && (_recoil > 0 || c->transform().localPosition().x != _characterX)) {
        // recoilReturn is in units per second. With a recoil of 0.10, a return of 1 and a frame of
        // 0.02 s, 0.08 remains, and a player facing right is drawn 0.08 to the left of rest. The
        // clamp at 0 makes the picture land exactly on _characterX, which then ends this block.
        _recoil = std::max(_recoil - recoilReturn * dt, 0.0f);
        mc::Vec3 p = c->transform().localPosition();
        c->transform().SetLocalPosition({_characterX + (facingRight ? -_recoil : _recoil), p.y, p.z});
    }
    if (isDied()) return;
    // A release deferred by the S or C gun's cool-down ends the fire whatever gun is held by then:
    // a crate may have changed it meanwhile.
    if (state.deferredRelease && _attackingTime <= 0) {
        state.acting = false;
        state.deferredRelease = false;
    }

    // Ground is whatever crosses the line from the player's origin to the checker object.
    // HalfGround is asked only when plain Ground was missed. Without a checker both ends are the
    // same point.
    mc::Vec2 from = transform().position().xy();
    mc::Vec2 to = groundChecker ? groundChecker->transform().position().xy() : from;
    state.grounded =
        static_cast<bool>(mc::Physics2D::Linecast(from, to, mc::LayerMask::Of(game::Layer::Ground)));
    if (!state.grounded)
        state.grounded =
            static_cast<bool>(mc::Physics2D::Linecast(from, to, mc::LayerMask::Of(game::Layer::HalfGround)));
    // Needs the fresh value of grounded, and must run before the take-off test below compares the
    // position with OldPos.
    CheckState();
    state.airborne = !state.grounded;
    // The form starts afresh each frame; Sit and Run come only from SetFormAndHand while the stick
    // is aiming. The hand direction is not reset here, so it outlasts the form.
    state.form = state.grounded ? BodyForm::Idle : BodyForm::Jump;

    if (mc::Input::GetKeyDown(mc::Key::X)) OnFire(true);
    if (mc::Input::GetKeyUp(mc::Key::X)) OnFire(false);
    if (mc::Input::GetKeyDown(mc::Key::Z)) ThrowGrenade();
    if (mc::Input::GetKeyUp(mc::Key::Z)) ThrowGrenade();

    if (state.aiming) {
        float h = mc::Input::GetAxis("Horizontal");
        float v = mc::Input::GetAxis("Vertical");
        // Both axes are negated and 90 is taken off, giving angles from -270 to 90. Down is
        // atan2(1, 0) = 90, so 0; left is 0, so -90; up is -90, so -180. Right sits on the seam:
        // it comes out near -270 or near 90 depending on the sign of the vertical axis, and
        // SetFormAndHand accepts both.
        angle = std::atan2(-v, -h) * mc::kRad2Deg - kStickAngleFromDown;
        SetFormAndHand(angle);
        if (AimFacesRight(angle) != facingRight) Flip();
    }

    // Runs on the first frame in the air, whether by a jump or by walking off an edge. OldPos
    // still holds the last ground point. If that was x = 10 and the player is now at 10.1, the
    // bonus is -0.6 and UpdatePos offers 9.4, back from the edge he left. Without movement to the
    // right the bonus is +0.6.
    if (!state.grounded && !state.offGround) {
        state.offGround = true;
        BonusDistanceRespawn = transform().position().x > OldPos.x ? -kRespawnStepBack : kRespawnStepBack;
    }
    // On landing the correction is dropped, since CheckState follows the player again.
    if (state.grounded && state.offGround) {
        state.offGround = false;
        BonusDistanceRespawn = 0;
    }
}

// Keeps OldPos at the last place where the player stood on ground. It freezes in the air, which
// Update and UpdatePos rely on. Moves shorter than 0.00001 units (1e-10 squared) are ignored.
void PlayerControl::CheckState() {
    mc::Vec3 p = transform().position();
    mc::Vec3 d = p - OldPos;
    if (state.grounded && d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) OldPos = p;
}

// DetectAnim goes first because UpdateMoving reads both the pose and the speed it chooses. In the
// other order the player would move for one step at the speed of the previous pose.
void PlayerControl::FixedUpdate() {
    DetectAnim();
    UpdateMoving();
    // Automatic fire needs a held trigger, an expired cool-down and the shooting mode set by
    // TakeShot; a melee strike or a throw clears `firing` and so pauses it. The first shot of a
    // press does not come from here but directly from OnFire.
    if (state.acting && _attackingTime <= 0 && state.firing) {
        _currentFireTime += kFireStep;
        if (_currentFireTime >= FireThreshold(_currentBullet)) {
            if (_currentBullet == BulletType::BulletL)
                FireLBullet();
            else
                Fire();
            // The counter restarts from zero rather than keeping the excess, so the interval is
            // always a whole number of physics steps.
            _currentFireTime = 0;
        }
    }
}

void PlayerControl::OnDisable() {
    SaveKeys::DefaultBullet.Set("None");
}

// ---- Movement ----

void PlayerControl::SetFormAndHand(float a) {
    bool air = state.airborne;
    // In the air the form is always Jump, and the two downward diagonals turn into a straight
    // downward aim, because a jump has no crouched poses.
    auto set = [this, air](BodyForm ground, HandDirection groundDir, HandDirection airDir) {
        state.form = air ? BodyForm::Jump : ground;
        state.hand = air ? airDir : groundDir;
    };
    // The ranges are half-open and join without gaps from -271 to 91, one degree wider at each end
    // than the stick's angle can reach. A stick pushed down and right gives 45, so Sit with the
    // hand Right; up and right gives -225, so Run with the hand Up. Outside the ranges form and
    // hand stay unchanged.
    if (a >= -20 && a < 20)
        set(BodyForm::Sit, HandDirection::Down, HandDirection::Down);
    else if (a >= 20 && a < 70)
        set(BodyForm::Sit, HandDirection::Right, HandDirection::Down);
    else if ((a >= 70 && a < 91) || (a >= -271 && a < -250))
        set(BodyForm::Run, HandDirection::Right, HandDirection::Right);
    else if (a >= -250 && a < -201)
        set(BodyForm::Run, HandDirection::Up, HandDirection::Up);
    else if (a >= -201 && a < -160)
        set(BodyForm::Idle, HandDirection::Up, HandDirection::Up);
    else if (a >= -160 && a < -110)
        set(BodyForm::Run, HandDirection::Up, HandDirection::Up);
    else if (a >= -110 && a < -70)
        set(BodyForm::Run, HandDirection::Left, HandDirection::Left);
    else if (a >= -70 && a < -20)
        set(BodyForm::Sit, HandDirection::Left, HandDirection::Down);
}

// Chooses the pose from form, hand and action, sets the walking speed that goes with it and fits
// the hit boxes. It must not run its choice while the player is dead, or it would replace the
// death pose.
void PlayerControl::DetectAnim() {
    if (isDied()) return;
    // A shot or strike sets the hold to 1, and it counts down only to 0.5, so the pose stands for
    // about half a second. During that time speed and hit boxes also stay as they are. CheckMelee
    // uses the same limit to refuse a second strike.
    if (_delayTimeForMeleeAnim > kMeleePoseHold) {
        _delayTimeForMeleeAnim -= mc::Time::deltaTime();
        return;
    }
    enum class Act { Rest, Shoot, Strike, Toss, Nothing };
    Act act;
    // Flags that contradict each other, or `acting` with no mode set, end as Nothing, which keeps
    // the current pose. The cool-down test matters for the S gun: its 0.55 s starts above 0.5, so
    // the resting pose may be chosen for the first 0.05 s before the shooting pose takes over.
    if (!state.acting || _attackingTime > kRestPoseCooldown)
        act = Act::Rest;
    else if (state.firing)
        act = (state.melee || state.throwing) ? Act::Nothing : Act::Shoot;
    else if (state.melee)
        act = state.throwing ? Act::Nothing : Act::Strike;
    else
        act = state.throwing ? Act::Toss : Act::Nothing;

    // Without a row the pose and the speed remain, but the hit boxes below are still updated.
    if (const PoseRow* row = RowFor(state.form, state.hand, state.aiming)) {
        _currentMovementSpeed = row->slow ? _slowSpeed : speed;
        switch (act) {
            case Act::Rest:
                PlayAnim(row->idle, row->idleLoop);
                break;
            case Act::Shoot: {
                _delayTimeForMeleeAnim = kPoseHoldStart;
                // The S gun uses the pose right after the ordinary one, for example stand_shootR
                // in place of stand_shoot.
                int pose = static_cast<int>(row->fire) + (_currentBullet == BulletType::BulletS ? 1 : 0);
                PlayAnim(static_cast<AnimationName>(pose), true);
                break;
            }
            case Act::Strike:
                _delayTimeForMeleeAnim = kPoseHoldStart;
                PlayAnim(row->melee, row->meleeLoop);
                break;
            case Act::Toss:
                // No hold is set for a throw: WaitToThrowGrenade clears the flags itself when the
                // pose is over.
                PlayAnim(row->toss, false);
                break;
            case Act::Nothing:
                break;
        }
    }

    bool sit = state.form == BodyForm::Sit;
    // `from` is the height of the opposite posture. A circle is moved only if it sits exactly
    // there, so circles with another purpose are left alone and a repeated call does nothing. The
    // exact comparison works because both heights are written from the same constants; a head
    // circle set up at another height would never move.
    float from = sit ? kHeadStanding : kHeadCrouched;
    mc::Vec2 to = sit ? mc::Vec2{0, kHeadCrouched} : mc::Vec2{0, kHeadStanding};
    for (auto& h : _cirs)
        if (mc::CircleCollider2D* c = h.get(); c && c->offset().y == from) c->SetOffset(to);
    if (mc::BoxCollider2D* box = _box.get()) {
        box->SetOffset(sit ? kBoxOffsetCrouched : kBoxOffsetStanding);
        box->SetSize(sit ? kBoxSizeCrouched : kBoxSizeStanding);
    }
}

// Looks the follower up on the main camera when first needed, and again whenever the handle is
// empty. Callers must accept null.
mc::CameraFollow* PlayerControl::Follow() {
    if (!_follow)
        if (mc::Camera* cam = mc::Camera::main())
            _follow = cam->gameObject().GetComponent<mc::CameraFollow>();
    return _follow.get();
}

void PlayerControl::UpdateMoving() {
    if (isDied() || state.device != MoveDevice::Legs) return;
    float h = mc::Input::GetAxis("Horizontal");
    // No input leaves the velocity alone; slowing down is then up to the physics.
    if (h == 0) return;
    mc::Rigidbody2D* rb = _body.get();
    if (StandStillPoses()[static_cast<size_t>(state.anim)]) {
        // The stick asks to stand or crouch still: stop now rather than glide on at a run.
        if (rb && state.grounded) rb->SetVelocity({0, rb->velocity().y});
        return;
    }
    float x = transform().position().x;
    mc::CameraFollow* follow = Follow();
    if (h > 0) {
        // The camera does not follow to the left. Turning left at x = 20 switches following off
        // and stores 20; on the way back it resumes once x reaches 20 again. forceStop keeps it
        // from resuming at all.
        if (follow && !follow->enabled() && x >= _currentPosX && !forceStop) follow->SetEnabled(true);
        if (rb) rb->SetVelocity({_currentMovementSpeed, rb->velocity().y});
    } else {
        if (follow && follow->enabled()) {
            follow->SetEnabled(false);
            _currentPosX = x;
        }
        if (rb) rb->SetVelocity({-_currentMovementSpeed, rb->velocity().y});
    }
}

// `grounded` is refreshed only in Update, so setting `airborne` here at once is what rejects a
// second call before the next frame.
void PlayerControl::Jump() {
    if (isDied() || !state.grounded || state.airborne) return;
    state.airborne = true;
    state.form = BodyForm::Jump;
    mc::Rigidbody2D* rb = _body.get();
    if (!rb) return;
    float vy = rb->velocity().y;
    // With a jumpForce of 400, a vertical speed of 0.3 gets 400, 0.7 gets 200 and 1.5 gets 80. A
    // falling player has a negative speed and gets the whole push. This keeps a jump begun while
    // already rising from going much higher.
    float force = vy < kJumpRisingSlow   ? jumpForce
                  : vy < kJumpRisingFast ? jumpForce * kJumpPushRising
                                         : jumpForce * kJumpPushFast;
    rb->AddForce({0, force});
}

// Shares _recoil with the guns' kick and takes the larger of the two, so hits and shots don't add
// up. Only the picture moves; the body stays in place.
void PlayerControl::Knockback() {
    if (isDied()) return;
    _recoil = std::max(_recoil, knockbackDistance);
}

void PlayerControl::ResetHandRotation() {
    if (isDied()) return;
    state.hand = facingRight ? HandDirection::Right : HandDirection::Left;
    PlayAnim(AnimationName::stand_idle, true);
}

// Asking for the pose already playing does nothing, so DetectAnim can call this every step without
// restarting the loop. The pose is recorded even without a skeleton, because UpdateMoving decides
// by it.
void PlayerControl::PlayAnim(AnimationName animName, bool isLoop) {
    if (animName == state.anim) return;
    if (mc::SkeletonAnimation* a = anim.get()) a->SetAnimation(0, Name(animName), isLoop);
    state.anim = animName;
}

// Mirrors only the picture by negating its x scale; the object itself and its colliders keep their
// orientation. Code that needs a forward direction must therefore read facingRight.
void PlayerControl::Flip() {
    facingRight = !facingRight;
    if (mc::GameObject* c = character.get()) {
        mc::Vec3 s = c->transform().localScale();
        c->transform().SetLocalScale({-s.x, s.y, s.z});
    }
}

// DetectAnim leaves this pose alone for as long as PlayerHealth reports the player dead.
void PlayerControl::Die() {
    PlayAnim(host().random().CoinFlip() ? AnimationName::die : AnimationName::die2, false);
}

// Changes only the pose; the place to return to comes from UpdatePos.
void PlayerControl::Respawn() {
    PlayAnim(AnimationName::stand_idle, true);
}

// With the camera at x = 0 and a half width of 8, x must lie between -7 and 7. The bottom edge is
// not tested, so a point below the view still counts as inside. Without a main camera nothing is
// on screen.
bool PlayerControl::isInsideMainCam(float x, float y) const {
    mc::Camera* cam = mc::Camera::main();
    if (!cam) return false;
    mc::Vec3 c = cam->transform().position();
    float half = cam->halfWidth();
    return x - kOnScreenMargin >= c.x - half && x + kOnScreenMargin <= c.x + half &&
           y + kOnScreenMargin <= c.y + cam->orthographicSize;
}

bool PlayerControl::isInsideMainCam(const mc::BoxCollider2D& collider) const {
    mc::Camera* cam = mc::Camera::main();
    if (!cam) return false;
    mc::Vec3 c = cam->transform().position();
    float half = cam->halfWidth();
    mc::Bounds2D b = collider.bounds();
    // Dividing by 2.5 takes 0.4 of the width to either side of the centre, so the middle 80
    // percent must be in view. A box 10 wide centred at 4 reaches 8 and passes against a view edge
    // at 8; centred at 5 it reaches 9 and fails.
    return b.center.x - b.size.x / kBoxOnScreenDivisor > c.x - half &&
           b.center.x + b.size.x / kBoxOnScreenDivisor <= c.x + half &&
           b.center.y + b.size.y / 2 + kBoxHeadroom < c.y + cam->orthographicSize;
}

// Picks the respawn place in three steps: the last ground point if it is still on screen, else the
// nearest visible ground box, else the last ground point after all. There is always an answer,
// though in the last case it may lie off screen.
mc::Vec2 PlayerControl::UpdatePos() {
    mc::Vec2 lastGround{OldPos.x + BonusDistanceRespawn, OldPos.y + kRespawnLift};
    if (isInsideMainCam(OldPos.x, OldPos.y)) return lastGround;
    mc::Vec3 p = transform().position();
    mc::LayerMask mask{mc::LayerMask::Of(game::Layer::Ground).bits |
                       mc::LayerMask::Of(game::Layer::HalfGround).bits};
    mc::Physics2D::OverlapCircleAll(p.xy(), kRespawnSearchRadius, mask, _scratch);
    const mc::BoxCollider2D* best = nullptr;
    float bestDistance = 0;
    for (mc::Collider2D* c : _scratch) {
        // Other collider shapes are skipped, since the result is placed above the flat top of a
        // box.
        auto* box = dynamic_cast<const mc::BoxCollider2D*>(c);
        if (!box || !isInsideMainCam(*box)) continue;
        mc::Vec3 centre{box->bounds().center, c->transform().position().z};
        float d = mc::Vec3::Distance(centre, p);
        if (!best || d < bestDistance) {
            best = box;
            bestDistance = d;
        }
    }
    // The list is shared with CheckMelee; emptying it leaves no pointers to colliders that may be
    // gone later.
    _scratch.clear();
    if (!best) return lastGround;
    mc::Bounds2D b = best->bounds();
    float x = b.center.x;
    // A box 6 wide centred at 12 gives 12 - 2 = 10, one unit in from its left edge at 9. Narrower
    // boxes than 4 use their centre.
    if (b.size.x >= kWideGround) x -= b.size.x / kWideGroundShift;
    return {x, b.center.y + b.size.y / 2 + kRespawnAboveBox};
}

// ---- Weapons ----

int PlayerControl::DescribeState(char* out, size_t size) const {
    // The two tables are indexed by the enums' values and must keep their order. The pose is
    // printed with an explicit length because a string_view need not end in a zero. As with
    // snprintf, the result is the full length wanted, which can exceed `size` when the text was
    // cut.
    static constexpr const char* kForms[] = {"Idle", "Sit", "Jump", "Run"};
    static constexpr const char* kHands[] = {"Right", "Up", "Down", "Left"};
    const char* act = !state.acting    ? "rest"
                      : state.throwing ? "throw"
                      : state.melee    ? "melee"
                      : state.firing   ? "fire"
                                       : "rest";
    const std::string_view pose = Name(state.anim);
    return std::snprintf(out, size,
                         "form=%s hand=%s anim=%.*s act=%s grounded=%d cooldown=%.2f deferred=%d hold=%.2f",
                         kForms[static_cast<int>(state.form)], kHands[static_cast<int>(state.hand)],
                         static_cast<int>(pose.size()), pose.data(), act, state.grounded ? 1 : 0,
                         static_cast<double>(_attackingTime), state.deferredRelease ? 1 : 0,
                         static_cast<double>(_delayTimeForMeleeAnim));
}

// Without a PlayerHealth component the player counts as alive.
bool PlayerControl::isDied() const {
    PlayerHealth* h = _playerHeath.get();
    return h && h->isDied;
}

float PlayerControl::FireThreshold(BulletType gun) const {
    switch (gun) {
        case BulletType::BulletM:
            return fireSpeed * kFireShareM;
        case BulletType::BulletS:
            return fireSpeed * kFireShareS;
        case BulletType::BulletL:
            return fireSpeed * kFireShareL;
        case BulletType::BulletC:
            return fireSpeed * kFireShareC;
        default:
            return fireSpeed;
    }
}

// Null when the level, its database or a matching record is absent; callers treat that as having
// no data for the gun.
const GunData* PlayerControl::GetCurrentGunData(std::string_view bulletName) const {
    GameController* gc = Level();
    const GunDatabase* db = gc ? gc->gundataBase.get() : nullptr;
    return db ? db->FindContaining(bulletName) : nullptr;
}

const GunData* PlayerControl::GunRecord(BulletType gun) const {
    return GetCurrentGunData(Name(gun));
}

// A gun without a record counts as level 0.
int PlayerControl::LevelIndex(BulletType gun) const {
    const GunData* record = GunRecord(gun);
    return record ? record->Index() : 0;
}

std::string PlayerControl::GetCurrentIndexBullet(std::string_view bulletName) const {
    const GunData* record = GetCurrentGunData(bulletName);
    return record ? record->id + "_" + std::to_string(record->Index()) : std::string();
}

// Gives the record's id and level joined by an underscore, so an id of BulletM at level index 2
// becomes BulletM_2. The text is rebuilt only when record or level changes, which spares building
// a string for each shot. The returned reference points into the cache, so a later rebuild for the
// same gun changes it.
const std::string& PlayerControl::PoolKey(BulletType gun) const {
    KeyCache& cache = _keys[static_cast<size_t>(gun)];
    const GunData* record = GunRecord(gun);
    int index = record ? record->Index() : -1;
    if (record != cache.record || index != cache.index) {
        cache.record = record;
        cache.index = index;
        cache.key = record ? record->id + "_" + std::to_string(index) : std::string();
    }
    return cache.key;
}

// The bullet comes back without being switched on, and until then the pool may hand it out again.
// Callers must therefore activate it before they take the next one. Null means that no shot can be
// made.
mc::GameObject* PlayerControl::TakeBullet(BulletType gun) const {
    GameController* gc = Level();
    ObjectPooler* pool = gc ? gc->bulletPooler.get() : nullptr;
    const std::string& key = PoolKey(gun);
    // An empty key would match any member: without a catalogue record there is no bullet.
    return pool && !key.empty() ? pool->GetObject(key) : nullptr;
}

mc::Vec3 PlayerControl::NodePos(const mc::Handle<mc::GameObject>& node) const {
    mc::GameObject* o = node.get();
    if (!o) return transform().position();
    // The kick and the knock move only the picture: shots, throws and strikes leave from where the
    // body stands.
    mc::Vec3 p = o->transform().position();
    if (const mc::GameObject* c = character.get()) {
        mc::Vec3 local = c->transform().localPosition();
        // If the picture is 0.2 to the left of rest, the difference below is -0.2 and subtracting
        // it moves the node 0.2 back to the right. TransformPoint supplies the resting place in
        // world space, so the player's own placement is taken into account.
        if (local.x != _characterX) {
            mc::Vec3 rest = transform().TransformPoint({_characterX, local.y, local.z});
            p = p - (c->transform().position() - rest);
        }
    }
    return p;
}

mc::Vec3 PlayerControl::MuzzlePos() const {
    mc::Vec3 bone = NodePos(bulletPos);
    size_t gun = static_cast<size_t>(_currentBullet);
    const mc::GameObject* o = bulletPos.get();
    if (!o || gun >= muzzleOffsets.size()) return bone;
    // The offset turns and mirrors with the arm, as the flash (a child of the bone) does.
    const mc::Transform& t = o->transform();
    mc::Vec2 off = muzzleOffsets[gun];
    // Subtracting the bone's position leaves the offset alone, turned and scaled. It is added to
    // `bone`, from which the recoil has already been removed. A gun with no entry in muzzleOffsets
    // fires from the bone itself.
    return bone + (t.TransformPoint({off.x, off.y, 0}) - t.position());
}

// Always positive, so running adds the same boost to shots in either direction.
float PlayerControl::HorizontalSpeed() const {
    mc::Rigidbody2D* rb = _body.get();
    return rb ? std::fabs(rb->velocity().x) : 0;
}

// Also starts the gun's kick. The larger of the present and the new recoil is kept, so rapid fire
// holds the picture back without pushing it ever further. Guns beyond the end of either list get
// no kick, or a flash of ordinary size.
void PlayerControl::RestartMuzzleFlash() {
    size_t gun = static_cast<size_t>(_currentBullet);
    if (gun < gunRecoil.size()) _recoil = std::max(_recoil, gunRecoil[gun]);
    mc::GameObject* flash = gunFireEffect.get();
    if (!flash) return;
    float s = _flashScale * (gun < gunFlashScale.size() ? gunFlashScale[gun] : 1.0f);
    flash->transform().SetLocalScale({s, s, 1});
    if (auto* timer = flash->GetComponent<AutoDisable>()) timer->ResetTime();
    flash->SetActive(true);
}

// For the S and C guns a release while firing is only noted, and a press during the cool-down is
// ignored. Update ends the fire in the same frame in which the cool-down runs out, so no automatic
// shot slips in between. A quick tap on S thus keeps `acting` set for about 0.55 s. Other guns
// stop at once.
void PlayerControl::OnFire(bool fire) {
    if (isDied()) return;
    if ((_currentBullet == BulletType::BulletC || _currentBullet == BulletType::BulletS) && state.acting &&
        state.firing) {
        if (!fire) {
            state.deferredRelease = true;
            return;
        }
        if (_attackingTime > 0) return;
    }
    state.acting = fire;
    if (fire) CheckMelee();
}

void PlayerControl::CheckMelee() {
    mc::Vec2 centre = NodePos(HandMelee).xy() + mc::Vec2{kMeleeReach, 0};
    // Nothing in reach means an ordinary shot.
    int n =
        mc::Physics2D::OverlapCircleAll(centre, MeleeRange, mc::LayerMask::Of(game::Layer::Enemy), _scratch);
    if (n == 0) {
        TakeShot();
        return;
    }
    // Shots below may query physics again; walk a copy of what was found.
    _meleeFound.assign(_scratch.begin(), _scratch.end());
    _scratch.clear();
    float px = transform().position().x;
    const mc::GameObject* last = nullptr;
    bool acted = false;
    for (mc::Collider2D* c : _meleeFound) {
        mc::GameObject& o = c->gameObject();
        BaseEnemy* enemy = o.GetComponent<BaseEnemy>();
        // Solid colliders are passed over unless the enemy is marked isNotAllowMeleeAttack. If
        // every hit is passed over, `acted` stays false and the last line shoots.
        if (!enemy || !(c->isTrigger() || enemy->isNotAllowMeleeAttack)) continue;
        float ex = o.transform().position().x;
        // An enemy on the far side of the player's centre is not struck; the press becomes a shot
        // in the facing direction.
        bool behind = facingRight ? ex < px : ex > px;
        if (behind) {
            TakeShot();
            acted = true;
        } else if (&o == last) {
            TakeShot();
            acted = true;
        } else {
            last = &o;
            // Bosses are shot at even at arm's length, never struck.
            if (enemy->isBoss) {
                TakeShot();
                acted = true;
            } else if (_delayTimeForMeleeAnim <= kMeleePoseHold) {
                // Damage equal to the enemy's current health kills it in one strike. The pose hold
                // changes only in DetectAnim, not in this loop, so one press can strike several
                // enemies.
                int damage = o.CompareTag("Gate") ? kGateMeleeDamage : enemy->GetCurrentHP();
                enemy->HitDelay(damage, meleeSound.get());
                state.throwing = false;
                // Clearing `firing` stops automatic fire in FixedUpdate, and `melee` makes
                // DetectAnim choose the striking pose.
                state.firing = false;
                state.melee = true;
                _currentFireTime = 0;
                acted = true;
            }
        }
    }
    _meleeFound.clear();
    // A press always does something: with nothing to strike in reach (a solid body, or the strike
    // pose still held) it shoots.
    if (!acted) TakeShot();
}

void PlayerControl::TakeShot() {
    // An empty special gun is exchanged before the shot, so the press fires the default gun
    // instead of nothing. The default gun itself never runs out.
    if (_currentBullet != defaultBullet && _currentBulletNumber <= 0) BackToDefaultGun(/*resetMax=*/true);
    state.acting = true;
    state.firing = true;
    state.melee = false;
    state.throwing = false;
    Fire();
}

// The stored flag is written and saved only when it was set, which avoids a save at each change
// back. FireAmigoBullet passes false and leaves the flag alone.
void PlayerControl::BackToDefaultGun(bool resetMax) {
    if (resetMax && SaveKeys::max.Get() == 1) {
        SaveKeys::max.Set(0);
        Prefs::Save();
    }
    ChangeGun(static_cast<int>(defaultBullet));
}

// Called for each bullet. The default gun spends nothing and shows the unlimited sign; another gun
// counts down by one, so 3 becomes 2. It can change the held gun through BackToDefaultGun, so
// callers that need the gun of the current shot must have noted it beforehand.
void PlayerControl::AmmoStep(bool resetMax) {
    GameController* gc = Level();
    if (_currentBullet == defaultBullet) {
        if (gc) gc->ChangeNumberOfArmor(GameController::kUnlimitedAmmo);
        return;
    }
    if (_currentBulletNumber <= 0) BackToDefaultGun(resetMax);
    --_currentBulletNumber;
    if (gc) gc->ChangeNumberOfArmor(_currentBulletNumber);
}

void PlayerControl::Fire() {
    if (_currentBullet == BulletType::BulletN && LevelIndex(BulletType::BulletN) >= kDoubleShotLevel) {
        FireAmigoBullet();
        return;
    }
    if (_currentBullet == BulletType::BulletL) {
        FireLBullet();
        return;
    }
    // Kept for the whole shot, because AmmoStep below may switch _currentBullet to the default gun
    // while this bullet is still being set up.
    const BulletType gun = _currentBullet;
    if (gun != BulletType::BulletS) RestartMuzzleFlash();
    // Two calls fire and raise the counter to 2; the third fires no bullet, starts the 0.2 s rest
    // and sets the counter back to 0.
    if (gun == BulletType::BulletD && counterBulletD >= kBurstD) {
        _attackingTime = kBurstRestD;
        counterBulletD = 0;
        return;
    }
    // The push is taken from the bone, so a gun's drawing changes where its shots start, never
    // their speed or line.
    mc::Vec3 d = NodePos(directionFirePos) - NodePos(bulletPos);
    float degrees = std::atan2(d.y, d.x) * mc::kRad2Deg;
    mc::GameObject* shot = TakeBullet(gun);
    // Returns before AmmoStep, so a shot without a bullet costs no ammunition.
    if (!shot) return;
    Bullet* bullet = shot->GetComponent<Bullet>();
    if (bullet) {
        bullet->autoDestroyTime = gun == BulletType::BulletS ? kPelletLifeS : _autodestroyTimeOfBullet;
        bullet->isDestroyed = false;
    }
    mc::Vec3 at = MuzzlePos();
    if (gun == BulletType::BulletM) {
        // One of four heights is drawn, so the M gun's bullets don't all leave along one line. The
        // upper bound 4 has to be exclusive, as the table ends at index 3.
        static constexpr float kSpread[] = {-0.1f, 0, 0.1f, 0.2f};
        at.y += kSpread[host().random().Range(0, 4)];
    }
    shot->transform().SetPosition(at);
    AmmoStep(/*resetMax=*/true);
    shot->transform().SetRotation(gun == BulletType::BulletD ? 0 : degrees);
    if (gun == BulletType::BulletC) {
        _attackingTime = kCooldownC;
        int n = mc::Physics2D::OverlapCircleAll(transform().position().xy(), kHomingRadius,
                                                mc::LayerMask::Of(game::Layer::Enemy), _homingScratch);
        // Takes the first enemy the query returned, not the nearest; if that one is already dead
        // the bullet flies straight.
        BaseEnemy* first = n > 0 ? _homingScratch.front()->gameObject().GetComponent<BaseEnemy>() : nullptr;
        // A pooled bullet must not keep homing on the enemy of its previous flight.
        if (bullet)
            bullet->target = first && !first->isDeath ? &_homingScratch.front()->gameObject() : nullptr;
        _homingScratch.clear();
    }
    shot->SetActive(true);
    if (bullet) bullet->OnEnableBullet();
    // With a shootForce of 1000 and a running speed of 3 this gives 1000 + 3 * 200 = 1600. It
    // multiplies `d`, which is not normalised, so the distance between the two firing nodes also
    // scales the push.
    float s = shootForce + HorizontalSpeed() * kRunShotBoost;
    auto* rb = shot->GetComponent<mc::Rigidbody2D>();
    switch (gun) {
        case BulletType::BulletS:
            break;
        case BulletType::BulletD:
            ++counterBulletD;
            if (shot->transform().childCount() > 0)
                if (mc::Transform* tail = shot->transform().Find("tail")) {
                    tail->gameObject().SetActive(true);
                    if (auto* trail = tail->gameObject().GetComponent<mc::ParticleSystem>()) trail->Play();
                }
            if (rb) rb->AddForce(d.xy() * s);
            if (bullet) bullet->AddForcePerTime(d.x, d.y, d.z);
            break;
        default:
            if (rb) rb->AddForce(d.xy() * s);
            break;
    }
    if (gun == BulletType::BulletS) _attackingTime = kCooldownS;
}

// Fires one beam, or two from kDoubleShotLevel on, each with its own jitter and its own cost in
// ammunition.
void PlayerControl::FireLBullet() {
    RestartMuzzleFlash();
    bool twin = LevelIndex(BulletType::BulletL) >= kDoubleShotLevel;
    int count = twin ? 2 : 1;
    float jitter = twin ? kJitterTwinL : kJitterL;
    float multiplier = twin ? kRunShotBoostTwinL : kRunShotBoostL;
    for (int k = 0; k < count; ++k) {
        float j = host().random().Range(-jitter, jitter);
        mc::Vec3 aim = NodePos(directionFirePos);
        // The aim point is shifted across the line of fire: sideways when aiming up, otherwise in
        // height.
        if (state.hand == HandDirection::Up)
            aim.x += j;
        else
            aim.y += j;
        mc::Vec3 d = aim - NodePos(bulletPos);
        float degrees = std::atan2(d.y, d.x) * mc::kRad2Deg;
        // Asked again on each pass, because AmmoStep may have changed the held gun after the first
        // beam.
        mc::GameObject* shot = TakeBullet(_currentBullet);
        if (!shot) continue;
        if (Bullet* bullet = shot->GetComponent<Bullet>()) {
            bullet->autoDestroyTime = _autodestroyTimeOfBullet;
            bullet->isDestroyed = false;
        }
        shot->transform().SetPosition(MuzzlePos());
        AmmoStep(/*resetMax=*/true);
        shot->transform().SetRotation(degrees);
        shot->SetActive(true);
        if (Bullet* bullet = shot->GetComponent<Bullet>()) bullet->OnEnableBullet();
        if (auto* rb = shot->GetComponent<mc::Rigidbody2D>())
            rb->AddForce(d.xy() * (shootForce + HorizontalSpeed() * multiplier));
    }
}

// Sends two bullets from the same muzzle along the same line with opposite weave amplitudes, 1 and
// -1, so their paths mirror each other. Muzzle and direction are therefore read once, before the
// loop.
void PlayerControl::FireAmigoBullet() {
    RestartMuzzleFlash();
    mc::Vec3 muzzle = MuzzlePos();
    mc::Vec3 d = NodePos(directionFirePos) - NodePos(bulletPos);
    float degrees = std::atan2(d.y, d.x) * mc::kRad2Deg;
    for (int i = 0; i < 2; ++i) {
        AmmoStep(/*resetMax=*/false);
        mc::GameObject* shot = TakeBullet(_currentBullet);
        if (!shot) continue;
        // Bullet and SinBullet sit on the first child, while the push belongs to the outer object.
        // The child can then weave about a straight path.
        mc::GameObject* half =
            shot->transform().childCount() > 0 ? &shot->transform().GetChild(0)->gameObject() : nullptr;
        Bullet* bullet = half ? half->GetComponent<Bullet>() : nullptr;
        SinBullet* weave = half ? half->GetComponent<SinBullet>() : nullptr;
        if (bullet) bullet->autoDestroyTime = _autodestroyTimeOfBullet;
        shot->transform().SetPosition(muzzle);
        if (weave) weave->SetAmplitude(i == 0 ? kWeaveAmplitude : -kWeaveAmplitude);
        if (bullet) bullet->isDestroyed = false;
        shot->transform().SetLocalScale(1);
        shot->transform().SetRotation(degrees);
        shot->SetActive(true);
        if (bullet) bullet->OnEnableBullet();
        if (auto* push = shot->GetComponent<AddForceToBullet>()) {
            // With a shootForce of 1000 and a running speed of 3 this is 10 + 21 = 31.
            push->speed = shootForce * kTwinPushShare + HorizontalSpeed() * kTwinRunShare;
            push->direction = d;
        }
    }
}

// Returning to the default gun refills it with maxBullet; another gun gets range and capacity from
// its current level.
void PlayerControl::ChangeGun(int gunNum) {
    if (gunNum == static_cast<int>(defaultBullet)) {
        _currentBullet = defaultBullet;
        _currentBulletNumber = maxBullet;
        if (const GunData* record = GunRecord(defaultBullet))
            _autodestroyTimeOfBullet = record->MaxLevel().range;
    } else {
        // The grenade's number and numbers outside 0 to 6 leave the held gun as it is, but the
        // lines below still refill it from its record.
        if (gunNum >= 0 && gunNum <= 6 && gunNum != static_cast<int>(BulletType::Geranade))
            _currentBullet = static_cast<BulletType>(gunNum);
        if (const GunData* record = GunRecord(_currentBullet)) {
            _autodestroyTimeOfBullet = record->CurrentLevel().range;
            _currentBulletNumber = record->CurrentLevel().cap;
        }
    }
    ShowHeldGun();
    if (GameController* gc = Level()) {
        gc->ChangeNumberOfArmor(_currentBulletNumber);
        gc->UpdateAmmo(gunNum);
    }
}

void PlayerControl::ShowHeldGun() {
    size_t gun = static_cast<size_t>(_currentBullet);
    if (mc::SkeletonAnimation* a = anim.get()) {
        if (gun < heldGuns.size() && !heldGuns[gun].empty()) a->SetRestingAttachment("gun", heldGuns[gun]);
        // Remembers which skeleton was dressed. Update compares this with the present one and
        // calls again after a rebuild.
        _heldGunOn = a->skeleton();
    }
    mc::GameObject* flash = gunFireEffect.get();
    if (flash && gun < muzzleOffsets.size()) {
        mc::Vec2 at = muzzleOffsets[gun];
        // Puts the flash where MuzzlePos starts the shots, keeping its own depth.
        flash->transform().SetLocalPosition({at.x, at.y, flash->transform().localPosition().z});
    }
}

// Without a catalogue record the configured number stays.
void PlayerControl::SetGrenadeNumber() {
    if (const GunData* record = GunRecord(BulletType::Geranade)) grenadeNumber = record->CurrentLevel().cap;
}

void PlayerControl::PlayPickedItemSound() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(itemPickedSound);
}

void PlayerControl::ThrowGrenade() {
    if (state.throwing || grenadeNumber <= 0 || isDied()) return;
    // The grenade is paid for at the press, even if the pool has none to give when the throw
    // comes.
    --grenadeNumber;
    if (GameController* gc = Level()) gc->ChangeNumberOfGrenade(grenadeNumber);
    StartRoutine(WaitToThrowGrenade());
}

mc::Routine PlayerControl::WaitToThrowGrenade() {
    _currentFireTime = 0;
    state.acting = true;
    state.firing = false;
    state.melee = false;
    state.throwing = true;
    // Fixed at the press, so turning during the short wait does not reverse the push. The hand's
    // offset below uses the facing at the moment of release.
    mc::Vec2 direction = facingRight ? mc::Vec2{1, 0} : mc::Vec2{-1, 0};
    co_await mc::Wait(kThrowDelay);
    // Taken from the pool only now, in the step that switches it on: a grenade taken at the press
    // stays in the pool meanwhile and a second throw would be handed the same one.
    if (mc::GameObject* g = TakeBullet(BulletType::Geranade)) {
        if (grenadeIMG)
            if (auto* sprite = g->GetComponent<mc::SpriteRenderer>()) sprite->SetSprite(grenadeIMG.get());
        g->transform().SetLocalScale(kGrenadeScale);
        mc::Vec3 hand = NodePos(Hand);
        g->transform().SetPosition(hand +
                                   mc::Vec3{facingRight ? kGrenadeHandOffset : -kGrenadeHandOffset, 0, 0});
        g->SetActive(true);
        if (auto* bullet = g->GetComponent<Bullet>()) bullet->OnEnableBullet();
        if (auto* rb = g->GetComponent<mc::Rigidbody2D>())
            rb->AddForce(direction * (HorizontalSpeed() * kThrowRunShare + kThrowForward) +
                         mc::Vec2{0, kThrowUp});
    }
    co_await mc::Wait(kThrowPoseAfter);
    state.throwing = false;
    // Automatic fire ends here too: a trigger held through the throw must be pressed again.
    state.acting = false;
}

// True shoots at once, but without TakeShot's check for an empty gun. False only selects the
// striking mode; it neither hits anything nor sets `acting`.
void PlayerControl::ChangeToGunAttackStatus(bool isGun) {
    if (isGun) {
        state.acting = true;
        state.firing = true;
        state.melee = false;
        state.throwing = false;
        Fire();
    } else {
        state.throwing = false;
        state.firing = false;
        state.melee = true;
    }
}

void PlayerControl::GenCartouche() {
    GameController* gc = Level();
    ObjectPooler* pool = gc ? gc->bulletPooler.get() : nullptr;
    mc::GameObject* casing = pool ? pool->GetObject("Cartouche") : nullptr;
    if (!casing) return;
    // The casing leaves behind the player by default. Aiming up it is thrown down, and aiming down
    // in the air it is thrown up; a crouched player keeps the sideways throw.
    mc::Vec2 side = facingRight ? mc::Vec2{-1, 0} : mc::Vec2{1, 0};
    mc::Vec2 a = side;
    if (state.hand == HandDirection::Up)
        a = {0, -1};
    else if (state.hand == HandDirection::Down)
        a = state.form == BodyForm::Sit ? side : mc::Vec2{0, 1};
    mc::Vec3 muzzle = NodePos(bulletPos);
    casing->transform().SetPosition(muzzle + mc::Vec3{a * kCasingOffset, 0});
    casing->transform().SetRotation(0);
    casing->transform().SetLocalScale(kCasingScale);
    // Points from the aim point back to the muzzle, opposite to the shot.
    mc::Vec2 v = (muzzle - NodePos(directionFirePos)).xy().Normalized();
    // A quarter turn of `v` with length 2, mirrored with the facing. Aiming level to the right
    // gives v = (-1, 0) and p = (0, 2); to the left, v = (1, 0) also gives (0, 2), so the casing
    // hops upwards on both sides. Drawn from 25.5 to 65.2, r1 makes that a push of 51 to 130.4.
    mc::Vec2 p = facingRight ? mc::Vec2{2 * v.y, -2 * v.x} : mc::Vec2{-2 * v.y, 2 * v.x};
    casing->SetActive(true);
    // A casing is only seen: its scatter comes from the effects' stream.
    mc::Random& scatter = mc::Random::Cosmetic();
    float r1 = scatter.Range(kCasingSideMin, kCasingSideMax);
    float r2 = scatter.Range(kCasingOutMin, kCasingOutMax);
    // Pushed off-centre, beside the casing, so that it spins as it flies.
    if (auto* rb = casing->GetComponent<mc::Rigidbody2D>())
        rb->AddForceAtPosition(p * r1 + a * r2,
                               casing->transform().position().xy() +
                                   mc::Vec2{facingRight ? kCasingSpinArm : -kCasingSpinArm, 0});
}

}  // namespace game
