/*
 * Finds the player's mapping file and gives it to SDL. UsePadMappingsFile checks the file, counts
 * its mapping lines, then sets the path as a hint for a later controller start and also loads it
 * directly if controllers already run.
 */
#include "engine/input/PadMappings.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>

namespace mc {

std::string PadMappingsPath(const std::string& saveFolder) {
    return (std::filesystem::path(saveFolder) / "gamecontrollerdb.txt").string();
}

int UsePadMappingsFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return 0;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "'" + path + "' is not a file";
        return -1;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read '" + path + "'";
        return -1;
    }
    int lines = 0;
    std::string line;
    // Counts lines that look like mappings, with a comma and no leading '#'. The result is this
    // count, not the number SDL took.
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#' && line.find(',') != std::string::npos) ++lines;
    // Read by the platform when the controller system starts...
    SDL_SetHint(SDL_HINT_GAMECONTROLLERCONFIG_FILE, path.c_str());
    // ...and now, when it already runs.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_GameControllerAddMappingsFromFile(path.c_str()) < 0) {
        error = std::string("cannot use '") + path + "': " + SDL_GetError();
        return -1;
    }
    return lines;
}

}  // namespace mc
