#pragma once
// The save: ints, floats and strings by key, on SQLite. Reads come from memory; writes are
// visible at once and become durable on Flush (one transaction) and at an orderly quit.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace mc {

class KeyValueStore {
public:
    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Opens (or creates) the store at `path`. A file that is not a readable store is renamed aside
    /// with a timestamp and a clean one started; `note` says what happened. False only when no store
    /// could be made at all; the store then works in memory.
    bool Open(const std::string& path, std::string* note = nullptr);
    /// Memory only (tests, or when no file could be opened).
    void OpenInMemory();
    void Close();
    bool isOpen() const { return _db != nullptr; }
    const std::string& path() const { return _path; }

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every change since the last flush in one transaction. On failure the changes stay
    /// pending and the error is logged once.
    bool Flush();
    bool dirty() const { return !_changed.empty() || !_deleted.empty() || _deleteAll; }

    /// The save path: MARROWCREST_PROFILE, else the user's data directory.
    static std::string DefaultPath();

private:
    using Value = std::variant<int32_t, float, std::string>;
    void Set(std::string_view key, Value v);
    bool OpenFile(const std::string& path, std::string& error);
    bool LoadAll(std::string& error);

    sqlite3* _db = nullptr;
    std::string _path;
    std::map<std::string, Value, std::less<>> _values;
    std::set<std::string, std::less<>> _changed;
    std::set<std::string, std::less<>> _deleted;
    bool _deleteAll = false;
    bool _loggedFailure = false;
};

}  // namespace mc
