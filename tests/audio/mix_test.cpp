// The level mix at the default volumes: what the player's fight makes (gunfire, hits, deaths and
// explosions) sits clearly above the level's music. Every level is read from its scene file and the
// templates it plays sounds from, and each sound is rendered and measured, so a change to a sound,
// a piece or a volume in the data shows here.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/data/DataFiles.h"

namespace {

using json = nlohmann::json;

// How far above the music a fight sound must sit, in dB of RMS.
constexpr float kClearMarginDb = 4;

float RmsDb(const mc::AudioClip& clip) {
    double sum = 0;
    for (int16_t s : clip.pcm()) sum += (s / 32768.0) * (s / 32768.0);
    double rms = clip.samples() ? std::sqrt(sum / static_cast<double>(clip.samples())) : 0.0;
    return static_cast<float>(20 * std::log10(std::max(rms, 1e-9)));
}

float VolumeDb(float linear) {
    return static_cast<float>(20 * std::log10(std::max(linear, 1e-9f)));
}

// The level of a clip played through an output of this linear volume.
float PlayedDb(const std::string& name, float volume) {
    std::string error;
    const mc::AudioClip* clip = mc::AudioClip::LoadAsset(name, error);
    if (!clip) {
        ADD_FAILURE() << name << ": " << error;
        return -200;
    }
    return RmsDb(*clip) + VolumeDb(volume);
}

const json* FindComponent(const json& object, const char* type) {
    if (auto it = object.find("components"); it != object.end())
        for (const json& c : *it)
            if (c.value("type", "") == type) return &c;
    return nullptr;
}

float SourceVolume(const json& object) {
    const json* source = FindComponent(object, "AudioSource");
    return source ? source->value("volume", 1.0f) : 1.0f;
}

struct Played {
    std::string clip;
    float volume = 1;
    std::string where;
};

// The clips the named fields play, each through the object's own output (`own`) or the shared one.
void Collect(const json& object, const std::string& where, const std::map<std::string, bool>& fields,
             float sharedVolume, std::vector<Played>& out) {
    if (auto it = object.find("components"); it != object.end())
        for (const json& c : *it)
            for (const auto& [field, own] : fields)
                if (auto f = c.find(field); f != c.end() && f->is_string() && !f->get<std::string>().empty())
                    out.push_back({f->get<std::string>(), own ? SourceVolume(object) : sharedVolume,
                                   where + "/" + object.value("name", "") + "." + field});
    if (auto it = object.find("children"); it != object.end())
        for (const json& child : *it)
            Collect(child, where + "/" + object.value("name", ""), fields, sharedVolume, out);
}

std::vector<std::string> TemplatesUnder(const std::string& folder) {
    return mc::DataFiles::List("templates/" + folder, ".json", true);
}

TEST(LevelMix, GunfireHitsAndExplosionsSitClearlyAboveTheMusic) {
    const float shared = SourceVolume(mc::DataFiles::ReadJson("templates/Persistent/AudioManager.json"));
    std::vector<Played> fight;
    // The player's guns fire through each bullet's output; hits and blasts through the shared one.
    for (const std::string& file : TemplatesUnder("Bullets"))
        Collect(mc::DataFiles::ReadJson(file), file, {{"fireSound", true}, {"blowSound", false}}, shared,
                fight);
    for (const std::string& file : TemplatesUnder("Players"))
        Collect(mc::DataFiles::ReadJson(file), file, {{"meleeSound", false}}, shared, fight);
    // Deaths and the bosses' blasts.
    for (const std::string& file : TemplatesUnder("Enemies"))
        Collect(mc::DataFiles::ReadJson(file), file, {{"dieSound", false}, {"ExplosionSound", false}}, shared,
                fight);
    ASSERT_FALSE(fight.empty());

    std::vector<Played> music;
    for (const std::string& file : mc::DataFiles::List("scenes", ".json", false)) {
        if (file.find("MainGame") == std::string::npos) continue;
        json scene = mc::DataFiles::ReadJson(file);
        for (const json& o : scene["objects"])
            if (const json* source = FindComponent(o, "AudioSource");
                source && source->value("output", "") == "Music")
                music.push_back({source->value("clip", ""), source->value("volume", 1.0f), file});
    }
    ASSERT_FALSE(music.empty()) << "no level plays music";

    for (const Played& m : music) {
        const float musicDb = PlayedDb(m.clip, m.volume);
        for (const Played& s : fight) {
            const float soundDb = PlayedDb(s.clip, s.volume);
            EXPECT_GE(soundDb, musicDb + kClearMarginDb)
                << s.where << " plays " << s.clip << " at " << soundDb << " dB against " << m.clip << " in "
                << m.where << " at " << musicDb << " dB";
        }
    }
}

}  // namespace
