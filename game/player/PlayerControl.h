#pragma once
// The player character's controller. Movement side: ground test, jumping, running and crouch-
// walking, the eight-way aim from the joystick, facing, the skeletal animation chosen from body
// form, hand direction and action, the standing and crouching hit-box, the gate that lets the
// camera follow only forwards, and the safe respawn point. Weapon side: melee or shot on each press
// of fire, automatic fire counted in physics ticks, each gun's way of shooting, ammunition, gun
// changes, grenades and spent casings. Bullets come from the level's bullet pool.
#include <array>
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
class SkeletonAnimation;
class Rigidbody2D;
class CircleCollider2D;
class BoxCollider2D;
class Collider2D;
class CameraFollow;
}  // namespace mc

namespace game {

class PlayerHealth;
class GameController;
struct GunData;

class PlayerControl : public mc::Component {
public:
    enum class BodyForm { Idle = 0, Sit = 1, Jump = 2, Run = 3 };
    /// Right and Left count alike for the animation; the side shown comes from facingRight.
    enum class HandDirection { Right = 0, Up = 1, Down = 2, Left = 3 };
    enum class MoveDevice { Legs = 0, Car = 1, SpaceShip = 2 };
    /// Value names are the skeletal animations' names. Every shooting pose X has its variant XR at X + 1.
    enum class AnimationName {
        die,
        die2,
        jump,
        jump_bot,
        jump_melee,
        jump_shoot,
        jump_shootR,
        jump_shoot_bot,
        jump_shoot_botR,
        jump_shoot_top,
        jump_shoot_topR,
        jump_throw,
        jump_top,
        melee,
        run,
        run_melee,
        run_shoot,
        run_shootR,
        run_shoot_top,
        run_shoot_topR,
        run_throw,
        run_top,
        sit_idle,
        sit_melee,
        sit_move,
        sit_move_melee,
        sit_move_shoot,
        sit_move_shootR,
        sit_move_throw,
        sit_shoot,
        sit_shootR,
        sit_throw,
        stand_idle,
        stand_idle_top,
        stand_shoot,
        stand_shootR,
        stand_shoot_top,
        stand_shoot_topR,
        stand_throw_grenade
    };
    static constexpr int kAnimationCount = 39;
    /// Value names are the gun ids of the catalogue. Geranade is the grenade's record, never a gun held.
    enum class BulletType {
        BulletM = 0,
        BulletS = 1,
        BulletD = 2,
        Geranade = 3,
        BulletN = 4,
        BulletL = 5,
        BulletC = 6
    };
    static constexpr int kBulletTypeCount = 7;

    static std::string_view Name(AnimationName a);
    static std::string_view Name(BulletType b);

    /// Added to the fire counter on every physics tick while firing.
    static constexpr float kFireStep = 70;
    /// Gun level index from which BulletN and BulletL fire two bullets per trigger.
    static constexpr int kDoubleShotLevel = 4;

    // ---- Configuration ----
    float speed = 0;         // running speed, units per second
    float jumpForce = 1000;  // upward force of a jump
    bool facingRight = true;
    /// Visual root; facing left is a negative horizontal scale on it.
    mc::Handle<mc::GameObject> character;
    /// While set, walking right does not switch the camera follow back on.
    bool forceStop = false;
    mc::Handle<mc::GameObject> bulletPos;         // muzzle
    mc::Handle<mc::GameObject> directionFirePos;  // aim point: shot direction = aim point - muzzle
    mc::Handle<mc::GameObject> Hand;              // throwing hand
    mc::Handle<mc::GameObject> HandMelee;         // melee point
    BulletType defaultBullet = BulletType::BulletN;
    /// Rounds set when switching back to the default gun.
    int maxBullet = 30;
    int grenadeNumber = 10;
    /// Base threshold of the automatic-fire counter.
    float fireSpeed = 500;
    float shootForce = 2000;
    float MeleeRange = 0;
    mc::AssetRef<mc::AudioClip> meleeSound;
    mc::AssetRef<mc::AudioClip> itemPickedSound;
    /// Muzzle flash with an AutoDisable that hides it again.
    mc::Handle<mc::GameObject> gunFireEffect;
    /// Per gun (by BulletType value): how far the body kicks back on a shot, in units, and the
    /// muzzle flash's size against its own. Missing entries: no kick, the flash as it is.
    std::vector<float> gunRecoil;
    std::vector<float> gunFlashScale;
    /// Units per second the kick comes back at.
    float recoilReturn = 1.2f;
    /// How far the body is knocked back when hurt, in units; it comes back as a kick does. The
    /// body's place in the world stays: a push would change where every later fight happens.
    float knockbackDistance = 0.3f;
    /// Optional picture given to each thrown grenade.
    mc::AssetRef<mc::Sprite> grenadeIMG;
    /// The drawing the skeleton's "gun" slot shows for each gun, indexed by gun id; an empty or
    /// missing entry leaves the slot as it is.
    std::vector<std::string> heldGuns;
    /// Where each gun's drawn barrel ends, as an offset from the skeleton's muzzle bone (gun space),
    /// by gun id: the shots leave and the muzzle flash shows there. Missing entries: the bone.
    std::vector<mc::Vec2> muzzleOffsets;

    // ---- Run time: what the player is doing ----
    /// The current state in one place: a debugger shows it whole, DescribeState prints it.
    struct State {
        BodyForm form = BodyForm::Idle;
        HandDirection hand = HandDirection::Right;
        AnimationName anim = AnimationName::die;
        MoveDevice device = MoveDevice::Legs;
        /// The feet are on walkable ground (the last physics tick's check).
        bool grounded = false;
        /// In the air: set by a jump, cleared on landing.
        bool airborne = false;
        /// Off the ground since the last landing: the respawn point steps back once.
        bool offGround = false;
        /// The aim stick is held: it turns the hand and the body form.
        bool aiming = false;
        /// An action is under way: firing, melee or throwing, one or more of them.
        bool acting = false;
        bool firing = false;
        bool melee = false;
        bool throwing = false;
        /// A release of fire deferred until the BulletS or BulletC cool-down ends.
        bool deferredRelease = false;
    };
    State state;

    // ---- Run time: movement ----
    mc::Handle<mc::SkeletonAnimation> anim;
    /// The posed skeleton the held gun was last put on (a rebuilt one gets it again).
    const void* _heldGunOn = nullptr;
    mc::Handle<mc::GameObject> groundChecker;
    mc::Handle<mc::Rigidbody2D> _body;
    mc::Handle<PlayerHealth> _playerHeath;
    std::vector<mc::Handle<mc::CircleCollider2D>> _cirs;
    mc::Vec3 OldPos{};
    float BonusDistanceRespawn = 0;
    float angle = 0;
    float _currentMovementSpeed = 0;
    float _recoil = 0;      // current kick, units
    float _characterX = 0;  // the visual root's resting x
    float _flashScale = 1;  // the muzzle flash's own scale
    float _slowSpeed = 0;
    /// X where the player last turned left; the camera follows again from here on.
    float _currentPosX = 0;
    /// Pose hold: while above 0.5 no other animation is chosen and no melee strikes.
    float _delayTimeForMeleeAnim = 0;

    // ---- Run time: weapons ----
    BulletType _currentBullet = BulletType::BulletN;
    int _currentBulletNumber = 30;
    float _autodestroyTimeOfBullet = 1;
    int counterBulletD = 0;
    /// Cool-down in seconds; automatic fire waits while it is above 0.
    float _attackingTime = 0;
    float _currentFireTime = 0;

    // ---- Handlers ----
    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    /// Writes "DefaultBullet" = "None".
    void OnDisable() override;

    // ---- Movement ----
    /// Jumps if standing; the push shrinks while already rising.
    void Jump();
    /// Hurt: the body is knocked back from where it faces and springs back.
    void Knockback();
    /// Where the held gun's shots leave: the end of its own barrel (without the kick or knock).
    mc::Vec3 MuzzlePos() const;
    /// One shot's muzzle flash, sized for the gun held, and its kick.
    void RestartMuzzleFlash();
    void SetRotateHand(bool isRotate) { state.aiming = isRotate; }
    /// Hand to the facing side and the standing idle, unless dead.
    void ResetHandRotation();
    /// Starts the animation unless it is the current one (a finished one-shot is not restarted).
    void PlayAnim(AnimationName animName, bool isLoop);
    void Flip();
    /// The respawn point: the last grounded point if visible, else the top of a nearby ground box.
    mc::Vec2 UpdatePos();
    /// The death animation, die or die2 at even odds.
    void Die();
    void Respawn();
    bool isInsideMainCam(const mc::BoxCollider2D& collider) const;
    bool isInsideMainCam(float x, float y) const;
    /// The facing an aim angle asks for: right for [0, 91] and [-271, -180].
    static bool AimFacesRight(float aimAngle) {
        return (aimAngle >= 0 && aimAngle <= 91) || (aimAngle >= -271 && aimAngle <= -180);
    }
    /// Body form and hand direction from an aim angle; angles outside every band change nothing.
    void SetFormAndHand(float aimAngle);
    /// The animation choice of one physics tick, then the hit-box shape.
    void DetectAnim();
    /// The horizontal movement of one physics tick, with the camera gate.
    void UpdateMoving();

    // ---- Weapons ----
    void OnFire(bool fire);
    void ThrowGrenade();
    void ChangeGun(int gunNum);
    /// Puts the current gun's drawing on the arm and its flash at the end of its barrel.
    void ShowHeldGun();
    /// Grenades refilled to the catalogue cap of the grenade's current level.
    void SetGrenadeNumber();
    void PlayPickedItemSound();
    /// The last catalogue record whose id contains the name; null when none.
    const GunData* GetCurrentGunData(std::string_view bulletName) const;
    /// Pool key: the record's id + "_" + its current level index.
    std::string GetCurrentIndexBullet(std::string_view bulletName) const;
    void Fire();
    void FireLBullet();
    void FireAmigoBullet();
    void ChangeToGunAttackStatus(bool isGun);
    /// Ejects a spent casing from the muzzle; nothing when the pool has none.
    void GenCartouche();
    /// Threshold of the automatic-fire counter for a gun.
    float FireThreshold(BulletType gun) const;
    bool isDied() const;
    /// The player's state on one line, for the debugger and the bot's trace, written into `out`
    /// (no allocation): "form=Jump hand=Right anim=jump act=fire grounded=0 cooldown=0.17
    /// deferred=0 hold=0.00". act is rest, fire, melee or throw. Returns the length it needed.
    int DescribeState(char* out, size_t size) const;

    MC_CALLS(mc::Component, MC_CALL(PlayerControl, Jump), MC_CALL(PlayerControl, ThrowGrenade),
             MC_CALL_ARG(PlayerControl, OnFire, bool), MC_CALL_ARG(PlayerControl, ChangeGun, int),
             MC_CALL(PlayerControl, ResetHandRotation), MC_CALL_ARG(PlayerControl, SetRotateHand, bool),
             MC_CALL(PlayerControl, GenCartouche), MC_CALL_ARG(PlayerControl, ChangeToGunAttackStatus, bool),
             MC_CALL(PlayerControl, PlayPickedItemSound), MC_CALL(PlayerControl, SetGrenadeNumber),
             MC_CALL(PlayerControl, Fire))

private:
    void CheckState();
    void CheckMelee();
    void TakeShot();
    /// Counts one bullet spawned; `resetMax` clears the "max" key when the gun runs dry.
    void AmmoStep(bool resetMax);
    void BackToDefaultGun(bool resetMax);
    /// Pool key of a gun without building a string on every shot.
    const std::string& PoolKey(BulletType gun) const;
    const GunData* GunRecord(BulletType gun) const;
    int LevelIndex(BulletType gun) const;
    mc::GameObject* TakeBullet(BulletType gun) const;
    float HorizontalSpeed() const;
    mc::CameraFollow* Follow();
    mc::Vec3 NodePos(const mc::Handle<mc::GameObject>& node) const;
    mc::Routine WaitToThrowGrenade();

    mc::Handle<mc::BoxCollider2D> _box;
    mc::Handle<mc::CameraFollow> _follow;
    std::vector<mc::Collider2D*> _scratch;
    std::vector<mc::Collider2D*> _homingScratch;
    std::vector<mc::Collider2D*> _meleeFound;
    struct KeyCache {
        const GunData* record = nullptr;
        int index = -1;
        std::string key;
    };
    mutable std::array<KeyCache, kBulletTypeCount> _keys;
    mutable std::string _keyScratch;
};

}  // namespace game
