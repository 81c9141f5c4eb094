// A child process shops as fast as it can (every gun upgrade, then every character for sale, each
// through its button) and is killed without warning at a different moment each round. Whatever
// the save then holds, the coins spent are exactly what the items it holds cost: no purchase is
// ever half there, and none the child reported done is lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/store/KeyValueStore.h"
#include "profile/CharacterDatabase.h"
#include "profile/GunDatabase.h"
#include "profile/SaveKeys.h"
#include "tests/shop/ShopScene.h"

namespace {

namespace keys = game::SaveKeys;
constexpr int kStartCoins = 100000;

class PurchaseKill : public mctest::ShopScene {
protected:
    /// The child: buys everything it can through the shop's buttons, reporting each purchase.
    [[noreturn]] void Shopper(const std::string& path, int report) {
        if (!store.Open(path)) _exit(3);
        if (!Open({}, "Shop", 30, /*keepSave=*/true)) _exit(4);
        int done = 0;
        auto told = [&] {
            ++done;
            if (write(report, &done, sizeof done) != sizeof done) _exit(5);
        };
        for (const game::GunData& gun : guns()->_gunDatabase->gunList) {
            ShowGun(gun.id);
            while (At("Pages/Guns/Details/Upgrade")->activeSelf()) {
                int before = gun.StoredIndex();
                Press("Pages/Guns/Details/Upgrade/Button");
                if (gun.StoredIndex() == before) _exit(6);
                told();
            }
        }
        for (const game::SkinData& skin : characters()->_characterDatabase->skinList) {
            if (skin.coinPrice <= 0) continue;
            ShowCharacter(skin.inApp.id);
            if (!At("Pages/Characters/Details/BuyPanel")->activeSelf()) continue;
            Press("Pages/Characters/Details/BuyPanel/CoinBuy");
            if (!game::ShopController::HaveProductIDCache(skin.inApp.id)) _exit(7);
            told();
        }
        _exit(0);
    }
};

TEST_F(PurchaseKill, AKillAtAnyMomentLeavesEveryPurchaseWholeOrNotAtAll) {
    mctest::TempDir dir;
    const std::string path = dir.File("profile.db");
    std::string error;
    const game::GunDatabase* gunsDb = game::GunDatabase::LoadAsset("Guns", error);
    const game::CharacterDatabase* skins = game::CharacterDatabase::LoadAsset("Characters", error);
    ASSERT_TRUE(gunsDb && skins) << error;

    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        {
            mc::KeyValueStore fresh;
            ASSERT_TRUE(fresh.Open(path));
            fresh.DeleteAll();
            fresh.SetInt("USER_DATA_DOLLAR", kStartCoins);
            fresh.SetInt("FirstTimeGoShop", 1);
            ASSERT_TRUE(fresh.Flush());
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Shopper(path, fds[1]);
        }
        close(fds[1]);
        // Let a different number of purchases through each round, then kill in the middle of the next.
        int reported = 0, n = 0;
        for (int i = 0; i < round * 4 && read(fds[0], &n, sizeof n) == sizeof n; ++i) reported = n;
        usleep(static_cast<useconds_t>(round * 700));
        kill(pid, SIGKILL);
        while (read(fds[0], &n, sizeof n) == sizeof n) reported = n;
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "the child failed: " << WEXITSTATUS(status);

        mc::KeyValueStore saved;
        ASSERT_TRUE(saved.Open(path));
        int spent = 0, items = 0;
        for (const game::GunData& gun : gunsDb->gunList) {
            int level = saved.GetInt(keys::GunLevel(gun.id), 0);
            items += level;
            for (int l = 0; l < level; ++l) spent += gun.gunList[static_cast<size_t>(l)].money;
        }
        for (const game::SkinData& skin : skins->skinList)
            if (saved.GetInt(keys::SkinID(skin.inApp.id), 0) == 1) {
                ++items;
                spent += skin.coinPrice - skin.coinBonus;
            }
        EXPECT_EQ(saved.GetInt("USER_DATA_DOLLAR", -1), kStartCoins - spent) << items << " items saved";
        EXPECT_GE(items, reported) << "a purchase the shop reported done was lost";
    }
}

}  // namespace
