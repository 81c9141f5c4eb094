/*
 * Indexes the sound files by name, turns definitions into clips on demand and keeps every clip
 * made. Get looks among the indexed sounds and then falls through to LoadMusic; both paths try the
 * disk cache before the synthesizer and hand the result to Keep. A broken file does not stop
 * indexing: its error is stored and added to later "no sound" messages. LoadAllSounds alone uses
 * threads, and its workers call just the const Make, so the index, the clip list and the counters
 * change outside the parallel stretch.
 */
#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/audio/MusicDef.h"
#include "engine/audio/Synth.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Fields.h"

namespace mc {

namespace {
constexpr std::string_view kSoundDir = "sounds";
constexpr std::string_view kMusicDir = "music";

// Music names become part of a file path, so refusing '/' and '.' also keeps a lookup inside the
// music folder. The cast is needed because isalnum is undefined for negative char values.
bool ValidName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}
}  // namespace

AudioLibrary& AudioLibrary::Instance() {
    static AudioLibrary library;
    return library;
}

std::map<std::string, SoundDef> AudioLibrary::ParseSoundFile(const std::string& text,
                                                             const std::string& file) {
    nlohmann::json doc = DataFiles::ParseJson(text, file);
    if (!doc.is_object()) throw DataError(file + ": expected an object with \"sounds\"");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "sounds") throw DataError(file + ": unknown field '" + it.key() + "'");
    auto sounds = doc.find("sounds");
    if (sounds == doc.end() || !sounds->is_object())
        throw DataError(file + ": field 'sounds': expected an object of sounds by name");
    std::map<std::string, SoundDef> out;
    for (auto it = sounds->begin(); it != sounds->end(); ++it) {
        if (!ValidName(it.key()))
            throw DataError(file + ": sound '" + it.key() +
                            "': a name is 1 to 64 letters, digits, '_' or '-'");
        try {
            out.emplace(it.key(), ParseSound(*it));
        } catch (const DataError& e) {
            throw DataError(file + ": sound '" + it.key() + "': " + CleanFieldMessage(e.what()));
        }
    }
    return out;
}

// Clears just the flag; the old index stays in place until the next EnsureIndexed. Clips in _clips
// are untouched, but the rebuilt entries start without a clip and so load again.
void AudioLibrary::Reindex() {
    _indexed = false;
}

void AudioLibrary::EnsureIndexed() {
    // A changed data root forces a rebuild even without Reindex.
    if (_indexed && _root == DataFiles::Root()) return;
    _root = DataFiles::Root();
    // Set before reading, so files that fail are not tried again on each lookup; their errors
    // stand until the next rebuild.
    _indexed = true;
    _sounds.clear();
    _music.clear();
    _indexErrors.clear();
    _soundsHash = DiskCache::Hash("sounds");
    for (const std::string& file : DataFiles::List(kSoundDir, ".json", false)) {
        std::string error;
        auto text = DataFiles::ReadText(file, &error);
        if (!text) {
            _indexErrors.push_back(file + ": " + error);
            continue;
        }
        // Mixing in the path gives two files with equal text different hashes. The running hash
        // below chains on the previous one, so it depends on file order too, and it includes
        // readable files that then fail to parse.
        const uint64_t sourceHash = DiskCache::Hash(*text, DiskCache::Hash(file));
        _soundsHash = DiskCache::Hash(DiskCache::BytesOf(sourceHash), _soundsHash);
        try {
            for (auto& [name, def] : ParseSoundFile(*text, file)) {
                // The first file listed keeps a name; a later duplicate is reported and dropped,
                // not merged or swapped in.
                auto [it, added] =
                    _sounds.try_emplace(name, SoundEntry{file, std::move(def), nullptr, sourceHash});
                if (!added)
                    _indexErrors.push_back(file + ": sound '" + name + "': already defined in " +
                                           it->second.file);
            }
        } catch (const DataError& e) {
            _indexErrors.push_back(e.what());
        }
    }
}

// The vector may reallocate as it grows, but the clips themselves stay put, so the raw pointers
// returned here remain valid.
const AudioClip* AudioLibrary::Keep(std::unique_ptr<AudioClip> clip) {
    _clips.push_back(std::move(clip));
    return _clips.back().get();
}

// The returned pointer leads into the index and is good until the next rebuild, unlike a clip
// pointer. The index errors are appended because the wanted sound may sit in a file that failed to
// parse.
const SoundDef* AudioLibrary::FindSound(std::string_view name, std::string& error) {
    EnsureIndexed();
    auto it = _sounds.find(name);
    if (it != _sounds.end()) return &it->second.def;
    error = "no sound named '" + std::string(name) + "'";
    for (const auto& e : _indexErrors) error += "; " + e;
    return nullptr;
}

// The hash covers the whole file, so editing one sound gives new keys to all the sounds in that
// file.
uint64_t AudioLibrary::KeyOf(std::string_view name, const SoundEntry& e) const {
    return _cache.KeyOf({"sound", DiskCache::BytesOf(e.sourceHash), name});
}

// Runs on worker threads, so it changes no member. Whether it rendered goes back through
// `rendered`, and the caller counts it, because the counters are plain ints.
std::unique_ptr<AudioClip> AudioLibrary::Make(const std::string& name, const SoundEntry& e,
                                              bool& rendered) const {
    rendered = false;
    const uint64_t key = _cache.enabled() ? KeyOf(name, e) : 0;
    if (_cache.enabled())
        if (auto clip = _cache.Read(key, name)) return clip;
    rendered = true;
    auto clip = AudioClip::FromSamples(name, Synth::Render(e.def), kAudioRate);
    // With the cache off the key is 0, but Write returns before using it.
    _cache.Write(key, *clip);
    return clip;
}

const AudioClip* AudioLibrary::Get(std::string_view name, std::string& error) {
    EnsureIndexed();
    if (auto it = _sounds.find(name); it != _sounds.end()) {
        SoundEntry& e = it->second;
        if (!e.clip) {
            bool rendered = false;
            e.clip = Keep(Make(it->first, e, rendered));
            ++(rendered ? _renders : _cachedLoads);
        }
        return e.clip;
    }
    return LoadMusic(name, error);
}

const AudioClip* AudioLibrary::LoadMusic(std::string_view name, std::string& error) {
    if (auto it = _music.find(name); it != _music.end()) return it->second;
    const std::string file = std::string(kMusicDir) + "/" + std::string(name) + ".json";
    // The name is checked first, so an invalid one is refused before any file is read.
    if (!ValidName(name) || !DataFiles::ReadText(file)) {
        error = "no sound or music named '" + std::string(name) + "'";
        for (const auto& e : _indexErrors) error += "; " + e;
        return nullptr;
    }
    try {
        nlohmann::json doc = DataFiles::ReadJson(file);
        MusicDef music;
        try {
            music = ParseMusic(doc);
        } catch (const DataError& e) {
            throw DataError(file + ": " + CleanFieldMessage(e.what()));
        }
        // A piece depends on its own file and on the sounds its instruments name.
        uint64_t key = 0;
        std::unique_ptr<AudioClip> made;
        if (_cache.enabled()) {
            EnsureIndexed();
            // Hashing the parsed document instead of the raw text means that a change of
            // whitespace alone keeps the key. The hash of all sounds makes any sound edit renew
            // every piece, since an instrument may name any of them. The piece's name is not part
            // of the key, so it is supplied when reading.
            key = _cache.KeyOf({"music", doc.dump(), DiskCache::BytesOf(_soundsHash)});
            made = _cache.Read(key, std::string(name));
        }
        if (made) {
            ++_cachedLoads;
        } else {
            made =
                AudioClip::FromSamples(std::string(name), RenderMusic(music, file), kAudioRate, music.loop);
            ++_renders;
            _cache.Write(key, *made);
        }
        const AudioClip* clip = Keep(std::move(made));
        // Reached on success alone; a piece that fails is not remembered and is tried afresh at
        // the next request.
        _music.emplace(std::string(name), clip);
        return clip;
    } catch (const DataError& e) {
        error = e.what();
        return nullptr;
    }
}

// Keeps the instruments in the order of the definition, because channels refer to them by index.
// The pointers lead into `music` or into the index, so both must stay unchanged until the
// synthesizer returns.
std::vector<float> AudioLibrary::RenderMusic(const MusicDef& music, const std::string& file) {
    std::vector<const SoundDef*> instruments;
    for (const auto& inst : music.instruments) {
        if (inst.soundName.empty()) {
            instruments.push_back(&inst.sound);
            continue;
        }
        std::string error;
        const SoundDef* def = FindSound(inst.soundName, error);
        if (!def) throw DataError(file + ": field 'instruments." + inst.name + "': " + error);
        instruments.push_back(def);
    }
    return Synth::RenderMusic(music, instruments);
}

std::vector<std::string> AudioLibrary::SoundNames() {
    EnsureIndexed();
    std::vector<std::string> out;
    for (const auto& [name, e] : _sounds) out.push_back(name);
    return out;
}

std::vector<std::string> AudioLibrary::MusicNames() {
    std::vector<std::string> out;
    for (const std::string& file : DataFiles::List(kMusicDir, ".json", false)) {
        // Strips the folder with its slash, then the five characters of ".json":
        // "music/theme.json" becomes "theme.json", then "theme".
        std::string stem = file.substr(kMusicDir.size() + 1);
        out.push_back(stem.substr(0, stem.size() - 5));
    }
    return out;
}

std::vector<std::string> AudioLibrary::LoadAllSounds(int threads) {
    EnsureIndexed();
    std::vector<std::string> problems = _indexErrors;
    // Pointers into the map stay valid because nothing is inserted or erased until the workers are
    // joined.
    std::vector<std::pair<const std::string*, SoundEntry*>> todo;
    for (auto& [name, e] : _sounds)
        if (!e.clip) todo.emplace_back(&name, &e);
    // Each worker takes the next sound; clips are kept in name order afterwards, so the library
    // looks the same however the work was shared.
    std::vector<std::unique_ptr<AudioClip>> made(todo.size());
    // Not vector<bool>: that packs flags into shared words, and workers writing neighbouring flags
    // would race.
    std::vector<char> rendered(todo.size(), 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add gives each index to one worker. Every worker ends by drawing an index past the
        // end, which is harmless.
        for (size_t i; (i = next.fetch_add(1)) < todo.size();) {
            bool r = false;
            made[i] = Make(*todo[i].first, *todo[i].second, r);
            rendered[i] = r ? 1 : 0;
        }
    };
    // The calling thread works too, hence the minus one: 10 sounds and 4 threads give 3 helpers,
    // and 0 threads count as 1 and give none. The empty case is split off because 0 - 1 would wrap
    // to a huge size_t.
    const size_t helpers =
        todo.empty() ? 0 : std::min(todo.size(), static_cast<size_t>(std::max(threads, 1))) - 1;
    std::vector<std::thread> pool;
    for (size_t i = 0; i < helpers; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    for (size_t i = 0; i < todo.size(); ++i) {
        todo[i].second->clip = Keep(std::move(made[i]));
        ++(rendered[i] ? _renders : _cachedLoads);
    }
    return problems;
}

std::vector<std::string> AudioLibrary::LoadAllMusic() {
    std::vector<std::string> problems;
    for (const std::string& name : MusicNames()) {
        std::string error;
        if (!Get(name, error)) problems.push_back(error);
    }
    return problems;
}

std::vector<std::string> AudioLibrary::IndexErrors() {
    EnsureIndexed();
    return _indexErrors;
}

}  // namespace mc
