#pragma once
// Typed accessors the arena mode uses. Its coins are the main game's coins; its spin money is its own.
namespace game {

class PlayerPrefManager {
public:
    /// The shared coin balance ("USER_DATA_DOLLAR").
    static int GetCoin();
    static void AddCoin(int v);
    /// The arena's spin money ("money"). A spend passes a negative v; the caller checks the balance.
    static int GetMoney();
    static void AddMoney(int v);
};

}  // namespace game
