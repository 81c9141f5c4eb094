/*
 * Guards the texts under which zone progress is saved. One test scans the source folders for key
 * literals typed outside their header, others compare the keys built from a zone name with those
 * built from a menu index, and the last writes through the name route and reads through the index
 * route. Both routes must give identical texts, or the menu would miss what a level saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "profile/KeyStringUtils.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"
#include "profile/ZoneKeys.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using game::ZoneKeys;

TEST(KeyTexts, EachSharedKeyTextIsTypedOnce) {
    using K = game::KeyStringUtils;
    const std::string_view texts[] = {K::MISSIONPROGRESS,
                                      K::CHECKPOINT_NUMBER,
                                      K::RESPAWNED,
                                      K::CONFIG_CONTROLLER_SIZE,
                                      K::CONFIG_CONTROLLER_POS,
                                      K::CONFIG_CONTROLLER_DEFAULT_POS,
                                      K::CONFIG_CONTROLLER_DEFAULT_POS_NEW,
                                      K::USER_DATA_DOLLAR,
                                      K::USER_DATA_HEARTS,
                                      K::RATING_OPENED_COUNT};
    namespace fs = std::filesystem;
    // The source root is taken as the parent of the data folder set at build time.
    const fs::path root = fs::path(MC_DEFAULT_DATA_DIR).parent_path();
    std::vector<std::string> copies;
    for (const char* folder : {"app", "engine", "game", "profile", "shop", "rewards", "frontend", "arena"}) {
        // A folder that does not exist is skipped, so renaming one takes it out of the scan
        // without a failure; the list has to be kept up to date.
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& file = entry.path();
            if (file.extension() != ".cpp" && file.extension() != ".h") continue;
            if (file.filename() == "KeyStringUtils.h") continue;
            std::ifstream in(file);
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::string code = line.substr(0, line.find("//"));  // comments may name a key
                // The quotes are part of the search, so only a complete literal matches:
                // MISSIONPROGRESS_ZONE2 is not reported as a copy of MISSIONPROGRESS.
                for (std::string_view t : texts)
                    if (code.find("\"" + std::string(t) + "\"") != std::string::npos)
                        copies.push_back(fs::relative(file, root).string() + ":" + std::to_string(n) + " " +
                                         std::string(t));
            }
        }
    }
    EXPECT_TRUE(copies.empty()) << "typed again instead of using KeyStringUtils: "
                                << testing::PrintToString(copies);
    // The save-key table reads the same texts.
    EXPECT_EQ(game::SaveKeys::USER_DATA_HEART.name, K::USER_DATA_HEARTS);
    EXPECT_EQ(game::SaveKeys::MISSIONPROGRESS.name, K::MISSIONPROGRESS);
}

TEST(ZoneKeys, NamesInAnyCaseAndMenuIndicesGiveTheSameKeys) {
    struct Case {
        const char* zoneName;
        int menuIndex;
        const char* progress;
        const char* checkpoint;
        const char* cleared;
    };
    // The first zone's keys carry no suffix, while later zones add _ZONE2 and so on. The menu
    // index is one below the zone number, so Zone3 pairs with index 2, and the cleared key is the
    // zone name in lower case.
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

// Index 0 gives zone0 but index 1 gives zone2, so zone1, the cleared key of the first zone, is not
// used here. From index 1 on, the text equals the one ClearedOfZone gives for that zone.
TEST(ZoneKeys, UnlockFlagsAreNumberedApart) {
    const char* expected[] = {"zone0", "zone2", "zone3", "zone4", "zone5"};
    // The array needs an entry for every index below kZoneCount, so adding a zone means adding its
    // text here too.
    for (int i = 0; i < ZoneKeys::kZoneCount; ++i) EXPECT_EQ(ZoneKeys::UnlockOfIndex(i), expected[i]) << i;
}

class ZoneProgress : public mctest::ProfileTest {};

// ZoNe3 and index 2 must meet at the same stored key, so 0.6 and checkpoint 2 written by name are
// read by index. Index 1 was never written and gives kNoCheckpoint, which is -1.
TEST_F(ZoneProgress, LevelWritesWhatTheMenuReads) {
    game::Prefs::SetFloat(ZoneKeys::MissionProgressOfZone("ZoNe3"), 0.6f);
    game::Prefs::SetInt(ZoneKeys::CheckpointOfZone("zone3"), 2);
    EXPECT_FLOAT_EQ(store.GetFloat("MISSIONPROGRESS_ZONE3", -1), 0.6f);
    EXPECT_FLOAT_EQ(game::Prefs::GetFloat(ZoneKeys::MissionProgressOfIndex(2), 0), 0.6f);
    EXPECT_EQ(game::Prefs::GetInt(ZoneKeys::CheckpointOfIndex(2), ZoneKeys::kNoCheckpoint), 2);
    EXPECT_EQ(game::Prefs::GetInt(ZoneKeys::CheckpointOfIndex(1), ZoneKeys::kNoCheckpoint), -1);
}

}  // namespace
