#pragma once
// One reward target on the main menu's progress bar: shows the coin or character face of its
// reward, and when claimed plays a short gift-opening (the gift rises out of the emptied button)
// before the button goes. The reward itself is paid by the main menu.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"

namespace game {

class ProgressBtn final : public mc::Component {
public:
    /// Seconds the opening gift rises before the button goes.
    static constexpr float kOpenSeconds = 1;

    // Configuration.
    /// The gift picture (its own image is the closed gift; its children the opened one).
    mc::Handle<mc::GameObject> gift;
    mc::Handle<mc::GameObject> Character;
    mc::Handle<mc::GameObject> Coin;
    mc::Handle<mc::Text> PercentText;
    mc::Handle<mc::Image> PlayerAvatar;
    /// How far the gift rises while it opens, in its parent's units.
    float giftRise = 1;

    // Run time.
    mc::Handle<mc::Image> _myImage;
    bool isClick = false;
    bool isPointing = false;
    float PosY = 0;

    void Bind(mc::FieldIO& io) override;
    /// Finds the button's image, remembers the gift's height and binds the click to the button.
    void Awake() override;
    void Update() override;

    /// The face of the target's reward: a character (with its portrait) or `numberCoin` coins.
    void Init(bool isCharacter, int numberCoin, const mc::SpriteRef& avatar);
    void SetPoint(bool pointing) { isPointing = pointing; }
    /// The claim: ignored once clicked until the next Init.
    void OnClick();

    MC_CALLS(mc::Component, MC_CALL(ProgressBtn, OnClick))

private:
    mc::Routine Open();
    void SetGiftY(float y);
};

}  // namespace game
