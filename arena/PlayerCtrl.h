#pragma once
// The arena player: walks the floor with depth by Direction (set by ArenaControls), holds the
// trigger of its weapon while a pointer is pressed on the floor, and turns its body to face where it
// walks.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace NewMode {

class CharacterHealthSlant;
class BaseWeapon;

class PlayerCtrl : public mc::Component {
public:
    static constexpr std::string_view kHealthKey = "NEW_MODE_PLAYER_HEALTH";

    // Configuration.
    float speed = 4;
    mc::Handle<mc::GameObject> body;
    /// The walkable floor; a zero-sized box leaves the player free.
    mc::Vec2 floorMin;
    mc::Vec2 floorMax;

    // Run time.
    mc::Handle<CharacterHealthSlant> _playerCharacter;
    mc::Handle<BaseWeapon> UsingWeapon;
    bool isFacingRight = true;
    /// Movement input, -1..1 on each axis.
    mc::Vec2 Direction;

    void Bind(mc::FieldIO& io) override;
    void Awake() override;
    void FixedUpdate() override;

    /// Makes `weapon` the one in hand: the old one's trigger is let go, the new one's muzzle height
    /// is measured from the player's ground.
    void UseWeapon(BaseWeapon* weapon);
    /// The trigger from outside (the fire key or button).
    void SetTrigger(bool held);

private:
    void Facing();
    bool PointerHeld() const;

    bool _pointerHeld = false;
    bool _keyHeld = false;
    bool _triggerHeld = false;
};

}  // namespace NewMode
