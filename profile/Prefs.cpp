/*
 * Forwards typed reads and writes to whichever store Store() picks at that moment: the current
 * host's, or a shared one in memory. The choice is made anew on each call, so values written to
 * the memory store do not move to a host's store that opens later. The setters do not flush; a
 * caller follows them with Save, which also shows any new store problem to the player.
 */
#include "profile/Prefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "profile/Context.h"
#include "profile/Texts.h"

namespace game {

mc::KeyValueStore& Prefs::Store() {
    if (mc::Host* host = mc::Host::TryCurrent())
        if (mc::KeyValueStore* store = host->store()) return *store;
    static mc::KeyValueStore fallback;
    static bool warned = false;
    // Every access comes through here, so without the flag each read would log the warning again.
    if (!warned) {
        warned = true;
        mc::Log::Warning("no save store is open: profile values live in memory only");
    }
    return fallback;
}

int Prefs::GetInt(std::string_view key, int def) {
    return Store().GetInt(key, def);
}
float Prefs::GetFloat(std::string_view key, float def) {
    return Store().GetFloat(key, def);
}
std::string Prefs::GetString(std::string_view key, std::string_view def) {
    return Store().GetString(key, def);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
void Prefs::Save() {
    Store().Flush();
    AnnounceSaveProblem();
}

bool Prefs::AnnounceSaveProblem() {
    std::string problem = Store().TakeNewProblem();
    if (problem.empty()) return false;
    Context::Confirm().AddMessageYes(Texts::Format("save.cannot_save", {problem}));
    return true;
}

int Prefs::GetBalance(std::string_view key) {
    // A stored -50 reads as 0, but the stored value itself is left as it is.
    return std::max(0, GetInt(key, 0));
}

int Prefs::SaturatingAdd(int value, int delta) {
    // The sum of two ints always fits in 64 bits: 2147483647 + 1 becomes 2147483648 here and is
    // returned as 2147483647.
    int64_t sum = static_cast<int64_t>(value) + delta;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace game
