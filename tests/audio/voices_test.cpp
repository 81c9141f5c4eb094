/*
 * Tests playback at two levels: a VoiceMixer rendered by hand, frame by frame, and the Audio
 * service with its AudioSource outputs, moved on by host frames with no device open. Clips hold
 * one constant level, so a rendered sample or a frame's peak is simply the sum of the levels
 * playing, each times its volumes. The mixer tests use a mix of their own, while the service tests
 * share the global AudioMixer::Main() and reset it before and after. Gain changes are ramped, so
 * tests render past the ramp before they read a settled level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Host.h"
#include "engine/data/SceneLoader.h"

namespace {

using mc::AudioClip;
using mc::AudioGroup;
using mc::VoiceMixer;
using mc::VoiceParams;

// A clip holding one level throughout, so mixed output can be read off exactly.
std::unique_ptr<AudioClip> Level(float level, size_t frames) {
    // Made at the mixer's own rate, so at normal pitch one clip frame is one output frame and
    // lengths can be counted exactly.
    return AudioClip::FromSamples("level", std::vector<float>(frames, level), mc::kAudioRate);
}

std::vector<float> Render(VoiceMixer& m, size_t frames) {
    // Two interleaved samples per frame. The fill of -9 is a level no test expects, so a sample
    // the mixer fails to write shows up.
    std::vector<float> out(frames * 2, -9.0f);
    m.Render(out.data(), frames);
    return out;
}

VoiceParams Params(AudioGroup group = AudioGroup::Sound, bool loop = false) {
    VoiceParams p;
    p.group = group;
    p.loop = loop;
    return p;
}

TEST(VoiceMixer, OneShotsOverlapAndEachEndsOnTime) {
    mc::AudioMixer mix;
    VoiceMixer m(mix);
    auto a = Level(0.25f, 100);
    auto b = Level(0.125f, 300);
    mc::VoiceId va = m.Start(a.get(), Params());
    mc::VoiceId vb = m.Start(b.get(), Params());
    ASSERT_TRUE(va.valid() && vb.valid());
    EXPECT_NE(va.slot, vb.slot);
    EXPECT_EQ(m.activeCount(), 2);

    // Both voices are at full level from the first sample: a start is not faded in.
    auto out = Render(m, 100);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], 0.375f) << i;  // both, both channels
    EXPECT_FALSE(m.IsActive(va));                                                  // its 100 frames are done
    EXPECT_TRUE(m.IsActive(vb));
    EXPECT_NEAR(m.Position(vb), 100.0f / mc::kAudioRate, 1e-6f);

    out = Render(m, 250);
    // Voice b has 200 of its 300 frames left, which is 400 samples; the other 50 frames of this
    // render must be silent.
    for (size_t i = 0; i < 400; ++i) ASSERT_FLOAT_EQ(out[i], 0.125f) << i;
    for (size_t i = 400; i < 500; ++i) ASSERT_FLOAT_EQ(out[i], 0.0f) << i;
    EXPECT_FALSE(m.IsActive(vb));
    EXPECT_EQ(m.Collect(), 0);
}

TEST(VoiceMixer, PitchLoopPauseAndSeek) {
    mc::AudioMixer mix;
    VoiceMixer m(mix);
    auto clip = Level(0.5f, 1000);

    VoiceParams fast = Params();
    fast.pitch = 2;
    mc::VoiceId v = m.Start(clip.get(), fast);
    // At double pitch 1000 clip frames last 500 output frames, so the voice lives through 499 and
    // ends on the next.
    Render(m, 499);
    EXPECT_TRUE(m.IsActive(v));
    Render(m, 1);
    EXPECT_FALSE(m.IsActive(v)) << "twice the speed, half the time";

    mc::VoiceId loop = m.Start(clip.get(), Params(AudioGroup::Sound, true));
    Render(m, 2500);
    EXPECT_TRUE(m.IsActive(loop));
    // 2500 frames are two whole passes of 1000 and 500 frames into the third.
    EXPECT_NEAR(m.Position(loop), 500.0f / mc::kAudioRate, 1e-6f);

    m.SetPaused(loop, true);
    auto out = Render(m, 800);
    // Exact zeros from the first sample on: a pause cuts at once, where a stop fades.
    EXPECT_EQ(out, std::vector<float>(1600, 0.0f));
    EXPECT_TRUE(m.IsActive(loop)) << "a paused voice is held, not ended";
    EXPECT_NEAR(m.Position(loop), 500.0f / mc::kAudioRate, 1e-6f);
    m.SetPaused(loop, false);
    m.Seek(loop, 100.0f / mc::kAudioRate);
    m.SetLoop(loop, false);
    // From frame 100, with looping off, 900 frames remain: still active after 899, done after one
    // more.
    Render(m, 899);
    EXPECT_TRUE(m.IsActive(loop));
    Render(m, 1);
    EXPECT_FALSE(m.IsActive(loop));
}

TEST(VoiceMixer, GroupVolumesFollowTheMix) {
    mc::AudioMixer mix;
    VoiceMixer m(mix);
    auto clip = Level(0.5f, 44100);
    m.Start(clip.get(), Params(AudioGroup::Music, true));
    m.Start(clip.get(), Params(AudioGroup::Sound, true));
    auto out = Render(m, 10);
    // Two voices of 0.5, one in each group, both groups at 0 dB.
    EXPECT_FLOAT_EQ(out[0], 1.0f);

    struct Case {
        float musicDb, soundDb, expected;
    };
    // At -80 dB a group drops out and leaves the other's 0.5. A gain of -6.0206 dB is a factor of
    // 0.5, so both groups there give 0.25 + 0.25.
    const Case cases[] = {
        {-80, 0, 0.5f}, {0, -80, 0.5f}, {-80, -80, 0}, {-6.0206f, -6.0206f, 0.5f}, {0, 0, 1}};
    for (const Case& c : cases) {
        mix.SetFloat("MusicVolume", c.musicDb);
        mix.SetFloat("SoundVolume", c.soundDb);
        // A switch fades over a few milliseconds rather than clicking ...
        out = Render(m, VoiceMixer::kRampFrames);
        // ... and then holds.
        out = Render(m, 16);
        // Only the 16 frames after the ramp are checked; the ramp's own output was overwritten.
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], c.expected, 1e-4f) << c.musicDb << " " << c.soundDb;
    }
}

TEST(VoiceMixer, StopFadesOutAndFreesTheVoiceAtOnce) {
    mc::AudioMixer mix;
    VoiceMixer m(mix);
    auto clip = Level(0.5f, 44100);
    mc::VoiceId v = m.Start(clip.get(), Params());
    Render(m, 10);
    m.Stop(v);
    // The id is dead and the count is down before anything is rendered, although the fade is still
    // to be heard.
    EXPECT_FALSE(m.IsActive(v));
    EXPECT_EQ(m.activeCount(), 0);
    auto out = Render(m, VoiceMixer::kRampFrames + 8);
    EXPECT_GT(out[0], 0.4f);  // fading, not cut
    // Samples are interleaved, so index 2 * n is the left sample of frame n; this is frame 200,
    // well into the fade.
    EXPECT_LT(out[2 * 200], 0.2f);
    // The left sample two frames past the ramp, within the 8 extra frames rendered above.
    EXPECT_EQ(out[2 * VoiceMixer::kRampFrames + 4], 0.0f);
}

TEST(VoiceMixer, AFullPoolGivesUpItsOldestOneShotButKeepsLoops) {
    mc::AudioMixer mix;
    VoiceMixer m(mix);
    auto clip = Level(0.01f, 44100);
    std::vector<mc::VoiceId> ids;
    ids.push_back(m.Start(clip.get(), Params(AudioGroup::Music, true)));  // oldest, but loops
    for (int i = 1; i < VoiceMixer::kVoices; ++i) ids.push_back(m.Start(clip.get(), Params()));
    Render(m, 1);
    EXPECT_EQ(m.activeCount(), VoiceMixer::kVoices);
    mc::VoiceId extra = m.Start(clip.get(), Params());
    ASSERT_TRUE(extra.valid());
    EXPECT_TRUE(m.IsActive(ids[0]));
    EXPECT_FALSE(m.IsActive(ids[1])) << "the oldest one-shot gave way";
    // The new voice takes over the slot while the old id reads as inactive, so an id must be told
    // apart by more than its slot.
    EXPECT_EQ(extra.slot, ids[1].slot);
    EXPECT_TRUE(m.IsActive(ids[2]));
    EXPECT_EQ(m.activeCount(), VoiceMixer::kVoices);

    // Commands pile up while nothing renders; past the queue they are refused, not stored.
    for (size_t i = 0; i < VoiceMixer::kQueueSize + 10; ++i) m.SetGain(ids[2], (i % 2) ? 0.5f : 0.25f);
    // No render comes between the SetGain calls, so nothing drains the queue and at least some of
    // them must be refused.
    EXPECT_GT(m.droppedCommands(), 0u);
    Render(m, 1);
    // Lost gain changes do no harm to the voice itself.
    EXPECT_TRUE(m.IsActive(ids[2]));
    EXPECT_FALSE(m.Start(nullptr, Params()).valid());
}

TEST(VoiceMixer, DeviceSamplesRoundOffInsteadOfClipping) {
    mc::AudioMixer mix;
    VoiceMixer m(mix);
    auto half = Level(0.5f, 1000);
    auto loud = Level(0.75f, 1000);
    std::vector<int16_t> out(2 * 10);
    m.Start(half.get(), Params());
    m.RenderS16(out.data(), 10);
    // 0.5 of full scale is 0.5 * 32768 = 16384, with one step allowed for rounding.
    EXPECT_NEAR(out[0], 16384, 1) << "below the knee the level is untouched";
    m.Start(loud.get(), Params());
    m.Start(loud.get(), Params());
    m.RenderS16(out.data(), 10);  // 0.5 + 0.75 + 0.75: twice full scale
    // The first clip has 990 frames left and still counts. The sum of 2.0 must be squeezed in just
    // under the 16-bit limit of 32767 without wrapping round.
    EXPECT_GT(out[0], 32000);
    EXPECT_LE(out[0], 32767);
    EXPECT_EQ(out[0], out[1]);
}

// ---- the service and its outputs ----

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mix is global, so volumes set by an earlier test would otherwise carry over into
        // this one.
        mc::AudioMixer::Main().Reset();
        audio.Open(false);
        // lastPeak() stays at 0 unless metering is on, and most checks below read it.
        audio.SetMetering(true);
        object = &host.CreateObject("Speaker");
        source = &object->AddComponent<mc::AudioSource>();
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed. The clips are declared last and so go
        // first; the outputs holding pointers to them must be gone by then.
        host.DestroyAll();
        mc::AudioMixer::Main().Reset();
    }
    void Frames(int n) {
        // One frame of 1/60 s moves the voices on by 735 samples per channel at 44100 Hz.
        for (int i = 0; i < n; ++i) host.Frame(1.0 / 60.0);
    }
    mc::Host host;
    // Declared after the host it is built on, so it is also destroyed before it.
    mc::Audio audio{host};
    // Object and source belong to the host; these are plain pointers to them.
    mc::GameObject* object = nullptr;
    mc::AudioSource* source = nullptr;
    std::unique_ptr<AudioClip> tenth = Level(0.25f, 4410);  // 0.1 s
    // Both levels are powers of two, so their sums come out exact in a float.
    std::unique_ptr<AudioClip> second = Level(0.125f, 44100);
};

TEST_F(AudioTest, WithoutADeviceVoicesStillAdvanceAndEnd) {
    EXPECT_EQ(audio.output(), mc::Audio::Output::Null);
    EXPECT_EQ(mc::Audio::Of(host), &audio);
    source->SetClip(tenth.get());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(3);
    EXPECT_TRUE(source->isPlaying());
    // Three frames are 3 * 735 = 2205 samples, or 0.05 s.
    EXPECT_NEAR(source->time(), 0.05f, 1e-3f);
    EXPECT_FLOAT_EQ(audio.lastPeak(), 0.25f);
    Frames(3);  // 6 frames of 1/60 s: the tenth is over
    EXPECT_FALSE(source->isPlaying());
    // The sixth frame still held sound, so it takes one more for the peak to fall to zero.
    Frames(1);
    EXPECT_EQ(audio.lastPeak(), 0.0f);
}

TEST_F(AudioTest, MuteSilencesButKeepsPlaying) {
    source->SetClip(second.get());
    source->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(audio.lastPeak(), 0.125f);
    source->mute = true;
    // The first frame contains the fade down, the second is silent throughout. The peak covers the
    // last frame only.
    Frames(2);
    EXPECT_EQ(audio.lastPeak(), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    float t = source->time();
    EXPECT_NEAR(t, 3.0f / 60, 1e-3f);
    source->PlayOneShot(tenth.get());  // a muted output mutes its one-shots too
    Frames(1);
    EXPECT_EQ(audio.lastPeak(), 0.0f);
    source->mute = false;
    Frames(2);
    // The clip's 0.125 plus the one-shot's 0.25. The one-shot ran on while muted and is now three
    // frames into its six.
    EXPECT_FLOAT_EQ(audio.lastPeak(), 0.375f);
    source->volume = 0.5f;
    Frames(2);
    // Volume applies to the one-shot already playing as well: 0.375 * 0.5. It is in its fifth
    // frame of six, so further frames here would lose it.
    EXPECT_NEAR(audio.lastPeak(), 0.1875f, 1e-4f);
}

TEST_F(AudioTest, OneShotsOverlapOnOneOutput) {
    source->PlayOneShot(tenth.get());
    Frames(1);
    EXPECT_FLOAT_EQ(audio.lastPeak(), 0.25f);
    source->PlayOneShot(tenth.get());
    source->PlayOneShot(tenth.get(), 0.5f);
    // Voices count as soon as they are started, before a frame has run.
    EXPECT_EQ(audio.voices().activeCount(), 3);
    Frames(1);
    EXPECT_FLOAT_EQ(audio.lastPeak(), 0.625f);  // 0.25 + 0.25 + 0.125
    EXPECT_TRUE(source->isPlaying());
    // The two later one-shots have had one frame, so five more bring them to their full six; the
    // first is over by then.
    Frames(5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.voices().activeCount(), 0);
}

TEST_F(AudioTest, StopPauseAndTheObjectGoingAway) {
    source->SetClip(second.get());
    source->loop = true;
    source->Play();
    source->PlayOneShot(tenth.get());
    Frames(1);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    float held = source->time();
    Frames(5);
    // Silence here means that Pause held back the one-shot too, not just the clip.
    EXPECT_EQ(audio.lastPeak(), 0.0f);
    EXPECT_FLOAT_EQ(source->time(), held);
    source->UnPause();
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), held);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop ends every voice of the output at once, without waiting for a frame.
    EXPECT_EQ(audio.voices().activeCount(), 0);

    source->Play();
    Frames(1);
    object->SetActive(false);  // an output that stops being live stops its sounds
    EXPECT_EQ(audio.voices().activeCount(), 0);
    object->SetActive(true);  // and plays on enable again (playOnAwake)
    EXPECT_TRUE(source->isPlaying());
    // The output is playing again here, so the zero below shows that destroying the object takes
    // its voice along.
    host.Destroy(object);
    Frames(1);
    EXPECT_EQ(audio.voices().activeCount(), 0);
}

TEST_F(AudioTest, OutputsGoThroughTheirGroupOfTheMix) {
    mc::AudioSource& music = host.CreateObject("Music").AddComponent<mc::AudioSource>();
    music.output = AudioGroup::Music;
    music.SetClip(second.get());
    music.Play();
    source->SetClip(second.get());
    source->Play();
    Frames(1);
    // Two outputs play the same clip at once, 0.125 + 0.125, each with a voice of its own.
    EXPECT_FLOAT_EQ(audio.lastPeak(), 0.25f);
    ASSERT_TRUE(mc::AudioMixer::Main().SetFloat("MusicVolume", -80));
    Frames(2);
    EXPECT_FLOAT_EQ(audio.lastPeak(), 0.125f);
    ASSERT_TRUE(mc::AudioMixer::Main().SetFloat("SoundVolume", -80));
    Frames(2);
    // Exactly zero: -80 dB switches a group off rather than leaving a faint rest.
    EXPECT_EQ(audio.lastPeak(), 0.0f);
    EXPECT_TRUE(music.isPlaying()) << "switched off by volume, still playing";
    mc::AudioMixer::Main().SetFloat("MusicVolume", 0);
    Frames(2);
    // Only the music is back, and it is heard at once because its voice never stopped.
    EXPECT_FLOAT_EQ(audio.lastPeak(), 0.125f);
}

TEST_F(AudioTest, OutputsComeFromSceneData) {
    host.BeginBuild();
    std::string error;
    bool ok = mc::SceneLoader::BuildScene(host, nlohmann::json::parse(R"({"objects": [
        {"name": "Jukebox", "components": [{"type": "AudioSource", "clip": "coin", "output": "Music", "loop": true, "volume": 0.5}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "coin", "playOnAwake": false}]}]})"),
                                          "scenes/Test.json", error);
    // The build is closed before its result is asserted, so a failed assertion does not leave the
    // host in the middle of one.
    auto roots = host.EndBuild();
    ASSERT_TRUE(ok) << error;
    host.ActivateBuilt(roots);
    auto* jukebox = host.Find("Jukebox")->GetComponent<mc::AudioSource>();
    auto* quiet = host.Find("Quiet")->GetComponent<mc::AudioSource>();
    ASSERT_TRUE(jukebox && quiet);
    EXPECT_EQ(jukebox->clip.name(), "coin");
    EXPECT_EQ(jukebox->output, AudioGroup::Music);
    EXPECT_TRUE(jukebox->isPlaying());
    // Both objects name the same clip, so playOnAwake alone keeps this one silent.
    EXPECT_FALSE(quiet->isPlaying());
    Frames(60);  // a second: far past the coin's length, but it loops
    EXPECT_TRUE(jukebox->isPlaying());
    EXPECT_TRUE(jukebox->CallByName("Stop"));
    EXPECT_FALSE(jukebox->isPlaying());

    host.BeginBuild();
    ok = mc::SceneLoader::BuildScene(host, nlohmann::json::parse(R"({"objects": [
        {"name": "Bad", "components": [{"type": "AudioSource", "clip": "no_such_sound"}]}]})"),
                                     "scenes/Bad.json", error);
    // A failed build must be closed as well; its roots are discarded instead of activated.
    host.DiscardBuild(host.EndBuild());
    EXPECT_FALSE(ok);
    // The message has to name both the missing sound and the field that asked for it.
    EXPECT_NE(error.find("no_such_sound"), std::string::npos) << error;
    EXPECT_NE(error.find("clip"), std::string::npos) << error;
}

TEST_F(AudioTest, WithoutMeteringVoicesKeepTheSameTimeAndMixNothing) {
    // The same script of plays, stops and volume changes, heard through the meter and not: every
    // frame the outputs must agree on what plays and where, and the unmetered run measures nothing.
    struct Frame {
        bool playing = false;
        float time = 0;
        int active = 0;
    };
    // Plays the script once and returns the state after each frame with the loudest peak. Both
    // runs use the same host and source, so the script has to clean up after itself.
    auto play = [&](bool metered) {
        audio.SetMetering(metered);
        mc::AudioSource& looped = host.CreateObject("Looped").AddComponent<mc::AudioSource>();
        looped.SetClip(second.get());
        looped.loop = true;
        looped.Play();
        source->PlayOneShot(tenth.get());
        std::vector<Frame> frames;
        float loudest = 0;
        // 90 frames take the one-second loop past its wrap at frame 60. Changes are made before
        // the frame runs, so they already count in that frame's record.
        for (int i = 0; i < 90; ++i) {
            if (i == 10) looped.volume = 0.25f;
            if (i == 20) source->PlayOneShot(tenth.get(), 0.5f);
            if (i == 40) mc::AudioMixer::Main().SetFloat("SoundVolume", -80);
            if (i == 75) looped.Stop();
            host.Frame(1.0 / 60.0);
            frames.push_back(
                {looped.isPlaying() || source->isPlaying(), looped.time(), audio.voices().activeCount()});
            loudest = std::max(loudest, audio.lastPeak());
        }
        looped.Stop();
        source->Stop();
        host.Destroy(&looped.gameObject());
        host.Frame(1.0 / 60.0);
        // Undoes the -80 dB set at frame 40, which would otherwise still hold when the next run
        // starts.
        mc::AudioMixer::Main().Reset();
        return std::pair{frames, loudest};
    };
    auto [heard, heardPeak] = play(true);
    auto [silent, silentPeak] = play(false);
    // Shows that the script is audible at all; without it the zero below would prove little.
    EXPECT_GT(heardPeak, 0.1f);
    EXPECT_EQ(silentPeak, 0.0f);
    // Fatal on a mismatch, because the loop indexes both lists by the same i.
    ASSERT_EQ(heard.size(), silent.size());
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].playing, silent[i].playing) << "frame " << i;
        EXPECT_EQ(heard[i].active, silent[i].active) << "frame " << i;
        // 1e-4 s is under five samples at 44100 Hz, so the two clocks may differ by rounding but
        // not drift.
        EXPECT_NEAR(heard[i].time, silent[i].time, 1e-4f) << "frame " << i;
    }
}

TEST(AudioWithoutService, OutputsAreQuietNoOps) {
    // No Audio is built on this host, so the output finds no service to play through.
    mc::Host host;
    auto& s = host.CreateObject("Lonely").AddComponent<mc::AudioSource>();
    auto clip = Level(0.5f, 100);
    s.SetClip(clip.get());
    s.Play();
    s.PlayOneShot(clip.get());
    EXPECT_FALSE(s.isPlaying());
    host.Frame(1.0 / 60);
    // The clip is declared after the host and so is freed first; the output pointing to it has to
    // go before that.
    host.DestroyAll();
}

}  // namespace
