#pragma once
// The level controller of a gameplay scene. The wallet operations are static and work in every
// scene, with or without a level; each write is saved at once.
#include "engine/core/Component.h"

namespace game {

class GameController : public mc::Component {
public:
    // ---- Wallet (static) ----
    /// Coin balance ("USER_DATA_DOLLAR"), 0 when absent.
    static int GetDollar();
    /// Adds a signed amount; no lower bound, so a balance may go negative. Saturates at the int range.
    static void AddDollar(int dollar);
    /// Pays `dollar` if the balance covers it: true and the level's gold-chest base lowered by the
    /// same amount. Otherwise nothing changes and the result is false; a negative amount is refused.
    static bool SubtractDollar(int dollar);
    /// Heart balance ("USER_DATA_HEART"), 0 when absent.
    static int GetHearts();
    static void AddHearts(int hearts);
    /// Like SubtractDollar, for hearts.
    static bool SubtractHearts(int hearts);
    /// Debug: both balances to 100000.
    static void Cheat();

    /// Coin balance at level start, lowered by every spending, so that the balance minus it is the
    /// coins earned in the level.
    static inline int _currentGoldChest = 0;

    // ---- Level controller ----
    // Configuration, run-time state, handlers and the level operations come with the level work.
};

}  // namespace game
