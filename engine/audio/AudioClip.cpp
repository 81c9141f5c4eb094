/*
 * Turns float or ready-made 16-bit samples into clips the caller owns, and passes lookups by name
 * on to the library, which keeps ownership of what it returns.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioLibrary.h"

namespace mc {

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& samples,
                                                  int frequency, bool loopable) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_frequency = frequency;
    clip->_loopable = loopable;
    clip->_data.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN and infinities become silence, because clamp lets NaN through and lrint has no
        // defined result for it. Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and
        // -1.0 gives -32767.
        float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        clip->_data[i] = static_cast<int16_t>(std::lrint(s * 32767.0f));
    }
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromPcm(std::string name, std::vector<int16_t> pcm, int frequency,
                                              bool loopable) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_frequency = frequency;
    clip->_loopable = loopable;
    clip->_data = std::move(pcm);
    return clip;
}

const AudioClip* AudioClip::LoadAsset(std::string_view name, std::string& error) {
    return AudioLibrary::Instance().Get(name, error);
}

}  // namespace mc
