#pragma once
// The save: ints, floats and strings by key, on SQLite. Reads come from memory; writes are
// visible at once and become durable on Flush (one transaction) and at an orderly quit.
//
// One program owns a save: a lock file beside it is held while it is open, so a second copy of the
// game finds it in use. Only a file proven not to be a readable store (not a database, the wrong
// schema, a failed integrity check) is set aside; a busy, read-only or full save is kept as it is,
// what could be read is used, and changes stay in memory until a flush gets them through.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace mc {

class KeyValueStore {
public:
    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Opens (or creates) the store at `path`. A file that is not a readable store is renamed aside
    /// with a timestamp and a clean one started; `note` says what happened. False when the file is
    /// not open for saving (in use by another copy, busy, read-only, a directory, no room): the store
    /// then keeps what it could read and works in memory, and problem() says why.
    bool Open(const std::string& path, std::string* note = nullptr);
    /// Memory only (tests, or when no file could be opened).
    void OpenInMemory();
    void Close();
    bool isOpen() const { return _db != nullptr; }
    const std::string& path() const { return _path; }

    /// Another program holding this save's lock file (another copy of the game) was found by Open.
    bool inUseElsewhere() const { return _inUseElsewhere; }
    /// Why progress is not being saved now; empty while saving works.
    const std::string& problem() const { return _problem; }
    /// The problem once, the first time it is asked after it arose; empty otherwise.
    std::string TakeNewProblem();

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every change since the last flush in one transaction, without waiting for a lock
    /// another program holds. On failure the changes stay pending, problem() says why and the next
    /// flush tries again. Commits are durable against a killed process (not against a power cut).
    bool Flush();
    /// Flush at an orderly moment (pause, quit): waits a little for a lock and folds the log into
    /// the database file.
    bool FlushAndCheckpoint();
    bool dirty() const { return _pending > 0 || _deleteAll; }

    /// The save path: MARROWCREST_PROFILE, else the user's data directory.
    static std::string DefaultPath();

private:
    /// A row whose value the game cannot use (too wide, beyond float range): reads as the default.
    struct Unreadable {};
    using Value = std::variant<int32_t, float, std::string, Unreadable>;
    struct Entry {
        Value value;
        bool dirty = false;
        bool deleted = false;
    };
    enum class Failure { None, Damaged, Unavailable };

    Entry* Touch(std::string_view key);
    const Value* Find(std::string_view key) const;
    Failure OpenFile(const std::string& path, std::string& error);
    Failure CheckSchema(std::string& error);
    Failure LoadAll(std::string& error);
    bool Prepare(std::string& error);
    void CloseDb();
    bool Write(std::string& error);
    bool TryReopen();
    void SetProblem(const std::string& problem);
    void ClearProblem();

    sqlite3* _db = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteEverything = nullptr;
    std::string _path;
    int _lockFd = -1;
    std::map<std::string, Entry, std::less<>> _values;
    int _pending = 0;  // entries marked dirty or deleted
    bool _deleteAll = false;
    /// What is on disk was read, so writing over it loses nothing.
    bool _loaded = false;
    bool _readOnly = false;
    bool _inUseElsewhere = false;
    std::string _problem;
    bool _problemTaken = false;
    int64_t _nextReopenMs = 0;
    int _walPages = 0;  // pages in the log since the last checkpoint
};

}  // namespace mc
