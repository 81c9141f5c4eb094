#pragma once
// Rendered clips kept on disk between runs (see DiskCache), so a start skips the synthesizer for
// the sounds it made before.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/DiskCache.h"

namespace mc {

class AudioClip;

class ClipCache {
public:
    /// Switched off.
    ClipCache() = default;
    ClipCache(std::string folder, std::string salt) : _disk(std::move(folder), std::move(salt)) {}

    bool enabled() const { return _disk.enabled(); }
    uint64_t KeyOf(std::initializer_list<std::string_view> parts) const { return _disk.KeyOf(parts); }
    /// The cached clip, or null when there is none or it does not read back whole. Thread-safe.
    std::unique_ptr<AudioClip> Read(uint64_t key, std::string name) const;
    /// Stores a clip; false when it could not be written. Thread-safe for different keys.
    bool Write(uint64_t key, const AudioClip& clip) const;
    std::string PathOf(uint64_t key) const { return _disk.PathOf(key); }

private:
    DiskCache _disk;
};

}  // namespace mc
