#pragma once
// A player's own game controller mappings: a text file in the platform's controller-database line
// format ("GUID,name,a:b0,b:b1,...,platform:Linux,"), kept beside the save and read when the
// controller system starts, on top of the platform's standard mappings.
#include <string>

namespace mc {

/// The mappings file beside the save: "gamecontrollerdb.txt" in `saveFolder`.
std::string PadMappingsPath(const std::string& saveFolder);
/// Uses `path` for controller mappings from now on (and at once if controllers already run).
/// Returns how many mapping lines the file holds; 0 when it is absent or holds none; -1 with
/// `error` set when it exists but cannot be read.
int UsePadMappingsFile(const std::string& path, std::string& error);

}  // namespace mc
