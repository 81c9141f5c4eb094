#include "profile/Texts.h"

#include <unordered_set>

#include "engine/core/Host.h"
#include "engine/data/StringTable.h"

namespace game {

const std::string& Texts::Get(std::string_view key) {
    if (mc::Host* host = mc::Host::TryCurrent()) return host->strings().Get(key);
    // No host (a tool or a bare test): the key stands for its text.
    thread_local std::unordered_set<std::string> shown;
    return *shown.emplace(key).first;
}

std::string Texts::Format(std::string_view key, std::initializer_list<std::string_view> args) {
    if (mc::Host* host = mc::Host::TryCurrent()) return host->strings().Format(key, args);
    return std::string(key);
}

}  // namespace game
