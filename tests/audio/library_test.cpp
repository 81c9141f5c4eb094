/*
 * Loads sounds and music pieces through the audio library and checks the clips and the error
 * messages that come back. One part goes through the game's own data; the rest points the global
 * data root at a temporary folder and writes small JSON files there. The library is shared by the
 * whole process and works from an index, so the fixture reindexes after each write, before a test
 * asks for a clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Fields.h"

namespace {

namespace fs = std::filesystem;

// Root mean square level of a clip, with samples scaled to -1..1 by 32768. A clip without samples
// gives 0, so it fails the loudness check instead of dividing by zero.
float Rms(const mc::AudioClip& c) {
    double sum = 0;
    for (int16_t s : c.pcm()) sum += (s / 32768.0) * (s / 32768.0);
    return c.samples() ? static_cast<float>(std::sqrt(sum / static_cast<double>(c.samples()))) : 0.0f;
}

// Every sound and piece the game ships loads, lasts a sensible time and is not silent.
TEST(AudioLibrary, EveryShippedSoundAndPieceLoads) {
    auto& lib = mc::AudioLibrary::Instance();
    for (const auto& problem : lib.LoadAllSounds()) ADD_FAILURE() << problem;
    for (const auto& problem : lib.LoadAllMusic()) ADD_FAILURE() << problem;
    auto sounds = lib.SoundNames();
    auto music = lib.MusicNames();
    EXPECT_GE(sounds.size(), 60u);
    EXPECT_GE(music.size(), 8u);  // title, menu and a theme per zone at least
    for (const char* needed : {"title", "menu", "zone1", "zone2", "zone3", "zone4", "zone5"})
        EXPECT_NE(std::find(music.begin(), music.end(), needed), music.end()) << needed;
    for (const char* needed :
         {"shot_machine_gun", "shot_shotgun", "shot_double", "shot_laser", "shot_chain", "grenade_throw",
          "grenade_blast", "button_click", "coin", "go_male", "go_female", "ready_male", "ready_female",
          "die_male", "die_female", "hurt_male_1"})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), needed), sounds.end()) << needed;
    std::vector<std::string> all = sounds;
    all.insert(all.end(), music.begin(), music.end());
    for (const std::string& name : all) {
        std::string error;
        const mc::AudioClip* clip = mc::AudioClip::LoadAsset(name, error);
        // Stops the test here on a null clip, because the checks below dereference it.
        ASSERT_NE(clip, nullptr) << name << ": " << error;
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 60.0f) << name;
        EXPECT_GT(Rms(*clip), 0.01f) << name;
        // A second load must return the same pointer: clips are cached by name, not rendered
        // again.
        EXPECT_EQ(clip, mc::AudioClip::LoadAsset(name, error)) << name << " rendered twice";
    }
    std::string error;
    const mc::AudioClip* zone = mc::AudioClip::LoadAsset("zone1", error);
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->loopable());
    EXPECT_FALSE(mc::AudioClip::LoadAsset("coin", error)->loopable());
}

class TempData : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is global, so it is kept here and put back in TearDown for the tests that
        // follow.
        _saved = mc::DataFiles::Root();
        _dir = fs::temp_directory_path() /
               ("mc_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, as a stray JSON file would be indexed too.
        fs::remove_all(_dir);
        fs::create_directories(_dir / "sounds");
        fs::create_directories(_dir / "music");
        mc::DataFiles::SetRoot(_dir.string());
    }
    void TearDown() override {
        mc::DataFiles::SetRoot(_saved);
        fs::remove_all(_dir);
    }
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before Reindex looks at the folder.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(_dir / relative) << text;
        mc::AudioLibrary::Instance().Reindex();
    }
    std::string _saved;
    fs::path _dir;
};

TEST_F(TempData, ABrokenFileIsRefusedByFileSoundAndFieldWhileTheOthersLoad) {
    Write("sounds/a_good.json", R"({"sounds": {"beep": {"layers": [{"wave": "sine"}]}}})");
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Messages go from file to sound to field, with layers counted from 0. The last case defines
    // beep a second time: the definition in a_good.json stands and the later one is refused.
    const Case cases[] = {
        {R"({"sounds": {"boom": {"layers": [{"env": {"attack": -2}}]}}})",
         "sounds/bad.json: sound 'boom': field 'layers[0].env.attack'"},
        {R"({"sounds": {"boom": {"layers": [{"wave": "hum"}]}}})",
         "sounds/bad.json: sound 'boom': field 'layers[0].wave'"},
        {R"({"sounds": {"boom": {"layers": [{"gain": "loud"}]}}})",
         "sounds/bad.json: sound 'boom': field 'layers[0].gain'"},
        {R"({"sounds": {"boom": {"layers": [{}], "echo": 1}}})",
         "sounds/bad.json: sound 'boom': unknown field 'echo'"},
        {R"({"sounds": {"bo om": {"layers": [{}]}}})", "sounds/bad.json: sound 'bo om'"},
        {R"({"sounds": [1]})", "sounds/bad.json: field 'sounds'"},
        {R"({"noises": {}})", "sounds/bad.json: unknown field 'noises'"},
        {R"({"sounds": {"boom": )", "sounds/bad.json: not valid JSON"},
        {R"({"sounds": {"beep": {"layers": [{}]}}})",
         "sounds/bad.json: sound 'beep': already defined in sounds/a_good.json"},
    };
    for (const Case& c : cases) {
        Write("sounds/bad.json", c.text);
        auto& lib = mc::AudioLibrary::Instance();
        auto problems = lib.LoadAllSounds();
        // One mistake must give exactly one message; the assert also guards problems[0] below.
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_NE(problems[0].find(c.mentions), std::string::npos) << problems[0];
        std::string error;
        EXPECT_NE(mc::AudioClip::LoadAsset("beep", error), nullptr) << "the good file must still load";
        // Asking for a sound of the broken file says why it is missing.
        EXPECT_EQ(mc::AudioClip::LoadAsset("boom", error), nullptr);
        EXPECT_NE(error.find("no sound or music named 'boom'"), std::string::npos) << error;
        // Some of these texts never mention boom, such as the one with noises, yet the miss must
        // still name the broken file.
        EXPECT_NE(error.find("sounds/bad.json"), std::string::npos) << error;
    }
}

TEST_F(TempData, ABrokenPieceIsRefusedByFileAndField) {
    Write("sounds/drums.json", R"({"sounds": {"kick": {"layers": [{"wave": "sine", "freq": 60}]}}})");
    const std::string good = R"({"instruments": {"k": "kick"}, "channels": [{"name": "d", "instrument": "k"}],
                                 "patterns": {"p": {"d": "x . x ."}}, "order": ["p"]})";
    Write("music/groove.json", good);
    std::string error;
    const mc::AudioClip* clip = mc::AudioClip::LoadAsset("groove", error);
    ASSERT_NE(clip, nullptr) << error;
    // No tempo is given, so the defaults apply: a step lasts 60 / 120 / 4 = 0.125 s, and 4 steps
    // are 0.5 s, or 22050 samples at 44100 Hz.
    EXPECT_EQ(clip->samples(), 22050u);  // four sixteenths at 120 bpm

    struct Case {
        const char* text;
        const char* mentions;
    };
    // The instrument name snare has no sound behind it, unlike kick. Steps in a pattern are
    // counted from 1 in messages, so the y in "x y" is step 2.
    const Case cases[] = {
        {R"({"instruments": {"k": "snare"}, "channels": [{"name": "d", "instrument": "k"}],
             "patterns": {"p": {"d": "x ."}}, "order": ["p"]})",
         "music/broken.json: field 'instruments.k': no sound named 'snare'"},
        {R"({"instruments": {"k": "kick"}, "channels": [{"name": "d", "instrument": "k"}],
             "patterns": {"p": {"d": "x y"}}, "order": ["p"]})",
         "music/broken.json: field 'patterns.p.d': step 2: 'y'"},
        {R"({"instruments": {"k": "kick"}, "channels": [{"name": "d", "instrument": "k"}], "order": ["p"]})",
         "music/broken.json: field 'patterns'"},
        {R"({"instruments": )", "music/broken.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        Write("music/broken.json", c.text);
        // Emptied so that a message from the previous case cannot satisfy this one.
        error.clear();
        EXPECT_EQ(mc::AudioClip::LoadAsset("broken", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        fs::remove(_dir / "music/broken.json");
    }
    EXPECT_EQ(mc::AudioClip::LoadAsset("nothing_here", error), nullptr);
    EXPECT_NE(error.find("no sound or music named 'nothing_here'"), std::string::npos) << error;
    // sounds/drums.json does exist, so the null here does not come from a missing file: a path in
    // place of a name is refused.
    EXPECT_EQ(mc::AudioClip::LoadAsset("../sounds/drums", error), nullptr);
}

// A clip handed out before the data changed stays readable: voices may still be playing it.
TEST_F(TempData, ClipsOutliveAReindex) {
    Write("sounds/a.json", R"({"sounds": {"tone": {"layers": [{"wave": "sine"}]}}})");
    std::string error;
    const mc::AudioClip* before = mc::AudioClip::LoadAsset("tone", error);
    ASSERT_NE(before, nullptr) << error;
    const size_t samples = before->samples();
    Write("sounds/a.json", R"({"sounds": {"tone": {"layers": [{"wave": "sine", "env": {"hold": 1}}]}}})");
    const mc::AudioClip* after = mc::AudioClip::LoadAsset("tone", error);
    ASSERT_NE(after, nullptr) << error;
    // The old clip is still alive, so the new one has to sit at another address.
    EXPECT_NE(after, before);
    EXPECT_GT(after->samples(), samples);
    EXPECT_EQ(before->samples(), samples);
}

}  // namespace
