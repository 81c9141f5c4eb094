#pragma once
// The game's door to the save: the host's key-value store. Each feature reads and writes its own keys
// through here under their literal names; there is no central save step.
#include <string>
#include <string_view>

namespace mc {
class KeyValueStore;
}

namespace game {

class Prefs {
public:
    /// The store the program opened. Without one (a tool, a bare test host) a process-wide memory
    /// store stands in, so readers still get their defaults and writers never crash.
    static mc::KeyValueStore& Store();

    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static std::string GetString(std::string_view key, std::string_view def = {});
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Makes every earlier write durable (or keeps it for a later try, see AnnounceSaveProblem).
    static void Save();
    /// When saving has stopped working, says so on screen, once per problem: "Progress cannot be
    /// saved: " and the reason. True when a message was shown.
    static bool AnnounceSaveProblem();
    /// A balance (coins, hearts): the stored int, a negative one counting as 0.
    static int GetBalance(std::string_view key);
    /// value + delta clamped to the int range: a balance never wraps round.
    static int SaturatingAdd(int value, int delta);
};

}  // namespace game
