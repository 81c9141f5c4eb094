/*
 * Checks that sprite rasters kept on disk come back unchanged and that damaged ones are replaced.
 * Each Draw builds its own SpriteTextures, so rasters can pass from one call to the next only
 * through the cache set with SetCache. The order of the draws matters: the first runs before a
 * cache is set and gives the reference pixels, and each later one depends on the files left by
 * those before it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteTextures.h"

namespace {

namespace fs = std::filesystem;

class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("mc-sprite-cache-" + std::to_string(getpid()));
        fs::remove_all(dir);
        std::string error;
        sprite = mc::Sprite::Parse(nlohmann::json::parse(R"({"size": [2, 1], "shapes": [
            {"type": "roundRect", "rect": [10, 10, 180, 80], "radius": 20, "fill": "#3080C0", "shade": 0.3,
             "outline": "#102030", "outlineWidth": 4},
            {"type": "line", "points": [[20, 20], [100, 90], [180, 15]], "width": 6, "color": "#F0E0A0C0"}]})"),
                                   "test/cached", error);
        ASSERT_NE(sprite, nullptr) << error;
    }
    void TearDown() override {
        // The cache is set on the class, not on an object, so it would outlast this test and point
        // later ones at a deleted directory.
        mc::SpriteTextures::SetCache(mc::DiskCache());
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The image a fresh texture cache makes of the sprite, and whether it came from the disk.
    std::pair<std::vector<uint32_t>, bool> Draw(float w, float h, bool flipX) {
        mc::SpriteTextures textures(nullptr);
        const mc::SpriteTextures::Entry* e = textures.Get(*sprite, w, h, flipX, false);
        EXPECT_TRUE(e && e->image);
        // EXPECT_TRUE does not end the function, so a missing entry must be caught here before it
        // is dereferenced.
        if (!e || !e->image) return {};
        // The counter belongs to this fresh object and there was one Get, so 1 means that the
        // raster was loaded and 0 that it was painted.
        return {e->image->pixels, textures.cacheLoads() == 1};
    }
    fs::path dir;
    std::unique_ptr<mc::Sprite> sprite;
};

TEST_F(SpriteCacheTest, ARasterReadBackIsTheOnePaintedAndADamagedOneIsPaintedAgain) {
    const auto [uncached, fromDiskOff] = Draw(96, 48, false);
    EXPECT_FALSE(fromDiskOff);
    mc::SpriteTextures::SetCache(mc::DiskCache(dir.string(), "test build"));
    const auto [painted, fromDisk1] = Draw(96, 48, false);
    EXPECT_FALSE(fromDisk1) << "nothing cached yet";
    EXPECT_EQ(painted, uncached);
    const auto [back, fromDisk2] = Draw(96, 48, false);
    EXPECT_TRUE(fromDisk2);
    EXPECT_EQ(back, painted);
    // Another size or a mirror is another entry, not this one scaled.
    const auto [mirrored, fromDisk3] = Draw(96, 48, true);
    EXPECT_FALSE(fromDisk3);
    EXPECT_NE(mirrored, painted);
    // Every entry damaged: painted again, the same as before, and cached again.
    for (const auto& f : fs::directory_iterator(dir)) {
        // Opening for both reading and writing keeps the file's contents, so a single byte changes
        // and the length of a longer file stays. The stream closes at the end of each pass, before
        // the next Draw reads the file.
        std::fstream io(f.path(), std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(60);
        io.put('\x5a');
    }
    const auto [repainted, fromDisk4] = Draw(96, 48, false);
    EXPECT_FALSE(fromDisk4);
    EXPECT_EQ(repainted, painted);
    // Had the damaged file stayed in place, this draw would have had to paint again too.
    EXPECT_TRUE(Draw(96, 48, false).second);
}

}  // namespace
