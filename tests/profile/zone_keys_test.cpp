/*
 * Checks that the keys a level saves under, built from a zone name, match the keys the menu reads,
 * built from a zero-based index. A table compares both routes with literal strings, so renaming a
 * stored key fails here. Unlock flags are pinned separately, and the last test writes through
 * Prefs by name and reads back by index.
 */
#include <gtest/gtest.h>

#include "profile/KeyStringUtils.h"
#include "profile/Prefs.h"
#include "profile/ZoneKeys.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using game::ZoneKeys;

// Index i stands for zone i + 1, and the first zone's keys carry no suffix: "Zone3" and 2 both
// give MISSIONPROGRESS_ZONE3, while "ZONE1" and 0 give plain MISSIONPROGRESS.
TEST(ZoneKeys, NamesInAnyCaseAndMenuIndicesGiveTheSameKeys) {
    struct Case {
        const char* zoneName;
        int menuIndex;
        const char* progress;
        const char* checkpoint;
        const char* cleared;
    };
    const Case cases[] = {
        {"zone1", 0, "MISSIONPROGRESS", "CHECKPOINT_NUMBER", "zone1"},
        {"ZONE1", 0, "MISSIONPROGRESS", "CHECKPOINT_NUMBER", "zone1"},
        {"zone2", 1, "MISSIONPROGRESS_ZONE2", "CHECKPOINT_NUMBER_ZONE2", "zone2"},
        {"Zone3", 2, "MISSIONPROGRESS_ZONE3", "CHECKPOINT_NUMBER_ZONE3", "zone3"},
        {"zOnE3", 2, "MISSIONPROGRESS_ZONE3", "CHECKPOINT_NUMBER_ZONE3", "zone3"},
        {"ZONE4", 3, "MISSIONPROGRESS_ZONE4", "CHECKPOINT_NUMBER_ZONE4", "zone4"},
        {"zone5", 4, "MISSIONPROGRESS_ZONE5", "CHECKPOINT_NUMBER_ZONE5", "zone5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoneKeys::MissionProgressOfZone(c.zoneName), c.progress) << c.zoneName;
        EXPECT_EQ(ZoneKeys::MissionProgressOfIndex(c.menuIndex), c.progress) << c.menuIndex;
        EXPECT_EQ(ZoneKeys::CheckpointOfZone(c.zoneName), c.checkpoint) << c.zoneName;
        EXPECT_EQ(ZoneKeys::CheckpointOfIndex(c.menuIndex), c.checkpoint) << c.menuIndex;
        EXPECT_EQ(ZoneKeys::ClearedOfZone(c.zoneName), c.cleared) << c.zoneName;
    }
    EXPECT_EQ(std::string(game::KeyStringUtils::MISSIONPROGRESS), ZoneKeys::MissionProgressOfIndex(0));
}

TEST(ZoneKeys, UnlockFlagsAreNumberedApart) {
    const char* expected[] = {"zone0", "zone2", "zone3", "zone4", "zone5"};
    // Index 0 gives zone0, whereas the first zone's cleared flag is zone1; from index 1 on the
    // number is i + 1.
    for (int i = 0; i < ZoneKeys::kZoneCount; ++i) EXPECT_EQ(ZoneKeys::UnlockOfIndex(i), expected[i]) << i;
}

class ZoneProgress : public mctest::ProfileTest {};

TEST_F(ZoneProgress, LevelWritesWhatTheMenuReads) {
    game::Prefs::SetFloat(ZoneKeys::MissionProgressOfZone("ZoNe3"), 0.6f);
    game::Prefs::SetInt(ZoneKeys::CheckpointOfZone("zone3"), 2);
    // Reading the store by its literal key checks the spelling on its own, without going through
    // ZoneKeys twice.
    EXPECT_FLOAT_EQ(store.GetFloat("MISSIONPROGRESS_ZONE3", -1), 0.6f);
    EXPECT_FLOAT_EQ(game::Prefs::GetFloat(ZoneKeys::MissionProgressOfIndex(2), 0), 0.6f);
    EXPECT_EQ(game::Prefs::GetInt(ZoneKeys::CheckpointOfIndex(2), ZoneKeys::kNoCheckpoint), 2);
    // Nothing was saved for index 1, so the fallback comes back: writing zone 3 must not leak into
    // zone 2.
    EXPECT_EQ(game::Prefs::GetInt(ZoneKeys::CheckpointOfIndex(1), ZoneKeys::kNoCheckpoint), -1);
}

}  // namespace
