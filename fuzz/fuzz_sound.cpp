// Sound and music files (data/sounds, data/music): parsed, then rendered as the game would.
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/MusicDef.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(mcfuzz::Text(data, size));
    try {
        auto sounds = mc::AudioLibrary::ParseSoundFile(text, "fuzz.json");
    } catch (const mc::DataError&) {
    }
    auto doc = mcfuzz::Parse(data, size);
    if (!doc) return 0;
    try {
        mc::MusicDef music = mc::ParseMusic(*doc);
        (void)music.Duration();
    } catch (const mc::DataError&) {
    }
    return 0;
}
