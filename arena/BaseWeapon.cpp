#include "arena/BaseWeapon.h"

#include "engine/core/Time.h"
#include "engine/data/Fields.h"

namespace NewMode {
namespace {
// Frame times land a hair either side of a warm-up's end; this keeps the first shot on its frame.
constexpr float kTimeTolerance = 1e-4f;
}  // namespace

void BaseWeapon::Bind(mc::FieldIO& io) {
    Component::Bind(io);
    io("Damage", Damage);
    io("AttackRate", AttackRate);
    io("InitTime", InitTime);
}

void BaseWeapon::Update() {
    if (isAttacking && !isAttacked) Attack();
}

void BaseWeapon::OnDisable() {
    isAttacking = false;
    isAttacked = false;
    _isInited = false;
}

void BaseWeapon::BeginAttack() {
    timeStartInit = mc::Time::time();
    isAttacking = true;
}

void BaseWeapon::EndAttack() {
    isAttacking = false;
    _isInited = false;
}

void BaseWeapon::Attack() {
    if (!_isInited) {
        if (mc::Time::time() - timeStartInit < InitTime - kTimeTolerance) return;
        _isInited = true;
    }
    if (!gameObject().activeInHierarchy()) return;
    isAttacked = true;
    StartRoutine(CoolDown());
}

mc::Routine BaseWeapon::CoolDown() {
    co_await mc::Wait(AttackRate);
    isAttacked = false;
}

}  // namespace NewMode
