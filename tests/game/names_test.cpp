// Objects are told apart by words in their names whatever the case: kill counters, bullets that
// pass through each other, the boss's trigger.
#include <gtest/gtest.h>

#include "game/core/Names.h"

namespace {

TEST(Names, AWordIsFoundInANameWhateverItsCase) {
    struct Row {
        const char* name;
        const char* word;
        bool has;
    };
    const Row rows[] = {
        {"Masknell(Clone)", "masknell", true},
        {"BULLETM", "bullet", true},
        {"EnemyBullet", "bullet", true},  // at the end
        {"BossEgg", "boss", true},        // at the start
        {"OutOfSafeZone", "outofsafezone", true},
        {"D-Cokka", "d-cokka", true},
        {"Bulle", "bullet", false},  // the word is longer than the name
        {"Bul let", "bullet", false},
        {"", "bomb", false},
        {"Grenade", "", true},  // every name has the empty word
        {"Bomb", "bomb!", false},
    };
    for (const Row& r : rows) EXPECT_EQ(game::NameHas(r.name, r.word), r.has) << r.name << " / " << r.word;
}

}  // namespace
