/*
 * Turns a contact with the player into a supply and then removes the crate. Awake makes the box
 * solid, because everything hangs on the collision callback: a contact with the player leads to
 * PickUp, and the first one with something else starts the landing animation. PickUp pays by item
 * type, saves the preferences, leaves an effect behind and destroys the crate.
 */
#include "game/level/Item.h"

#include "engine/anim/Animator.h"
#include "engine/core/Host.h"
#include "engine/data/Fields.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "frontend/AudioManager.h"
#include "game/level/GameController.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace game {
namespace {

// The object a contact came from: the body's object when it has one (colliders may sit on children).
mc::GameObject* ContactObject(const mc::Collision2D& c) {
    if (c.rigidbody) return &c.rigidbody->gameObject();
    return c.gameObject;
}

}  // namespace

void Item::Bind(mc::FieldIO& io) {
    io("itemEffect", itemEffect);
    io("pickUpSound", pickUpSound);
    io.Enum("iType", iType, {"Point", "Grenade", "BulletM", "BulletS", "BulletD", "BulletL", "BulletC"});
}

void Item::Awake() {
    if (auto* box = GetComponent<mc::BoxCollider2D>(); box && box->isTrigger()) box->SetTrigger(false);
}

// The item numbers begin with two supplies that are not guns (BulletM is 2), so guns are matched
// by name instead of being cast from one enum to the other.
int Item::GunOf(ItemType type) {
    using B = PlayerControl::BulletType;
    switch (type) {
        case ItemType::BulletM:
            return static_cast<int>(B::BulletM);
        case ItemType::BulletS:
            return static_cast<int>(B::BulletS);
        case ItemType::BulletD:
            return static_cast<int>(B::BulletD);
        case ItemType::BulletL:
            return static_cast<int>(B::BulletL);
        case ItemType::BulletC:
            return static_cast<int>(B::BulletC);
        default:
            return -1;
    }
}

void Item::OnCollisionEnter2D(const mc::Collision2D& collision) {
    if (_picked) return;
    mc::GameObject* other = ContactObject(collision);
    if (!other) return;
    if (other->CompareTag("Player")) {
        PickUp(*other);
        return;
    }
    if (islanded) return;
    islanded = true;
    if (auto* anim = GetComponentInChildren<mc::Animator>()) anim->Play("landing");
}

void Item::PickUp(mc::GameObject& player) {
    // Set before the supply is given, so another contact arriving before the crate is gone pays
    // nothing.
    _picked = true;
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(pickUpSound);
    PlayerControl* pc = player.GetComponent<PlayerControl>();
    if (pc) pc->PlayPickedItemSound();
    if (iType == ItemType::Point) {
        if (auto* health = player.GetComponent<PlayerHealth>()) health->BonusHealth();
    } else if (iType == ItemType::Grenade) {
        if (pc) {
            pc->SetGrenadeNumber();
            if (GameController* gc = GameController::instance.get())
                gc->ChangeNumberOfGrenade(pc->grenadeNumber);
        }
    } else {
        // Point and Grenade were handled above, so a gun type reaches GunOf here and not its -1
        // case.
        if (pc) pc->ChangeGun(GunOf(iType));
        // A crate's gun replaces one lent by a video-reward pickup.
        SaveKeys::max.Set(0);
    }
    Prefs::Save();
    if (const mc::GameObject* tmpl = itemEffect.get()) {
        mc::Transform* icon = transform().Find("Icon");
        // A crate without an "Icon" child shows the effect at its own position.
        mc::Vec3 at = icon ? icon->position() : transform().position();
        if (mc::GameObject* fx = host().Instantiate(*tmpl, at)) {
            fx->SetActive(true);
            // The removal is handed to the host, because this component goes away right after.
            host().Destroy(fx, kEffectLifetime);
        }
    }
    host().Destroy(&gameObject());
}

}  // namespace game
