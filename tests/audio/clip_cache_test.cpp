/*
 * Checks that clips come back unchanged from the disk cache, and that a damaged entry is refused
 * and can be written again. Two tests drive a ClipCache directly with small clips built from PCM;
 * the last goes through the process-wide AudioLibrary and tells renders from cache loads by its
 * counters. Each test has a directory of its own, cleared beforehand and deleted afterwards, when
 * the library is also given a switched-off cache.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipCache.h"

namespace {

namespace fs = std::filesystem;

class ClipCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs from sharing entries. A leftover directory
        // must go too, since the first test expects a miss before its first write.
        dir = fs::temp_directory_path() / ("mc-clip-cache-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        // The library outlives the test, so it has to let go of this directory before the
        // directory is deleted.
        mc::AudioLibrary::Instance().SetCache(mc::ClipCache());
        mc::AudioLibrary::Instance().Reindex();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::vector<char> Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened gives an empty vector, not an error.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Put(const std::string& path, const std::vector<char>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path dir;
};

TEST_F(ClipCacheTest, AClipReadsBackAsWritten) {
    mc::ClipCache cache(dir.string(), "build 1");
    auto clip = mc::AudioClip::FromPcm("tone", {0, 1200, -32768, 32767, -5}, 22050, true);
    const uint64_t key = cache.KeyOf({"sound", "def"});
    EXPECT_EQ(cache.Read(key, "tone"), nullptr) << "nothing written yet";
    ASSERT_TRUE(cache.Write(key, *clip));
    auto back = cache.Read(key, "tone");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pcm(), clip->pcm());
    EXPECT_EQ(back->frequency(), 22050);
    EXPECT_TRUE(back->loopable());
    EXPECT_EQ(back->name(), "tone");
    // Another build, another definition or the same texts split differently name other entries.
    EXPECT_NE(mc::ClipCache(dir.string(), "build 2").KeyOf({"sound", "def"}), key);
    EXPECT_NE(cache.KeyOf({"sound", "deg"}), key);
    // Both lists join to "sounddef", so a key made from the joined text alone would collide.
    EXPECT_NE(cache.KeyOf({"soun", "ddef"}), key);
    EXPECT_EQ(mc::ClipCache().Read(key, "tone"), nullptr) << "a cache switched off reads nothing";
    EXPECT_FALSE(mc::ClipCache().Write(key, *clip));
}

TEST_F(ClipCacheTest, ADamagedEntryIsIgnoredAndRewritten) {
    mc::ClipCache cache(dir.string(), "build");
    auto clip = mc::AudioClip::FromPcm("hit", std::vector<int16_t>(300, 77), 44100);
    const uint64_t key = cache.KeyOf({"hit"});
    const uint64_t other = cache.KeyOf({"miss"});
    ASSERT_TRUE(cache.Write(key, *clip));
    ASSERT_TRUE(cache.Write(other, *clip));
    const std::vector<char> good = Bytes(cache.PathOf(key));
    // 300 samples of two bytes are 600 bytes, so the offsets edited below, up to 200, lie inside
    // the file.
    ASSERT_GT(good.size(), 600u);
    struct Case {
        const char* what;
        std::vector<char> bytes;
    };
    // The edits after this list pick cases by index, so a new case belongs at the end.
    std::vector<Case> cases{{"empty", {}},
                            {"cut short", {good.begin(), good.begin() + 100}},
                            {"cut in the checksum", {good.begin(), good.end() - 3}},
                            {"trailing bytes", good},
                            {"a sample changed", good},
                            {"a bad magic", good},
                            {"a huge length", good},
                            {"another key's entry", Bytes(cache.PathOf(other))}};
    cases[3].bytes.push_back('x');
    cases[4].bytes[200] ^= 0x10;
    cases[5].bytes[0] = 'X';
    // Gives 0x7f7f7f7f7f7f7f7f in either byte order, far more than the file holds.
    for (int i = 0; i < 8; ++i) cases[6].bytes[16 + i] = '\x7f';  // the length field
    for (const Case& c : cases) {
        Put(cache.PathOf(key), c.bytes);
        // The last case is a whole entry with the same samples, so only the key it was written
        // under can give it away.
        EXPECT_EQ(cache.Read(key, "hit"), nullptr) << c.what;
        ASSERT_TRUE(cache.Write(key, *clip)) << c.what;
        auto back = cache.Read(key, "hit");
        ASSERT_NE(back, nullptr) << c.what;
        EXPECT_EQ(back->pcm(), clip->pcm()) << c.what;
    }
}

TEST_F(ClipCacheTest, TheLibraryRendersOnceThenReadsBackTheSameSounds) {
    mc::AudioLibrary& lib = mc::AudioLibrary::Instance();
    lib.SetCache(mc::ClipCache(dir.string(), "test build"));
    lib.Reindex();
    auto snapshot = [&] {
        std::map<std::string, std::vector<int16_t>> out;
        for (const std::string& name : lib.SoundNames()) {
            std::string error;
            const mc::AudioClip* c = lib.Get(name, error);
            // ASSERT_ macros need a function returning void, so the lambda records the failure and
            // skips the clip.
            EXPECT_NE(c, nullptr) << error;
            if (c) out[name] = c->pcm();
        }
        return out;
    };
    // The counters belong to the shared library and may not start at zero, so only differences are
    // compared.
    const int rendersBefore = lib.renders(), readsBefore = lib.cachedLoads();
    EXPECT_TRUE(lib.LoadAllSounds(3).empty());
    const auto rendered = snapshot();
    ASSERT_GT(rendered.size(), 3u);
    // Counted after the snapshot, so this also shows that the Get calls rendered nothing more.
    EXPECT_EQ(lib.renders() - rendersBefore, static_cast<int>(rendered.size()));
    EXPECT_EQ(lib.cachedLoads(), readsBefore);

    lib.Reindex();  // as a second start would
    EXPECT_TRUE(lib.LoadAllSounds(2).empty());
    EXPECT_EQ(snapshot(), rendered);
    EXPECT_EQ(lib.cachedLoads() - readsBefore, static_cast<int>(rendered.size()));
    EXPECT_EQ(lib.renders() - rendersBefore, static_cast<int>(rendered.size())) << "nothing rendered again";

    // Every entry damaged: all rendered again, the same.
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::vector<char> b = Bytes(entry.path().string());
        if (b.size() > 40) b[40] ^= 0x55;
        Put(entry.path().string(), b);
    }
    lib.Reindex();
    EXPECT_TRUE(lib.LoadAllSounds(1).empty());
    EXPECT_EQ(snapshot(), rendered);
    // One set from the first load and one from this one; the pass in between added none.
    EXPECT_EQ(lib.renders() - rendersBefore, 2 * static_cast<int>(rendered.size()));
}

}  // namespace
