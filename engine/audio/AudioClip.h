#pragma once
// A clip of mono 16-bit PCM at the engine's rate, made by the synthesizer from data/sounds or
// data/music. Clips found by name live until the program ends, so the mixer may hold them freely.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mc {

class AudioClip {
public:
    /// A clip from float samples (clamped to -1..1). `loopable` marks music rendered as a seamless loop.
    static std::unique_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& samples,
                                                  int frequency, bool loopable = false);
    /// A clip of samples already in 16-bit PCM (the clip cache).
    static std::unique_ptr<AudioClip> FromPcm(std::string name, std::vector<int16_t> pcm, int frequency,
                                              bool loopable = false);

    /// The clip of that sound (data/sounds) or music piece (data/music), rendered on first use.
    /// Null with `error` naming the file and field when it cannot be made. Used by AssetRef<AudioClip>.
    static const AudioClip* LoadAsset(std::string_view name, std::string& error);

    const std::string& name() const { return _name; }
    /// Seconds.
    float length() const {
        return _frequency > 0 ? static_cast<float>(_data.size()) / static_cast<float>(_frequency) : 0;
    }
    /// Sample frames.
    size_t samples() const { return _data.size(); }
    int frequency() const { return _frequency; }
    int channels() const { return 1; }
    bool loopable() const { return _loopable; }
    const int16_t* data() const { return _data.data(); }
    const std::vector<int16_t>& pcm() const { return _data; }

private:
    AudioClip() = default;
    std::string _name;
    std::vector<int16_t> _data;
    int _frequency = 0;
    bool _loopable = false;
};

}  // namespace mc
