/*
 * Stores byte blocks in files named by a 64-bit key. An entry is a header, the bytes and a
 * checksum over both, and Read accepts it when all of these agree and nothing follows. Write
 * builds the entry under a temporary name and renames it, so a reader finds a finished entry or
 * none.
 */
#include "engine/data/DiskCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace mc {

namespace {
constexpr char kMagic[8] = {'M', 'C', 'C', 'A', 'C', 'H', 'E', '1'};
// Entries past this are not ours (the largest sprite texture is 64 MB).
constexpr uint64_t kMaxBytes = 80ull << 20;

// Three 8-byte members leave no padding, so hashing the raw struct gives a stable result. An entry
// of 100 bytes takes 24 + 100 + 8 = 132 on disk.
struct Header {
    char magic[8];
    uint64_t key;
    uint64_t length;
};

uint64_t Checksum(const Header& h, std::span<const char> bytes) {
    return DiskCache::Hash({bytes.data(), bytes.size()}, DiskCache::Hash(DiskCache::BytesOf(h)));
}
}  // namespace

DiskCache::DiskCache(std::string folder, std::string salt)
    : _folder(std::move(folder)), _salt(std::move(salt)) {}

uint64_t DiskCache::Hash(std::string_view bytes, uint64_t seed) {
    uint64_t h = seed;
    for (char c : bytes) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and keys
        // would differ between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t DiskCache::KeyOf(std::initializer_list<std::string_view> parts) const {
    uint64_t h = Hash(_salt);
    for (std::string_view p : parts) {
        // The length first, so ("ab", "c") and ("a", "bc") differ.
        const uint64_t n = p.size();
        h = Hash(p, Hash(BytesOf(n), h));
    }
    return h;
}

std::string DiskCache::PathOf(uint64_t key) const {
    char name[32];
    // Zero-padded to 16 digits: key 255 is "00000000000000ff.bin".
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return (std::filesystem::path(_folder) / name).string();
}

std::optional<std::vector<char>> DiskCache::Read(uint64_t key) const {
    if (!enabled()) return std::nullopt;
    std::ifstream in(PathOf(key), std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    // The length is checked before it sizes the buffer, so a damaged header cannot ask for a huge
    // allocation.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.length > kMaxBytes)
        return std::nullopt;
    std::vector<char> bytes(static_cast<size_t>(h.length));
    uint64_t sum = 0;
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) ||
        !in.read(reinterpret_cast<char*>(&sum), sizeof sum))
        return std::nullopt;
    if (in.peek() != std::ifstream::traits_type::eof() || sum != Checksum(h, bytes)) return std::nullopt;
    return bytes;
}

bool DiskCache::Write(uint64_t key, std::span<const char> bytes) const {
    if (!enabled() || bytes.size() > kMaxBytes) return false;
    std::error_code ec;
    // The error is not looked at here; if the folder is missing, opening the file below fails and
    // Write returns false.
    std::filesystem::create_directories(_folder, ec);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.length = bytes.size();
    const uint64_t sum = Checksum(h, bytes);
    const std::string path = PathOf(key);
    // A name of its own per writer, so two threads or two copies of the game never share one.
    char tag[48];
    const uint64_t writer =
        std::hash<std::thread::id>{}(std::this_thread::get_id()) ^ static_cast<uint64_t>(getpid());
    std::snprintf(tag, sizeof tag, ".%llx.part", static_cast<unsigned long long>(writer));
    const std::string temp = path + tag;
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(reinterpret_cast<const char*>(&h), sizeof h);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
            // Flushing brings out errors of buffered writes while they can still stop the rename.
            ok = static_cast<bool>(out.flush());
        }
    }
    if (ok) {
        // The temporary file lies in the same folder, so the rename stays within one file system
        // and replaces an older entry in one step.
        std::filesystem::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
    }
    return ok;
}

}  // namespace mc
