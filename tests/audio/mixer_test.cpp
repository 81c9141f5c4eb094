/*
 * Checks the audio mix: the conversion between decibels and gain, the named volume parameters that
 * set the gain of the music and sound groups, and the lookup of the mix as an asset. A value set
 * by name is held to a range, stored in decibels and read back through GetFloat, while GroupGain
 * gives the same setting as a linear factor.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace {

using mc::AudioGroup;
using mc::AudioMixer;

TEST(AudioMixer, DecibelsToGain) {
    struct Case {
        float db;
        float gain;
    };
    // The gain is 10^(dB / 20), so -20 gives 0.1. Two edges break the curve: 40 dB is held to 20,
    // a gain of 10, and from -80 down the gain is exactly 0, though -79.9 still gives about
    // 0.0001.
    const Case cases[] = {
        {0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f},          {-40, 0.01f}, {-60, 0.001f}, {6.0206f, 2},
        {20, 10}, {40, 10},         {-79.9f, 1.0116e-4f}, {-80, 0},     {-120, 0},     {-1000, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, c.gain * 1e-3f + 1e-7f) << c.db << " dB";
    EXPECT_EQ(AudioMixer::DbToGain(-80), 0.0f);  // exactly silent, not merely quiet
    EXPECT_EQ(AudioMixer::DbToGain(NAN), 0.0f);
    EXPECT_FLOAT_EQ(AudioMixer::GainToDb(1), 0);
    EXPECT_FLOAT_EQ(AudioMixer::GainToDb(0), -80);
    EXPECT_NEAR(AudioMixer::GainToDb(0.5f), -6.0206f, 1e-3f);
}

TEST(AudioMixer, ExposedParametersDriveTheirGroupOnly) {
    AudioMixer mix;
    // An odd start value, so the 0 read below must have been written by GetFloat.
    float db = 123;
    ASSERT_TRUE(mix.GetFloat("MusicVolume", db));
    EXPECT_EQ(db, 0);
    EXPECT_EQ(mix.GroupGain(AudioGroup::Music), 1);

    // Turning sound off leaves music alone, and back.
    ASSERT_TRUE(mix.SetFloat("SoundVolume", -80));
    EXPECT_EQ(mix.GroupGain(AudioGroup::Sound), 0);
    EXPECT_EQ(mix.GroupGain(AudioGroup::Music), 1);
    ASSERT_TRUE(mix.GetFloat("SoundVolume", db));
    EXPECT_EQ(db, -80);
    ASSERT_TRUE(mix.SetFloat("MusicVolume", -80));
    ASSERT_TRUE(mix.SetFloat("SoundVolume", 0));
    EXPECT_EQ(mix.GroupGain(AudioGroup::Sound), 1);
    EXPECT_EQ(mix.GroupGain(AudioGroup::Music), 0);

    // Out of range values are held to -80..20 dB.
    ASSERT_TRUE(mix.SetFloat("MusicVolume", -500));
    mix.GetFloat("MusicVolume", db);
    EXPECT_EQ(db, -80);
    ASSERT_TRUE(mix.SetFloat("MusicVolume", 99));
    mix.GetFloat("MusicVolume", db);
    EXPECT_EQ(db, 20);
    ASSERT_TRUE(mix.ClearFloat("MusicVolume"));
    EXPECT_EQ(mix.GroupGain(AudioGroup::Music), 1);

    // Names are exact.
    for (const char* bad : {"musicvolume", "Music", "", "MasterVolume", "SoundVolume "}) {
        // A refused read must leave the caller's variable as it was.
        db = 7;
        EXPECT_FALSE(mix.SetFloat(bad, -10)) << bad;
        EXPECT_FALSE(mix.GetFloat(bad, db)) << bad;
        EXPECT_EQ(db, 7) << bad;
    }
}

TEST(AudioMixer, TheMainMixIsTheAssetEveryReferenceShares) {
    std::string error;
    const AudioMixer* a = AudioMixer::LoadAsset("Main", error);
    // An empty name stands for the main mix.
    const AudioMixer* b = AudioMixer::LoadAsset("", error);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, &AudioMixer::Main());
    EXPECT_EQ(a, b);
    EXPECT_EQ(AudioMixer::LoadAsset("Other", error), nullptr);
    EXPECT_NE(error.find("Other"), std::string::npos);
}

}  // namespace
