// Stored values: the input is the save file itself, opened as the game opens its save.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"

// Writes the raw input to disk as a save file, then opens, reads, changes, flushes and closes it
// through KeyValueStore. The directory is made once per process and reused.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        mc::Log::SetMinimumLevel(mc::LogLevel::Error);
        char tmpl[] = "/tmp/mc-fuzz-store-XXXXXX";
        return std::filesystem::path(mkdtemp(tmpl));
    }();
    std::error_code ec;
    // Empties the whole directory, so nothing left beside profile.db carries over into the next
    // input.
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(e.path(), ec);
    const std::string path = (dir / "profile.db").string();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        // Closing writes out the buffered bytes before the store opens the path.
        std::fclose(f);
    }
    mc::KeyValueStore store;
    store.Open(path);
    (void)store.GetInt("USER_DATA_DOLLAR");
    (void)store.GetFloat("volume");
    (void)store.GetString("name");
    store.SetInt("USER_DATA_DOLLAR", 5);
    store.Flush();
    store.Close();
    return 0;
}
