#pragma once
// Price labels of the continue board. The coin label listens to the level controller's price
// announcement while it is live and asks for one when it first starts; the heart label reads the
// heart price of the next continue each time it is switched on.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class GameController;

class UpdatePriceText final : public mc::Component {
public:
    // Configuration.
    /// The label; the object's own when not set.
    mc::Handle<mc::Text> _t;

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// Writes an announced price.
    void SetPrice(int price);

private:
    mc::Handle<GameController> _listening;
    int _listenId = 0;
};

class UpdatePriceHeart final : public mc::Component {
public:
    // Configuration.
    /// The label; the object's own when not set.
    mc::Handle<mc::Text> _t;

    void Bind(mc::FieldIO& io) override;
    void OnEnable() override;
};

}  // namespace game
