#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "profile/KeyCharacter.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using game::KeyCharacter;

TEST(KeyCharacterString, CoveringCreatesPadsAndKeeps) {
    struct Case {
        std::optional<std::string> stored;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {std::nullopt, 8, "10000000"},
        {std::nullopt, 1, "1"},
        {"10", 8, "10000000"},  // shorter: padded with '0'
        {"1010", 6, "101000"},
        {"10100000", 8, "10100000"},      // exact: unchanged
        {"1010000011", 8, "1010000011"},  // longer: unchanged
        {"", 4, "1000"},                  // empty: as absent
        {"0110", 4, "1110"},              // entry 0 is always granted
        {"1x1?", 6, "101000"},            // other characters read as not granted
        {"1 1", 3, "101"},
    };
    for (const Case& c : cases) {
        std::optional<std::string_view> view;
        if (c.stored) view = *c.stored;
        EXPECT_EQ(KeyCharacter::Covering(view, c.count), c.expected)
            << c.stored.value_or("<absent>") << " / " << c.count;
    }
}

TEST(KeyCharacterString, GrantingRebuildsFromTheStoredCharacters) {
    struct Case {
        const char* stored;
        int index;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {"10000000", 3, 8, "10010000"},   {"10010000", 7, 8, "10010001"},
        {"10010001", 3, 8, "10010001"},                                // granting twice changes nothing
        {"10010000", 0, 8, "10010000"},   {"1001", 5, 8, "10010100"},  // missing characters read as '0'
        {"1001000011", 2, 8, "10110000"},  // the rebuild covers the catalogue only
        {"0000", 1, 4, "1100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyCharacter::Granting(c.stored, c.index, c.count), c.expected)
            << c.stored << " + " << c.index;
    EXPECT_TRUE(KeyCharacter::IsGranted("101", 2));
    EXPECT_FALSE(KeyCharacter::IsGranted("101", 1));
    EXPECT_FALSE(KeyCharacter::IsGranted("101", 3));
    EXPECT_FALSE(KeyCharacter::IsGranted("101", -1));
}

class KeyCharacterStore : public mctest::ProfileTest {};

TEST_F(KeyCharacterStore, EnsureAndGrantMaintainTheStoredString) {
    KeyCharacter::EnsureStored(8);
    EXPECT_EQ(store.GetString("KeyCharacter"), "10000000");
    KeyCharacter::GrantStored(5, 8);
    KeyCharacter::GrantStored(2, 8);
    EXPECT_EQ(store.GetString("KeyCharacter"), "10100100");
    KeyCharacter::EnsureStored(10);  // the catalogue grew
    EXPECT_EQ(store.GetString("KeyCharacter"), "1010010000");
    KeyCharacter::EnsureStored(8);  // longer than the catalogue: kept
    EXPECT_EQ(store.GetString("KeyCharacter"), "1010010000");

    KeyCharacter::GrantStored(8, 8);  // outside the catalogue: ignored
    KeyCharacter::GrantStored(-1, 8);
    EXPECT_EQ(store.GetString("KeyCharacter"), "1010010000");

    store.DeleteKey("KeyCharacter");
    KeyCharacter::GrantStored(4, 6);  // a grant before creation starts from the fresh string
    EXPECT_EQ(store.GetString("KeyCharacter"), "100010");

    store.SetInt("KeyCharacter", 7);  // wrong kind of value: read as empty, rewritten as a string
    KeyCharacter::EnsureStored(3);
    EXPECT_EQ(store.GetString("KeyCharacter", "?"), "100");
}

}  // namespace
