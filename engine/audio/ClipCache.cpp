/*
 * Packs a clip into one block of bytes, a small header followed by the raw samples, and unpacks it
 * with checks. The name is not stored, so the reader supplies it. An entry that fails a check
 * gives null, which the library treats as a miss and renders again.
 */
#include "engine/audio/ClipCache.h"

#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace mc {

namespace {
// An entry: the rate and the loop mark, then the samples.
struct ClipHeader {
    // Copied to disk as raw bytes, so a change to these fields changes how existing entries are
    // read.
    uint32_t frequency;
    uint32_t loopable;
};
}  // namespace

std::unique_ptr<AudioClip> ClipCache::Read(uint64_t key, std::string name) const {
    auto bytes = _disk.Read(key);
    // The size is tested first because the subtraction would wrap on a shorter entry. A header
    // followed by 3 bytes is refused, as it ends in half a sample.
    if (!bytes || bytes->size() < sizeof(ClipHeader) ||
        (bytes->size() - sizeof(ClipHeader)) % sizeof(int16_t) != 0)
        return nullptr;
    ClipHeader h{};
    std::memcpy(&h, bytes->data(), sizeof h);
    if (h.frequency == 0 || h.frequency > 192000 || h.loopable > 1) return nullptr;
    std::vector<int16_t> pcm((bytes->size() - sizeof h) / sizeof(int16_t));
    std::memcpy(pcm.data(), bytes->data() + sizeof h, pcm.size() * sizeof(int16_t));
    return AudioClip::FromPcm(std::move(name), std::move(pcm), static_cast<int>(h.frequency),
                              h.loopable != 0);
}

bool ClipCache::Write(uint64_t key, const AudioClip& clip) const {
    if (!enabled()) return false;
    const ClipHeader h{static_cast<uint32_t>(clip.frequency()), clip.loopable() ? 1u : 0u};
    std::vector<char> bytes(sizeof h + clip.samples() * sizeof(int16_t));
    std::memcpy(bytes.data(), &h, sizeof h);
    if (clip.samples() > 0)
        std::memcpy(bytes.data() + sizeof h, clip.data(), clip.samples() * sizeof(int16_t));
    return _disk.Write(key, bytes);
}

}  // namespace mc
