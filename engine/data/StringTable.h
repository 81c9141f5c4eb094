#pragma once
// The texts a player reads, by key, for one language: data/text/<language>.json, an object of
// key -> text. A key with no text shows as the key itself and is logged once, so a missing entry is
// visible on screen and in the log but never stops the game.
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json_fwd.hpp>

namespace mc {

class StringTable {
public:
    static constexpr std::string_view kDefaultLanguage = "en";

    /// Replaces the table with data/text/<language>.json. A missing or broken file leaves the table
    /// empty, logs why (naming the file and the field) and returns false.
    bool Load(std::string_view language = kDefaultLanguage);
    /// Replaces the table with `doc`, which must be an object of strings; `file` names it in errors.
    /// On a refusal the table is left empty and `error` says why.
    bool LoadFrom(const nlohmann::json& doc, std::string_view file, std::string& error);

    /// The text for `key`; the key itself (logged the first time) when the table has none. The first
    /// call loads the default language if nothing was loaded yet.
    const std::string& Get(std::string_view key);
    /// The text for `key` with "{0}", "{1}", ... replaced by `args` in order; a marker with no
    /// argument stays as it is.
    std::string Format(std::string_view key, std::initializer_list<std::string_view> args);
    bool Has(std::string_view key);
    const std::string& language() const { return _language; }
    bool loaded() const { return _loaded; }
    size_t size() const { return _texts.size(); }

    template <typename F>
    void ForEach(F&& f) const {
        for (const auto& [key, text] : _texts) f(key, text);
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void EnsureLoaded();

    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> _texts;
    std::unordered_set<std::string, Hash, std::equal_to<>> _missing;  // keys shown as themselves
    std::string _language;
    bool _loaded = false;
};

}  // namespace mc
