#pragma once
// Per-zone save keys. Gameplay builds them from the level's zone name ("zone1".."zone5", any letter
// case); the main menu from its zero-based zone index. Both ways give the same key for a zone.
#include <string>
#include <string_view>

namespace game {

class ZoneKeys {
public:
    static constexpr int kZoneCount = 5;

    /// True for "zone1" in any letter case.
    static bool IsFirstZone(std::string_view zoneName);
    /// "MISSIONPROGRESS" for zone 1, else "MISSIONPROGRESS_" + upper-cased zone name.
    static std::string MissionProgressOfZone(std::string_view zoneName);
    /// "CHECKPOINT_NUMBER" for zone 1, else "CHECKPOINT_NUMBER_" + upper-cased zone name.
    static std::string CheckpointOfZone(std::string_view zoneName);
    /// The lower-cased zone name: set when the zone's final enemy dies.
    static std::string ClearedOfZone(std::string_view zoneName);

    /// Index 0: "MISSIONPROGRESS"; index i: "MISSIONPROGRESS_ZONE" + (i + 1).
    static std::string MissionProgressOfIndex(int zoneIndex);
    /// Index 0: "CHECKPOINT_NUMBER"; index i: "CHECKPOINT_NUMBER_ZONE" + (i + 1).
    static std::string CheckpointOfIndex(int zoneIndex);
    /// Unlock flags are numbered apart: zone 1 is "zone0", zone i + 1 (i >= 1) is "zone" + (i + 1).
    static std::string UnlockOfIndex(int zoneIndex);

    static constexpr float kDefaultProgress = 0;
    static constexpr int kNoCheckpoint = -1;
};

}  // namespace game
