/*
 * Runs the game's audio manager inside a small host and reads the outcome from the mixer's volume
 * parameters, the flags in the store and the voices still playing. The fixture supplies an on-disk
 * store, the audio service and two clips of different length, so a test learns which line was
 * picked by stepping time and asking whether sound is still playing. The switch tests call static
 * functions with no manager present, while the others build managers by hand or through registered
 * scenes. The mixer and the manager's instance pointer are process-wide, so the fixture resets the
 * one and destroys its objects around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Host.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "frontend/AudioManager.h"
#include "frontend/PlaySoundOnClick.h"
#include "frontend/ToggleState.h"

namespace {

using game::AudioManager;
using Switch = game::AudioManager::Switch;

// Fills the clip with one constant level, because the tests look at how long it plays and not at
// how it sounds. The caller owns the clip and must keep it alive while a source may still play it.
std::unique_ptr<mc::AudioClip> Tone(const char* name, float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * mc::kAudioRate), 0.25f);
    return mc::AudioClip::FromSamples(name, samples, mc::kAudioRate);
}

// Starts from 123, a level no test here expects, so an output left unwritten cannot pass as a real
// volume.
float Db(std::string_view parameter) {
    float db = 123;
    EXPECT_TRUE(mc::AudioMixer::Main().GetFloat(parameter, db));
    return db;
}

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        // mkdtemp writes the final name over the X's, so the template has to be a writable array
        // and not a string literal.
        char tmpl[] = "/tmp/mc-audio-XXXXXX";
        _dir = mkdtemp(tmpl);
        store.Open((_dir / "profile.db").string());
        host.SetStore(&store);
        audio.Open(false);
        mc::AudioMixer::Main().Reset();
    }
    ~AudioManagerTest() override {
        // Members are destroyed in reverse order of declaration, so the clips go before the audio
        // service and the host. Destroying the objects here means no source is left pointing at a
        // clip that is gone.
        host.DestroyAll();
        mc::AudioMixer::Main().Reset();
        store.Close();
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, which inside a destructor
        // would end the whole test run.
        std::filesystem::remove_all(_dir, ec);
    }
    /// An audio manager object as the data makes it: the sound output, then the manager.
    AudioManager& MakeManager(const char* name) {
        mc::GameObject& o = host.CreateObject(name);
        // Kept inactive while it is put together, so the source's settings and both line lists are
        // in place before the manager is switched on.
        o.SetActive(false);
        auto& source = o.AddComponent<mc::AudioSource>();
        source.playOnAwake = false;
        auto& manager = o.AddComponent<AudioManager>();
        // The position in the list is what the stored character selects: 0 is the short line, 1
        // the long one.
        manager.gogoSound = {mc::AssetRef<mc::AudioClip>(shortLine.get(), "short"),
                             mc::AssetRef<mc::AudioClip>(longLine.get(), "long")};
        manager.imReadySound = manager.gogoSound;
        o.SetActive(true);
        return manager;
    }
    void Run(double seconds) {
        // The small margin absorbs the rounding that builds up from adding 0.02 repeatedly, so
        // Run(0.2) is ten frames and not eleven.
        for (double t = 0; t < seconds - 1e-9; t += 0.02) host.Frame(0.02);
    }

    std::filesystem::path _dir;
    mc::KeyValueStore store;
    mc::Host host;
    mc::Audio audio{host};
    // Lines told apart by length: the short one has ended 0.2 s later, the long one has not.
    std::unique_ptr<mc::AudioClip> shortLine = Tone("short", 0.05f);
    std::unique_ptr<mc::AudioClip> longLine = Tone("long", 2.0f);
};

TEST_F(AudioManagerTest, FreshInstallSoundIsOnAndTheFirstPressTurnsItOff) {
    // A level that neither on (0) nor off (-80) would produce, so a sound switch that also touched
    // the music would show.
    mc::AudioMixer::Main().SetFloat("MusicVolume", -12);
    EXPECT_TRUE(AudioManager::IsOn(Switch::Sound));
    EXPECT_TRUE(AudioManager::ShowSwitch(Switch::Sound));
    EXPECT_EQ(AudioManager::SpriteIndex(true), 0);
    EXPECT_FLOAT_EQ(Db("SoundVolume"), 0);
    EXPECT_FALSE(store.HasKey("sound")) << "showing writes nothing";

    // PressSwitch returns the new state: with no flag stored the switch counts as on, so the first
    // press gives false, stores 0 and drops the volume to -80.
    EXPECT_FALSE(AudioManager::PressSwitch(Switch::Sound));
    EXPECT_EQ(store.GetInt("sound", -1), 0);
    EXPECT_FALSE(store.dirty()) << "a press saves the store";
    EXPECT_FLOAT_EQ(Db("SoundVolume"), -80);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -12) << "the other volume is left alone";
    EXPECT_EQ(AudioManager::SpriteIndex(AudioManager::IsOn(Switch::Sound)), 1);

    EXPECT_FALSE(AudioManager::PressSwitch(Switch::Music));
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -80);
    EXPECT_FLOAT_EQ(Db("SoundVolume"), -80);
    EXPECT_TRUE(AudioManager::PressSwitch(Switch::Sound));
    EXPECT_EQ(store.GetInt("sound", -1), 1);
    EXPECT_FLOAT_EQ(Db("SoundVolume"), 0);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -80);
}

TEST_F(AudioManagerTest, StoredFlagsReadAbsentAsOn) {
    struct Case {
        const char* what;
        int stored;  // -99: absent
        bool on;
    };
    const Case cases[] = {{"absent", -99, true}, {"on", 1, true}, {"off", 0, false}, {"odd value", 7, true}};
    for (const Case& c : cases) {
        // The mixer is not reset between cases. The "absent" case ends pressed off at -80, so the
        // "on" case passes only if ShowSwitch itself writes the volume back to 0.
        store.DeleteAll();
        if (c.stored != -99) store.SetInt("music", c.stored);
        EXPECT_EQ(AudioManager::ShowSwitch(Switch::Music), c.on) << c.what;
        EXPECT_FLOAT_EQ(Db("MusicVolume"), c.on ? 0 : -80) << c.what;
        EXPECT_EQ(AudioManager::PressSwitch(Switch::Music), !c.on) << c.what;
        // A press stores a plain 0 or 1 whatever was there before: 7 reads as on, so pressing
        // turns it off and stores 0.
        EXPECT_EQ(store.GetInt("music", -1), c.on ? 0 : 1) << c.what;
    }
    store.SetString("sound", "0");  // wrong kind: reads as absent
    EXPECT_TRUE(AudioManager::IsOn(Switch::Sound));
}

TEST_F(AudioManagerTest, VoiceLinesFollowTheSelectedCharacter) {
    struct Case {
        int sex;  // -99: absent
        bool longLinePlays;
    };
    // An absent, negative or too large choice falls back to the first line, so only 1 selects the
    // long one.
    const Case cases[] = {{-99, false}, {0, false}, {1, true}, {5, false}, {-1, false}};
    for (const Case& c : cases) {
        store.DeleteAll();
        if (c.sex != -99) store.SetInt("sex", c.sex);
        AudioManager& manager = MakeManager("AudioManager");
        host.Frame(0.02);  // scene start: takes the output, says "I'm ready"
        ASSERT_NE(manager.audioSource.get(), nullptr);
        EXPECT_TRUE(manager.audioSource->isPlaying()) << "sex " << c.sex;
        // Either line is still sounding after one frame. After another 0.2 s the 0.05 s line has
        // ended and the 2 s line has not, which tells them apart.
        Run(0.2);
        EXPECT_EQ(manager.audioSource->isPlaying(), c.longLinePlays) << "ready line, sex " << c.sex;
        // Without this stop the long ready line would still be sounding and would hide whether the
        // go line played at all.
        manager.audioSource->Stop();
        host.Frame(0.02);
        manager.PlayGoGo();
        Run(0.2);
        EXPECT_EQ(manager.audioSource->isPlaying(), c.longLinePlays) << "go line, sex " << c.sex;
        // The manager has to be gone before the next round, or the new one would count as a later
        // instance and remove itself.
        host.Destroy(&manager.gameObject());
        host.Frame(0.02);
        EXPECT_EQ(AudioManager::instance.get(), nullptr);
    }
}

TEST_F(AudioManagerTest, OneShotsAndClickSounds) {
    mc::GameObject& button = host.CreateObject("Button");
    auto& click = button.AddComponent<game::PlaySoundOnClick>();
    click.sound = mc::AssetRef<mc::AudioClip>(longLine.get(), "long");
    click.PlaySound();  // no manager yet: nothing, and no harm
    // True says that the method was found by name, as a call wired in data would find it, even
    // though there was nothing to play on.
    EXPECT_TRUE(button.SendMessage("PlaySound"));

    AudioManager& manager = MakeManager("AudioManager");
    // The ready line is spoken on the first frame, so emptying the lists before that frame is
    // early enough.
    manager.imReadySound.clear();
    manager.gogoSound.clear();
    host.Frame(0.02);
    EXPECT_FALSE(manager.audioSource->isPlaying()) << "no ready line set";
    manager.PlayGoGo();
    host.Frame(0.02);
    EXPECT_FALSE(manager.audioSource->isPlaying()) << "no go line set";
    click.PlaySound();
    host.Frame(0.02);
    EXPECT_TRUE(manager.audioSource->isPlaying());
    manager.PlayOneShot(shortLine.get());
    manager.PlayOneShot(nullptr);
    host.Frame(0.02);
    // The two voices are the 2 s click sound and the short line started on top of it; the null
    // clip adds none.
    EXPECT_EQ(audio.voices().activeCount(), 2) << "one-shots overlap";

    manager.SetMusicVolume(-80);
    manager.SetSoundVolume(-6.5f);
    // The volume is read back as text without trailing zeros, so -80 has no decimal part and -6.5
    // keeps one digit.
    EXPECT_EQ(manager.GetMusicVolume(), "-80");
    EXPECT_EQ(manager.GetSoundVolume(), "-6.5");
    EXPECT_TRUE(manager.gameObject().SendMessage("SetMusicVolume", mc::CallArg::Float(0)));
    EXPECT_FLOAT_EQ(Db("MusicVolume"), 0);

    game::ToggleState toggle;
    toggle.ChangeState(true);
    EXPECT_TRUE(toggle.state());
}

TEST_F(AudioManagerTest, AClickSoundHooksItsButtonWhateverOrderTheyAreAddedIn) {
    AudioManager& manager = MakeManager("AudioManager");
    manager.imReadySound.clear();
    manager.gogoSound.clear();
    host.Frame(0.02);
    // The click sound has to find its button both when the button is already there and when it is
    // added afterwards, so each order gets a fresh object.
    for (bool buttonFirst : {true, false}) {
        SCOPED_TRACE(buttonFirst ? "button first" : "sound first");
        manager.audioSource->Stop();
        mc::GameObject& o = host.CreateObject("Button");
        mc::Button* button = nullptr;
        if (buttonFirst) button = &o.AddComponent<mc::Button>();
        o.AddComponent<game::PlaySoundOnClick>().sound = mc::AssetRef<mc::AudioClip>(longLine.get(), "long");
        if (!buttonFirst) button = &o.AddComponent<mc::Button>();
        host.Frame(0.02);
        EXPECT_FALSE(manager.audioSource->isPlaying());
        button->Click();  // nothing wired in data
        host.Frame(0.02);
        EXPECT_TRUE(manager.audioSource->isPlaying());
        manager.audioSource->Stop();
        host.Destroy(&o);
        host.Frame(0.02);
    }
}

// A probe beside a duplicate manager: what the duplicate holds in the frames before it goes.
class Probe : public mc::Component {
public:
    // Static because the probe is destroyed together with the duplicate manager, and the test
    // reads the results after that.
    static inline bool sawOutput = false;
    static inline int frames = 0;
    void Update() override {
        ++frames;
        // Once set, the flag stays set, so a single frame in which the duplicate held an output is
        // enough to fail the test.
        if (GetComponent<AudioManager>()->audioSource) sawOutput = true;
    }
};

TEST_F(AudioManagerTest, TheFirstInstanceLivesOnAndLaterOnesRemoveThemselves) {
    auto scene = [this](bool withProbe) {
        mc::SceneSource source;
        // withProbe is captured by value because the scene system calls this builder after the
        // enclosing lambda has returned.
        source.build = [this, withProbe](mc::Host& h, const nlohmann::json*, std::string&) {
            mc::GameObject& o = h.CreateObject("AudioManager");
            o.AddComponent<mc::AudioSource>().playOnAwake = false;
            auto& m = o.AddComponent<AudioManager>();
            // Both scenes carry the 2 s ready line, so a duplicate that spoke would still be heard
            // as a second voice when the count is taken about 0.1 s after the load.
            m.imReadySound = {mc::AssetRef<mc::AudioClip>(longLine.get(), "long")};
            if (withProbe) o.AddComponent<Probe>();
            h.CreateObject("Scene content");
            return true;
        };
        return source;
    };
    host.scenes().Register("Start", 0, scene(false));
    host.scenes().Register("MainMenu", 2, scene(true));
    ASSERT_TRUE(host.scenes().LoadNow("Start"));
    AudioManager* first = AudioManager::instance.get();
    ASSERT_NE(first, nullptr);
    host.Frame(0.02);
    EXPECT_EQ(audio.voices().activeCount(), 1) << "the ready line";

    Probe::sawOutput = false;
    Probe::frames = 0;
    host.scenes().Load("MainMenu");
    Run(0.1);
    EXPECT_EQ(host.scenes().activeName(), "MainMenu");
    EXPECT_EQ(AudioManager::instance.get(), first);
    std::vector<AudioManager*> managers;
    host.FindObjectsOfType(managers);
    ASSERT_EQ(managers.size(), 1u) << "the later one destroyed its own object";
    EXPECT_EQ(managers[0], first);
    EXPECT_GT(Probe::frames, 0) << "the duplicate lived until the end of a frame";
    EXPECT_FALSE(Probe::sawOutput) << "and stayed silent meanwhile";
    EXPECT_EQ(audio.voices().activeCount(), 1) << "no second ready line";
    EXPECT_NE(host.Find("Scene content"), nullptr);

    // Loads a scene that brings a manager of its own once more, so the first one has to win
    // against another newcomer and outlive a second scene change.
    host.scenes().Load("Start");
    Run(0.04);
    EXPECT_EQ(AudioManager::instance.get(), first) << "survives every load";
}

}  // namespace
