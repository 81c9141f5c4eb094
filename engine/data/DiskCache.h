#pragma once
// Things made at start-up (rendered sounds, rasterised sprites) kept on disk between runs. An
// entry is named by a 64-bit key: the hash of everything its bytes depend on (the definition's text
// and a salt naming the build that made it). Entries are written to a temporary file and renamed
// into place; a reader checks the header, the length and a checksum, so a damaged or foreign file
// is ignored (and replaced by the next write), never trusted.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mc {

class DiskCache {
public:
    /// Switched off: reads miss and writes do nothing.
    DiskCache() = default;
    /// Entries live in `folder` (made on the first write); `salt` goes into every key.
    DiskCache(std::string folder, std::string salt);

    bool enabled() const { return !_folder.empty(); }
    const std::string& folder() const { return _folder; }
    /// The key of an entry whose bytes depend on exactly these texts.
    uint64_t KeyOf(std::initializer_list<std::string_view> parts) const;
    /// The entry's bytes, or nothing when there is none or it does not read back whole.
    /// Thread-safe.
    std::optional<std::vector<char>> Read(uint64_t key) const;
    /// Stores an entry; false when it could not be written (the game goes on without it).
    /// Thread-safe for different keys.
    bool Write(uint64_t key, std::span<const char> bytes) const;
    /// The entry's file.
    std::string PathOf(uint64_t key) const;

    /// FNV-1a, 64 bits.
    static uint64_t Hash(std::string_view bytes, uint64_t seed = 14695981039346656037ull);
    /// The bytes of a plain value, for keys.
    template <class T>
    static std::string_view BytesOf(const T& value) {
        return {reinterpret_cast<const char*>(&value), sizeof value};
    }

private:
    std::string _folder;
    std::string _salt;
};

}  // namespace mc
