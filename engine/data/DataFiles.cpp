/*
 * Finds the data root and reads or lists the files below it, whether the root is a folder or an
 * archive. Root() settles the location on first use and keeps it in one shared string, which
 * SetRoot replaces. ReadText and List ask on each call whether that root is a file: if so they go
 * through PhysicsFS under one mutex, otherwise through SDL streams and std::filesystem. ReadJson
 * builds on ReadText and turns its failures into DataError.
 */
#include "engine/data/DataFiles.h"

#include <SDL.h>
#include <physfs.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/data/Fields.h"

namespace mc {
namespace {
// An empty string means the root is not settled yet. Being local to the function, it is built on
// first use, whatever the order of static initialisation.
std::string& RootRef() {
    static std::string root;
    return root;
}

// A folder counts as data when it holds a "scenes" directory. The error_code overload makes a
// missing path give false instead of throwing.
bool IsDataFolder(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir + "/scenes", ec);
}

// A data root that is a file is an archive (a zip of the data folder, as an app package holds it),
// read through PhysicsFS. Loads run on worker threads too, so the mount is guarded.
struct Archive {
    std::mutex mutex;
    std::string mounted;  // the archive PhysicsFS has at "/", empty when none
};
Archive& TheArchive() {
    static Archive a;
    return a;
}

bool IsArchive(const std::string& root) {
    std::error_code ec;
    return std::filesystem::is_regular_file(root, ec);
}

/// Mounts `root` if it is not the mounted archive yet; false with `error` set when it cannot be.
bool MountLocked(const std::string& root, std::string* error) {
    // The caller must hold the archive mutex, as this changes both the mount and the record of it.
    Archive& a = TheArchive();
    if (a.mounted == root) return true;
    if (!PHYSFS_isInit() && !PHYSFS_init(nullptr)) {
        if (error)
            *error = std::string("cannot start the archive reader: ") +
                     PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
        return false;
    }
    if (!a.mounted.empty()) PHYSFS_unmount(a.mounted.c_str());
    // Cleared before the new mount is tried, so after a failure the record says "none" and the
    // next call tries again instead of taking the old archive as mounted.
    a.mounted.clear();
    if (!PHYSFS_mount(root.c_str(), "/", 0)) {
        if (error)
            *error = "cannot open the data archive '" + root +
                     "': " + PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
        return false;
    }
    a.mounted = root;
    return true;
}

std::optional<std::string> ReadFromArchive(const std::string& root, std::string_view relative,
                                           std::string* error) {
    // Held until the file is closed, so another thread cannot swap the mounted archive in the
    // middle of a read.
    std::lock_guard lock(TheArchive().mutex);
    if (!MountLocked(root, error)) return std::nullopt;
    std::string name(relative);
    PHYSFS_File* f = PHYSFS_openRead(name.c_str());
    if (!f) {
        if (error) *error = "cannot open '" + name + "' in '" + root + "'";
        return std::nullopt;
    }
    std::string text;
    PHYSFS_sint64 size = PHYSFS_fileLength(f);
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        PHYSFS_sint64 got = PHYSFS_readBytes(f, text.data(), static_cast<PHYSFS_uint64>(size));
        // Cuts the text to the bytes that arrived; a negative count, which reports an error, gives
        // empty text.
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    PHYSFS_close(f);
    return text;
}

bool EndsWith(std::string_view s, std::string_view end) {
    // The size test comes first because the subtraction is unsigned and would wrap for a short
    // name. For "a.json" and ".json" the comparison starts at 1.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Needs the mutex held and the archive mounted. Paths are built from the archive's root with no
// leading slash, so they can go straight back into ReadText.
void ListArchiveLocked(const std::string& dir, std::string_view extension, bool recursive,
                       std::vector<std::string>& out) {
    char** names = PHYSFS_enumerateFiles(dir.c_str());
    if (!names) return;
    for (char** n = names; *n; ++n) {
        std::string path = dir.empty() ? std::string(*n) : dir + "/" + *n;
        PHYSFS_Stat st;
        if (!PHYSFS_stat(path.c_str(), &st)) continue;
        if (st.filetype == PHYSFS_FILETYPE_DIRECTORY) {
            if (recursive) ListArchiveLocked(path, extension, recursive, out);
        } else if (st.filetype == PHYSFS_FILETYPE_REGULAR && EndsWith(path, extension)) {
            out.push_back(path);
        }
    }
    // PhysicsFS allocates the name list, and it has to be released by its own call.
    PHYSFS_freeList(names);
}

}  // namespace

const std::string& DataFiles::Root() {
    std::string& root = RootRef();
    if (!root.empty()) return root;
    // The variable is taken without the folder check, so it may name an archive as well.
    if (const char* env = std::getenv("MARROWCREST_DATA"); env && *env) {
        root = env;
        return root;
    }
    // Installed: bin/marrowcrest with share/marrowcrest beside bin; in a build tree: data beside the
    // executable. The source tree's folder is the last resort, for a build that was never installed.
    if (char* base = SDL_GetBasePath()) {
        // SDL hands over a buffer that the caller frees, so it is copied first. The path ends in a
        // separator, which is why the candidates are appended directly.
        std::string dir(base);
        SDL_free(base);
        for (const std::string& candidate : {dir + "../share/marrowcrest", dir + "data"}) {
            if (IsDataFolder(candidate)) {
                // Normalising removes the step up: "/opt/bin/../share/x" becomes "/opt/share/x".
                root = std::filesystem::path(candidate).lexically_normal().string();
                return root;
            }
        }
    }
    root = MC_DEFAULT_DATA_DIR;
    return root;
}

void DataFiles::SetRoot(std::string root) {
    // Setting an empty string makes the next Root() search again.
    RootRef() = std::move(root);
}

bool DataFiles::RootIsArchive() {
    return IsArchive(Root());
}

std::string DataFiles::PathOf(std::string_view relative) {
    return Root() + "/" + std::string(relative);
}

std::optional<std::string> DataFiles::ReadText(std::string_view relative, std::string* error) {
    if (RootIsArchive()) return ReadFromArchive(Root(), relative, error);
    std::string path = PathOf(relative);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        if (error) *error = "cannot open '" + path + "'";
        return std::nullopt;
    }
    std::string text;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        size_t got = SDL_RWread(rw, text.data(), 1, text.size());
        // A short read must not leave zero bytes at the end of the text.
        text.resize(got);
    } else {
        // SDL gives a negative size for a stream whose length it cannot tell, so this reads in
        // blocks until nothing more comes.
        char buf[4096];
        size_t got;
        while ((got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) text.append(buf, got);
    }
    SDL_RWclose(rw);
    return text;
}

nlohmann::json DataFiles::ReadJson(std::string_view relative) {
    std::string error;
    auto text = ReadText(relative, &error);
    // An empty file passes this test, as its text exists, and then fails in the parser; both end
    // as DataError.
    if (!text) throw DataError(std::string(relative) + ": " + error);
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(std::string(relative) + ": not valid JSON: " + e.what());
    }
}

std::vector<std::string> DataFiles::List(std::string_view dir, std::string_view extension, bool recursive) {
    std::vector<std::string> out;
    if (RootIsArchive()) {
        std::lock_guard lock(TheArchive().mutex);
        if (MountLocked(Root(), nullptr)) ListArchiveLocked(std::string(dir), extension, recursive, out);
        // Neither kind of listing promises an order, so sorting keeps the result the same from run
        // to run.
        std::sort(out.begin(), out.end());
        return out;
    }
    std::filesystem::path base(Root());
    std::filesystem::path start = base / std::string(dir);
    std::error_code ec;
    // A missing folder gives an empty list, not an error.
    if (!std::filesystem::is_directory(start, ec)) return out;
    auto add = [&](const std::filesystem::directory_entry& e) {
        if (!e.is_regular_file()) return;
        std::string name = e.path().string();
        if (name.size() < extension.size() ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            return;
        // Relative to the root, not to `dir`, and with forward slashes, which matches the form of
        // the archive listing.
        out.push_back(std::filesystem::relative(e.path(), base).generic_string());
    };
    if (recursive) {
        for (auto& e : std::filesystem::recursive_directory_iterator(start, ec)) add(e);
    } else {
        for (auto& e : std::filesystem::directory_iterator(start, ec)) add(e);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace mc
