/*
 * Builds per-zone save keys from either a zone name or a zone index. The first zone uses the bare
 * key and later zones add a suffix, and both routes must spell that suffix alike or a zone's
 * progress would split over two keys.
 */
#include "profile/ZoneKeys.h"

#include "profile/KeyStringUtils.h"

namespace game {
namespace {

// Changes ASCII letters only and leaves other bytes alone, so the result does not depend on the
// locale.
std::string Cased(std::string_view s, bool upper) {
    std::string out(s);
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string OfZone(std::string_view bare, std::string_view zoneName) {
    if (ZoneKeys::IsFirstZone(zoneName)) return std::string(bare);
    // "Zone3" becomes "_ZONE3", the same suffix OfIndex builds for index 2.
    return std::string(bare) + "_" + Cased(zoneName, true);
}

std::string OfIndex(std::string_view bare, int zoneIndex) {
    if (zoneIndex == 0) return std::string(bare);
    return std::string(bare) + "_ZONE" + std::to_string(zoneIndex + 1);
}

}  // namespace

bool ZoneKeys::IsFirstZone(std::string_view zoneName) {
    return Cased(zoneName, false) == "zone1";
}

std::string ZoneKeys::MissionProgressOfZone(std::string_view zoneName) {
    return OfZone(KeyStringUtils::MISSIONPROGRESS, zoneName);
}

std::string ZoneKeys::CheckpointOfZone(std::string_view zoneName) {
    return OfZone(KeyStringUtils::CHECKPOINT_NUMBER, zoneName);
}

std::string ZoneKeys::ClearedOfZone(std::string_view zoneName) {
    return Cased(zoneName, false);
}

std::string ZoneKeys::MissionProgressOfIndex(int zoneIndex) {
    return OfIndex(KeyStringUtils::MISSIONPROGRESS, zoneIndex);
}

std::string ZoneKeys::CheckpointOfIndex(int zoneIndex) {
    return OfIndex(KeyStringUtils::CHECKPOINT_NUMBER, zoneIndex);
}

std::string ZoneKeys::UnlockOfIndex(int zoneIndex) {
    // Index 0 gives "zone0", index 1 gives "zone2" and index 4 gives "zone5"; "zone1" is skipped.
    return "zone" + std::to_string(zoneIndex == 0 ? 0 : zoneIndex + 1);
}

}  // namespace game
