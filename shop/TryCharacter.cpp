#include "shop/TryCharacter.h"

#include "engine/core/Host.h"
#include "engine/data/Fields.h"
#include "game/level/Shake_Mobile.h"
#include "profile/Context.h"
#include "profile/SaveKeys.h"

namespace game {

void TryCharacter::Bind(mc::FieldIO& io) {
    io("Panel", Panel);
    io("SumGoldChest", SumGoldChest);
}

void TryCharacter::Awake() {
    if (instance && instance.get() != this) {
        host().Destroy(&gameObject());
        return;
    }
    instance = this;
    if (!gameObject().transform().parent()) host().DontDestroyOnLoad(&gameObject());
    if (mc::GameObject* panel = Panel.get()) panel->SetActive(false);
    _shakeCam = GetComponent<Shake_Mobile>();
}

void TryCharacter::UpdateGoldChest(int zoneIndex) {
    if (zoneIndex < 0 || zoneIndex >= static_cast<int>(SumGoldChest.size())) return;
    SaveKeys::GoldChest.Set(SumGoldChest[static_cast<size_t>(zoneIndex)]);
}

int TryCharacter::GetGoldChest() const {
    return SaveKeys::GoldChest.Get();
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

void TryCharacter::RestoreSkin() {
    Context::Id = _DefaultSkinData.id;
    Context::skinState = _DefaultSkinData._skinstate;
    Context::shieldAmount = _DefaultSkinData.numberSheild;
    Context::bulletType = _DefaultSkinData._bullet;
}

}  // namespace game
