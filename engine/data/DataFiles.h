#pragma once
// Data files under the data root, read through SDL's file streams so they can come from an app package.
// The root may also be a zip of the data folder (as an app package carries it), read through PhysicsFS.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace mc {

class DataFiles {
public:
    /// The root set by SetRoot (--data), else MARROWCREST_DATA, else the installed data folder
    /// (share/marrowcrest beside the executable's bin), else "data" beside the executable, else the
    /// source tree's data folder.
    static const std::string& Root();
    static void SetRoot(std::string root);
    /// The root is a file: an archive of the data folder.
    static bool RootIsArchive();
    /// Full path of a file under the root.
    static std::string PathOf(std::string_view relative);
    static std::optional<std::string> ReadText(std::string_view relative, std::string* error = nullptr);
    /// Parses a JSON file; throws DataError naming the file (and line) when it is missing or broken.
    static nlohmann::json ReadJson(std::string_view relative);
    /// Files under `dir` ending in `extension`, as paths relative to the root, sorted.
    static std::vector<std::string> List(std::string_view dir, std::string_view extension,
                                         bool recursive = true);
};

}  // namespace mc
