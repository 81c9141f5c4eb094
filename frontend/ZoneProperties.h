#pragma once
// What the main menu knows of each zone (scene data): its texts, its coin price and the reward
// targets along its mission-progress bar.
#include <string>
#include <vector>

#include "engine/data/FieldIO.h"

namespace game {

enum class BonusTarget { Gold = 0, Character = 1 };

/// A reward on the progress bar, taken once the progress reaches Percent.
struct ZoneTarget {
    float Percent = 0;
    BonusTarget _bonusTarget = BonusTarget::Gold;
    /// Coins, or the character number (1 = the catalogue's first).
    int BonusNumber = 0;

    void Bind(mc::FieldIO& io);
};

struct ZoneProperties {
    std::string ZoneDetail;
    int CoinToUnlock = 0;
    std::string ZoneRequest;
    std::vector<ZoneTarget> _zoneTarget;

    void Bind(mc::FieldIO& io);
};

}  // namespace game
