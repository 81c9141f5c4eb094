/*
 * Keeps typed preferences in memory and writes the changed ones to an SQLite file when asked.
 * Getters and setters touch only the _values map; Flush sends the marked entries to the file in
 * one transaction and clears the marks once it has committed. Open takes a lock, checks and loads
 * the file, and tells damage, where the file is moved aside, from mere unavailability, where it is
 * left as it is. When a write fails, the changes stay in memory for a later Flush, which may
 * reopen the file first. Close ends the session and empties the state.
 */
#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"

namespace mc {
namespace {
// The value column has no declared type, so SQLite keeps the integer, real or text form it was
// given, and LoadAll can check that form against kind.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
    "CHECK(kind IN ('int','float','string')), value) WITHOUT ROWID";
// Start-up may wait this long for a lock another program holds; a frame never waits.
constexpr int kOpenWaitMs = 500;
constexpr int kOrderlyWaitMs = 250;
// A read-only or missing save is looked at again no more often than this.
constexpr int64_t kReopenEveryMs = 3000;
// The log is folded into the database at orderly moments; past this many pages also on a flush.
constexpr int kCheckpointPages = 4000;

// Finalises at the end of the scope, on early returns too; a statement left open would make
// sqlite3_close fail as busy. A failed prepare leaves s null, which finalising accepts.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        error = msg ? msg : sqlite3_errmsg(db);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Only these prove the bytes are not a store; every other failure (busy, read-only, full, an I/O
// error) leaves the file as it is.
bool ProvesDamage(int rc) {
    // Extended codes carry the primary code in the low byte: 779, a corrupt index, masks to 11,
    // SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Words for the on-screen message.
std::string Reason(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "the save is in use by another program";
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return "the save is read-only";
        case SQLITE_FULL:
            return "the disk is full";
        default:
            return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
}

// SQLite calls this after a commit in WAL mode with the number of pages now in the log, which
// Flush compares with kCheckpointPages. Any result but SQLITE_OK would make the committing
// statement report an error.
int WalHook(void* pages, sqlite3*, const char*, int count) {
    *static_cast<int*>(pages) = count;
    return SQLITE_OK;
}
}  // namespace

KeyValueStore::~KeyValueStore() {
    Close();
}

std::string KeyValueStore::DefaultPath() {
    if (const char* env = std::getenv("MARROWCREST_PROFILE"); env && *env) return env;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/marrowcrest/profile.db";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/marrowcrest/profile.db";
    return std::string("./marrowcrest/profile.db");
}

void KeyValueStore::SetProblem(const std::string& problem) {
    if (problem == _problem) return;
    // Only the step from no problem to a problem is announced anew. If the wording changes during
    // one outage, it is logged, but TakeNewProblem stays quiet once it has been read.
    if (_problem.empty()) _problemTaken = false;
    _problem = problem;
    Log::Error("progress cannot be saved to '", _path, "': ", problem,
               "; changes are kept in memory and saved when possible");
}

void KeyValueStore::ClearProblem() {
    if (_problem.empty()) return;
    Log::Info("saving to '", _path, "' works again");
    _problem.clear();
}

std::string KeyValueStore::TakeNewProblem() {
    if (_problem.empty() || _problemTaken) return {};
    _problemTaken = true;
    return _problem;
}

KeyValueStore::Failure KeyValueStore::CheckSchema(std::string& error) {
    Statement info(_db, "PRAGMA table_info(prefs)");
    if (!info) {
        error = sqlite3_errmsg(_db);
        return ProvesDamage(sqlite3_errcode(_db)) ? Failure::Damaged : Failure::Unavailable;
    }
    bool any = false, keyIsPrimary = false, kind = false, value = false;
    int rc;
    while ((rc = sqlite3_step(info.s)) == SQLITE_ROW) {
        any = true;
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(info.s, 1));
        std::string_view n = name ? name : "";
        // Column 5 of table_info is the column's place in the primary key, counted from 1; 0 means
        // it is not part of it.
        if (n == "key") keyIsPrimary = sqlite3_column_int(info.s, 5) == 1;
        kind = kind || n == "kind";
        value = value || n == "value";
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(_db);
        return ProvesDamage(rc) ? Failure::Damaged : Failure::Unavailable;
    }
    if (!any) {
        if (_readOnly) return Failure::None;  // nothing to read, nothing lost
        if (!Exec(_db, kSchema, error))
            return ProvesDamage(sqlite3_errcode(_db)) ? Failure::Damaged : Failure::Unavailable;
        return Failure::None;
    }
    // Counts as damage, so Open moves such a file aside instead of writing into a table of another
    // shape.
    if (!keyIsPrimary || !kind || !value) {
        error = "the prefs table has the wrong columns or no primary key";
        return Failure::Damaged;
    }
    Statement check(_db, "PRAGMA quick_check");
    if (!check) {
        error = sqlite3_errmsg(_db);
        return ProvesDamage(sqlite3_errcode(_db)) ? Failure::Damaged : Failure::Unavailable;
    }
    rc = sqlite3_step(check.s);
    if (rc != SQLITE_ROW) {
        error = sqlite3_errmsg(_db);
        return ProvesDamage(rc) ? Failure::Damaged : Failure::Unavailable;
    }
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
    if (!verdict || std::string_view(verdict) != "ok") {
        error = std::string("integrity check failed: ") + (verdict ? verdict : "no answer");
        return Failure::Damaged;
    }
    return Failure::None;
}

// Opens, checks, loads and prepares in that order, because loading and the prepared statements
// need the prefs table to exist. On failure _db and some statements may be left set, so the caller
// must run CloseDb.
KeyValueStore::Failure KeyValueStore::OpenFile(const std::string& path, std::string& error) {
    int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = Reason(_db, rc);
        return Failure::Unavailable;
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, kOpenWaitMs);
    // A file we may not write is opened read-only by SQLite itself.
    _readOnly = sqlite3_db_readonly(_db, "main") == 1;
    {
        Statement wal(_db, _readOnly ? "PRAGMA journal_mode" : "PRAGMA journal_mode=WAL");
        rc = wal ? sqlite3_step(wal.s) : sqlite3_errcode(_db);
        if (rc != SQLITE_ROW) {
            error = ProvesDamage(rc) ? std::string(sqlite3_errmsg(_db)) : Reason(_db, rc);
            return ProvesDamage(rc) ? Failure::Damaged : Failure::Unavailable;
        }
        const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(wal.s, 0));
        // SQLite answers with the mode in force rather than an error, so the reply has to be
        // compared: where WAL cannot be used, it names the old mode, such as delete.
        if (!_readOnly && (!mode || std::string_view(mode) != "wal")) {
            error = std::string("journal mode is ") + (mode ? mode : "unknown");
            return Failure::Unavailable;
        }
    }
    // The log's normal sync: a commit survives a killed process; a power cut may lose the last few.
    if (!_readOnly && !Exec(_db, "PRAGMA synchronous=NORMAL", error)) return Failure::Unavailable;
    Exec(_db, "PRAGMA wal_autocheckpoint=0", error);
    sqlite3_wal_hook(_db, WalHook, &_walPages);
    if (Failure f = CheckSchema(error); f != Failure::None) return f;
    if (Failure f = LoadAll(error); f != Failure::None) return f;
    if (!_readOnly && !Prepare(error)) return Failure::Unavailable;
    sqlite3_busy_timeout(_db, 0);
    return Failure::None;
}

// After a failure the earlier statements stay prepared until CloseDb finalises them. BEGIN
// IMMEDIATE takes the write lock at the start, so a busy file shows up before a row is changed.
bool KeyValueStore::Prepare(std::string& error) {
    const struct {
        sqlite3_stmt** out;
        const char* sql;
    } statements[] = {
        {&_begin, "BEGIN IMMEDIATE"},
        {&_commit, "COMMIT"},
        {&_rollback, "ROLLBACK"},
        {&_upsert,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&_deleteEverything, "DELETE FROM prefs"},
    };
    for (const auto& st : statements) {
        if (sqlite3_prepare_v3(_db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.out, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(_db);
            return false;
        }
    }
    return true;
}

KeyValueStore::Failure KeyValueStore::LoadAll(std::string& error) {
    // Keep whatever the game already wrote in this session over what the file says.
    Statement q(_db, "SELECT key, kind, value FROM prefs");
    if (!q) {
        error = sqlite3_errmsg(_db);
        return ProvesDamage(sqlite3_errcode(_db)) ? Failure::Damaged : Failure::Unavailable;
    }
    // Filled apart from _values, so an error halfway leaves the entries in memory as they were.
    std::map<std::string, Entry, std::less<>> read;
    int rc;
    while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
        const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 1));
        if (!key || !kind) continue;
        std::string_view k(kind);
        // Asked before the value is read, because SQLite leaves the type undefined after a
        // converting read.
        const int type = sqlite3_column_type(q.s, 2);
        Entry e;
        if (k == "int") {
            const sqlite3_int64 v = sqlite3_column_int64(q.s, 2);
            // 3000000000 does not fit in int32_t and becomes Unreadable: the getters return their
            // default, HasKey says true, and Write skips the entry, so the row on disk stays until
            // the key is set or deleted.
            if (type == SQLITE_INTEGER && v >= std::numeric_limits<int32_t>::min() &&
                v <= std::numeric_limits<int32_t>::max()) {
                e.value = static_cast<int32_t>(v);
            } else {
                Log::Warning("save key '", key,
                             "' holds an int the game cannot use; it reads as the default");
                e.value = Unreadable{};
            }
        } else if (k == "float") {
            const double v = sqlite3_column_double(q.s, 2);
            // A stored integer is accepted as a float. 1e300 is refused, since converting a double
            // beyond float's range is undefined.
            if ((type == SQLITE_FLOAT || type == SQLITE_INTEGER) && std::isfinite(v) &&
                std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max())) {
                e.value = static_cast<float>(v);
            } else {
                Log::Warning("save key '", key, "' holds a float out of range; it reads as the default");
                e.value = Unreadable{};
            }
        } else {
            // The text is fetched before its byte count, so that the count belongs to the
            // converted text. Using the count keeps zero bytes inside the string.
            const unsigned char* text = sqlite3_column_text(q.s, 2);
            e.value = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                  static_cast<size_t>(sqlite3_column_bytes(q.s, 2)));
        }
        read.insert_or_assign(key, std::move(e));
    }
    if (rc != SQLITE_DONE) {
        error = ProvesDamage(rc) ? std::string(sqlite3_errmsg(_db)) : Reason(_db, rc);
        return ProvesDamage(rc) ? Failure::Damaged : Failure::Unavailable;
    }
    if (_deleteAll) read.clear();  // a wipe is pending: what the file holds is going
    // Entries in memory win, deletion marks included: with gold at 5 in the file and 9 set since,
    // 9 stays and still awaits saving.
    for (auto& [key, entry] : _values) read.insert_or_assign(key, std::move(entry));
    _values = std::move(read);
    _loaded = true;
    return Failure::None;
}

// Statements go first, as sqlite3_close refuses while one is open. _values and the pending count
// are left alone, which lets TryReopen close and open again without losing unsaved changes.
void KeyValueStore::CloseDb() {
    for (sqlite3_stmt** s : {&_begin, &_commit, &_rollback, &_upsert, &_delete, &_deleteEverything}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    _readOnly = false;
}

// True means the save is open for writing; after false the store still works in memory. note can
// be filled on success as well, when a damaged save was set aside.
bool KeyValueStore::Open(const std::string& path, std::string* note) {
    Close();
    _path = path;
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (std::filesystem::is_directory(path, ec)) {
        SetProblem("the save's path is a directory");
        if (note) *note = _problem;
        return false;
    }

    // One program owns a save; the lock goes with the process however it ends.
    _lockFd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // LOCK_NB answers at once, and errno is copied first because close may overwrite it. A failure
    // other than a lock held elsewhere does not stop the opening, which goes on without a lock.
    if (_lockFd >= 0 && ::flock(_lockFd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(_lockFd);
        _lockFd = -1;
        if (err == EWOULDBLOCK) {
            _inUseElsewhere = true;
            SetProblem("another copy of the game is using this save");
            if (note) *note = _problem;
            return false;
        }
    }

    std::string error;
    Failure f = OpenFile(path, error);
    if (f == Failure::None) {
        if (_readOnly) {
            SetProblem("the save is read-only");
            if (note) *note = _problem;
            return false;
        }
        return true;
    }
    CloseDb();
    if (f == Failure::Unavailable) {
        // Kept as it is. Nothing read means nothing may be written over it this session.
        SetProblem(error);
        if (note) *note = _problem;
        // Matters only when the failure came after LoadAll, in Prepare; before that _loaded is
        // false and TryReopen refuses.
        _nextReopenMs = NowMs() + kReopenEveryMs;
        return false;
    }

    // Proven not a store we can read: set it aside (never delete a save) and start clean.
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string aside = path + ".damaged-" + stamp;
    // rename would silently replace an existing file, so a second damaged save within the same
    // second gets -1 and the next -2.
    for (int n = 1; std::filesystem::exists(aside, ec); ++n)
        aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        std::string message = "save '" + path + "' could not be read (" + error +
                              ") and could not be moved aside (" + ec.message() + "); playing without saving";
        Log::Error(message);
        if (note) *note = message;
        _problem = "the save is damaged and could not be set aside";
        _problemTaken = false;
        return false;
    }
    // The log may hold commits that are not yet in the main file, so it goes along, and it must
    // not lie beside the new database of the same name.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path + suffix, ignored))
            std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
    std::string message = "save '" + path + "' could not be read (" + error + "); moved aside to '" + aside +
                          "', starting with a clean save";
    Log::Warning(message);
    if (note) *note = message;
    _values.clear();
    std::string error2;
    if (OpenFile(path, error2) == Failure::None && !_readOnly) return true;
    CloseDb();
    SetProblem(error2.empty() ? "the save cannot be created" : error2);
    return false;
}

// An empty _path marks a store kept in memory: Flush then reports success without writing.
void KeyValueStore::OpenInMemory() {
    Close();
    _path.clear();
}

// The lock is dropped only after the database is closed, so another copy cannot get in between.
// What could not be saved by then goes with _values.
void KeyValueStore::Close() {
    if (_db) {
        if (dirty()) Flush();
        if (!_readOnly) sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    CloseDb();
    if (_lockFd >= 0) {
        ::close(_lockFd);
        _lockFd = -1;
    }
    _values.clear();
    _pending = 0;
    _deleteAll = false;
    _loaded = false;
    _inUseElsewhere = false;
    _problem.clear();
    _problemTaken = false;
}

// A key deleted but not yet flushed still has an entry, which reads as absent.
const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end() || it->second.deleted) return nullptr;
    return &it->second.value;
}

// Kinds are not converted: after SetFloat("hp", 2), GetInt("hp", 7) returns 7.
int KeyValueStore::GetInt(std::string_view key, int def) const {
    const Value* v = Find(key);
    const auto* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
    const Value* v = Find(key);
    const auto* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
    const Value* v = Find(key);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

KeyValueStore::Entry* KeyValueStore::Touch(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) it = _values.emplace(std::string(key), Entry{}).first;
    Entry& e = it->second;
    // _pending counts entries that are changed or deleted, once each. Setting a new key, setting
    // it again, deleting it and setting it once more raises the count by 1 in total.
    if (!e.dirty && !e.deleted) ++_pending;
    e.dirty = true;
    e.deleted = false;
    return &e;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Touch(key)->value = static_cast<int32_t>(value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    Touch(key)->value = value;
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Entry* e = Touch(key);
    // In place: a string that fits its buffer costs no allocation.
    if (auto* s = std::get_if<std::string>(&e->value))
        s->assign(value);
    else
        e->value = std::string(value);
}

// Leaves a mark instead of erasing, because Write must still delete the row on disk.
void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end() || it->second.deleted) return;
    Entry& e = it->second;
    if (_deleteAll) {
        // Nothing of it is on disk after the pending wipe.
        if (e.dirty) --_pending;
        _values.erase(it);
        return;
    }
    if (!e.dirty) ++_pending;
    e.dirty = false;
    e.deleted = true;
}

// The wipe itself is remembered in _deleteAll; values set afterwards are counted from zero and
// written after it.
void KeyValueStore::DeleteAll() {
    _values.clear();
    _pending = 0;
    _deleteAll = true;
}

// Works in one transaction, so the file gets the whole set of changes or none. Entries are not
// altered here; Flush clears their marks after success.
bool KeyValueStore::Write(std::string& error) {
    auto step = [&](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    };
    if (!step(_begin)) {
        error = Reason(_db, sqlite3_errcode(_db));
        return false;
    }
    bool ok = !_deleteAll || step(_deleteEverything);
    for (auto it = _values.begin(); ok && it != _values.end(); ++it) {
        const std::string& key = it->first;
        const Entry& e = it->second;
        if (e.deleted) {
            // SQLITE_STATIC lets SQLite use our bytes without a copy. They must stay put until the
            // step is done, which they do as the loop leaves the map unchanged; clearing the
            // bindings then drops the pointer.
            sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = step(_delete);
            sqlite3_clear_bindings(_delete);
            continue;
        }
        if (!e.dirty || std::holds_alternative<Unreadable>(e.value)) continue;
        sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<int32_t>(&e.value)) {
            sqlite3_bind_text(_upsert, 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int64(_upsert, 3, *i);
        } else if (const auto* f = std::get_if<float>(&e.value)) {
            sqlite3_bind_text(_upsert, 2, "float", 5, SQLITE_STATIC);
            sqlite3_bind_double(_upsert, 3, static_cast<double>(*f));
        } else {
            const auto& s = std::get<std::string>(e.value);
            sqlite3_bind_text(_upsert, 2, "string", 6, SQLITE_STATIC);
            sqlite3_bind_text(_upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        ok = step(_upsert);
        sqlite3_clear_bindings(_upsert);
    }
    if (ok) ok = step(_commit);
    if (!ok) {
        // Read before the rollback, which would overwrite it. SQLite may already have rolled back
        // by itself, for instance on a full disk; autocommit is then on again and a ROLLBACK would
        // fail.
        const int rc = sqlite3_errcode(_db);
        error = Reason(_db, rc);
        if (!sqlite3_get_autocommit(_db)) step(_rollback);
        return false;
    }
    return true;
}

bool KeyValueStore::TryReopen() {
    // Only a save that was read may be written to; one never read stays untouched this session.
    if (_inUseElsewhere || _path.empty() || !_loaded) return false;
    const int64_t now = NowMs();
    if (now < _nextReopenMs) return false;
    // Set before the attempt, so a failed one is also followed by the full pause.
    _nextReopenMs = now + kReopenEveryMs;
    CloseDb();
    std::string error;
    Failure f = OpenFile(_path, error);
    if (f != Failure::None || _readOnly) {
        CloseDb();
        return false;
    }
    return true;
}

bool KeyValueStore::Flush() {
    if (!dirty()) return true;
    if (_path.empty()) return true;  // memory by choice
    if ((!_db || _readOnly) && !TryReopen()) return false;
    std::string error;
    if (!Write(error)) {
        SetProblem(error);
        return false;
    }
    ClearProblem();
    // The commit has succeeded, so deletion marks can go and the other entries become clean. Done
    // any earlier, a failed write would lose track of what is unsaved.
    for (auto it = _values.begin(); it != _values.end();) {
        if (it->second.deleted) {
            it = _values.erase(it);
            continue;
        }
        it->second.dirty = false;
        ++it;
    }
    _pending = 0;
    _deleteAll = false;
    // At SQLite's usual page of 4096 bytes the limit is about 16 MB. A passive checkpoint does not
    // wait for readers and may fold only part of the log; the next commit sets _walPages to the
    // true count.
    if (_walPages > kCheckpointPages) {
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        _walPages = 0;
    }
    return true;
}

bool KeyValueStore::FlushAndCheckpoint() {
    if (_db) sqlite3_busy_timeout(_db, kOrderlyWaitMs);
    bool ok = Flush();
    // Tested again because Flush may have closed or replaced the connection through TryReopen.
    if (_db) {
        if (ok && !_readOnly && _walPages > 0) {
            sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            _walPages = 0;
        }
        sqlite3_busy_timeout(_db, 0);
    }
    return ok;
}

}  // namespace mc
