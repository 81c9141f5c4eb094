#pragma once
// Every clip the game can name. Sounds come from data/sounds/*.json, each file holding
//   {"sounds": {"NAME": SOUND, ...}}      (SOUND: see SoundDef.h; names are unique over all files)
// and music from data/music/NAME.json (see MusicDef.h). A name is looked up in the sounds first,
// then in the music. Clips are rendered on first use and kept until the program ends; the game
// thread alone uses the library (LoadAllSounds renders on worker threads of its own and joins
// them). With a clip cache, a clip rendered before is read back instead of rendered again.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/SoundDef.h"

namespace mc {

struct MusicDef;

class AudioLibrary {
public:
    static AudioLibrary& Instance();

    /// The clip of a sound or music piece; null with `error` naming the file and field.
    const AudioClip* Get(std::string_view name, std::string& error);
    /// Parameters of a sound of data/sounds; null with `error` when there is none by that name.
    const SoundDef* FindSound(std::string_view name, std::string& error);

    std::vector<std::string> SoundNames();
    /// Names of the pieces in data/music (file names without ".json").
    std::vector<std::string> MusicNames();

    /// Renders every sound now (start-up), on up to `threads` workers; returns the problems, each
    /// naming file and field.
    std::vector<std::string> LoadAllSounds(int threads = 1);
    /// Renders every music piece now; returns the problems.
    std::vector<std::string> LoadAllMusic();
    /// Problems met reading the sound files (a broken file's sounds are missing, the others load).
    std::vector<std::string> IndexErrors();

    /// Reads the data folder again on next use (the data root changed). Clips handed out stay valid.
    void Reindex();
    /// Where rendered clips are kept between runs; a default-made cache switches that off.
    void SetCache(ClipCache cache) { _cache = std::move(cache); }
    const ClipCache& cache() const { return _cache; }
    /// Clips read back from the cache and clips rendered, since the program started.
    int cachedLoads() const { return _cachedLoads; }
    int renders() const { return _renders; }

    /// Parses one sound file; throws DataError naming the file, the sound and the field.
    static std::map<std::string, SoundDef> ParseSoundFile(const std::string& text, const std::string& file);
    /// Renders a parsed piece with its instruments resolved through this library; throws DataError.
    std::vector<float> RenderMusic(const MusicDef& music, const std::string& file);

private:
    struct SoundEntry {
        std::string file;
        SoundDef def;
        const AudioClip* clip = nullptr;
        uint64_t sourceHash = 0;  // of the file's text
    };
    uint64_t KeyOf(std::string_view name, const SoundEntry& e) const;
    /// The cached clip of a sound, else one rendered now (and cached). Thread-safe.
    std::unique_ptr<AudioClip> Make(const std::string& name, const SoundEntry& e, bool& rendered) const;
    void EnsureIndexed();
    const AudioClip* Keep(std::unique_ptr<AudioClip> clip);
    const AudioClip* LoadMusic(std::string_view name, std::string& error);

    std::map<std::string, SoundEntry, std::less<>> _sounds;
    std::map<std::string, const AudioClip*, std::less<>> _music;
    std::vector<std::string> _indexErrors;
    std::vector<std::unique_ptr<AudioClip>> _clips;  // never freed: voices may still read old ones
    std::string _root;
    bool _indexed = false;
    uint64_t _soundsHash = 0;  // of every sound file, in order: music plays their instruments
    ClipCache _cache;
    int _cachedLoads = 0;
    int _renders = 0;
};

}  // namespace mc
