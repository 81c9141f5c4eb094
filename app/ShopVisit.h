#pragma once
// The campaign's visit to the shop after a zone is won, by taps only: on the gun page it brings the
// cheapest upgrade the coins cover to the middle of the list with the arrows, taps UPGRADE, and
// leaves by the back button. On the first visit the shop's tutorial covers everything but the
// upgrade it points at, so that one is bought. One line says what was bought:
//   shop: upgraded Service Pistol to level 1 for 150 coins, 630 left
//   shop: no gun upgrade for 40 coins
#include <functional>
#include <string>

namespace mc {
class Button;
class Host;
}  // namespace mc

namespace game {
struct GunData;
struct GunDatabase;
}  // namespace game

namespace app {

class ShopVisit {
public:
    using LineSink = std::function<void(const std::string&)>;
    /// Taps a button as a finger would; false when it cannot be reached yet.
    using Tap = std::function<bool(mc::Button&)>;

    ShopVisit(mc::Host& host, LineSink lines) : _host(host), _lines(std::move(lines)) {}

    /// One look at the finished shop frame, at most one tap. True once the back button was tapped.
    bool Step(const Tap& tap);

    /// The gun whose next upgrade is the cheapest that `coins` cover (the first of equals); null
    /// when none is.
    static const game::GunData* Cheapest(const game::GunDatabase& guns, int coins);

private:
    enum class Phase { Choose, Bought, Leave };
    mc::Button* FindButton(const char* call);

    mc::Host& _host;
    LineSink _lines;
    Phase _phase = Phase::Choose;
    const game::GunData* _target = nullptr;
    int _price = 0;
    int _level = 0;
};

}  // namespace app
