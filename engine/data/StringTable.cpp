/*
 * Fills a key-to-text table from one language's JSON and answers lookups from it, falling back to
 * the key itself. Load checks the name and reads the file, then LoadFrom validates and stores the
 * document. Lookups first pass through EnsureLoaded. Both loaders set _loaded before anything can
 * fail, so a failed load is not tried again on each lookup.
 */
#include "engine/data/StringTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/DataFiles.h"

namespace mc {

bool StringTable::Load(std::string_view language) {
    _loaded = true;
    _language.assign(language);
    _texts.clear();
    _missing.clear();
    // A language name is a plain word: it becomes part of a path under the data root.
    bool plain = !language.empty() && language.size() <= 16;
    for (char c : language)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-')) plain = false;
    if (!plain) {
        Log::Error("texts: '", language, "' is not a language name; texts show their keys");
        return false;
    }
    const std::string file = "text/" + std::string(language) + ".json";
    std::string error;
    // Exceptions thrown while reading end up in the same error text as a refusal by LoadFrom, so
    // both are logged once below.
    try {
        if (LoadFrom(DataFiles::ReadJson(file), file, error)) return true;
    } catch (const std::exception& ex) {
        error = ex.what();
    }
    Log::Error("texts: ", error, "; texts show their keys");
    return false;
}

bool StringTable::LoadFrom(const nlohmann::json& doc, std::string_view file, std::string& error) {
    _loaded = true;
    _texts.clear();
    _missing.clear();
    if (!doc.is_object()) {
        error = std::string(file) + ": must be an object of key to text";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key().empty() || !it.value().is_string()) {
            error = std::string(file) + ": field '" + it.key() + "': must be a text under a non-empty key";
            // Entries stored before the bad one are dropped too: a document is taken whole or not
            // at all.
            _texts.clear();
            return false;
        }
        _texts.emplace(it.key(), it.value().get<std::string>());
    }
    return true;
}

void StringTable::EnsureLoaded() {
    if (!_loaded) Load(kDefaultLanguage);
}

// The reference points into _texts or _missing, so it holds only until the next load clears them.
const std::string& StringTable::Get(std::string_view key) {
    EnsureLoaded();
    if (auto it = _texts.find(key); it != _texts.end()) return it->second;
    auto missing = _missing.find(key);
    if (missing == _missing.end()) {
        Log::Warning("texts: no text for key '", key, "' in '", _language, "'");
        missing = _missing.emplace(key).first;
    }
    return *missing;
}

std::string StringTable::Format(std::string_view key, std::initializer_list<std::string_view> args) {
    const std::string& pattern = Get(key);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Markers have one digit: with args {"Ann"}, "Hi {0} {1}" gives "Hi Ann {1}", and "{10}"
        // is copied as text. Inserted text is not scanned for markers.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(pattern[i + 1] - '0');
            if (n < args.size()) {
                out.append(*(args.begin() + n));
                i += 2;
                continue;
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

bool StringTable::Has(std::string_view key) {
    EnsureLoaded();
    return _texts.find(key) != _texts.end();
}

}  // namespace mc
