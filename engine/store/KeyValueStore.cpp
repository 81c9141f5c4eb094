#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace mc {
namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
    "CHECK(kind IN ('int','float','string')), value) WITHOUT ROWID";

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

bool KeyValueStore::OpenFile(const std::string& path, std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = _db ? sqlite3_errmsg(_db) : "cannot open";
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(_db, 2000);
    {
        Statement wal(_db, "PRAGMA journal_mode=WAL");
        if (!wal || sqlite3_step(wal.s) != SQLITE_ROW) {
            error = sqlite3_errmsg(_db);
            return false;
        }
        const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(wal.s, 0));
        if (!mode || std::string_view(mode) != "wal") {
            error = std::string("journal mode is ") + (mode ? mode : "unknown");
            return false;
        }
    }
    if (!Exec(_db, "PRAGMA synchronous=FULL", error)) return false;
    if (!Exec(_db, kSchema, error)) return false;
    return LoadAll(error);
}

bool KeyValueStore::LoadAll(std::string& error) {
    _values.clear();
    Statement q(_db, "SELECT key, kind, value FROM prefs");
    if (!q) {
        error = sqlite3_errmsg(_db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
        const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 1));
        if (!key || !kind) continue;
        std::string_view k(kind);
        if (k == "int")
            _values[key] = static_cast<int32_t>(sqlite3_column_int64(q.s, 2));
        else if (k == "float")
            _values[key] = static_cast<float>(sqlite3_column_double(q.s, 2));
        else {
            const unsigned char* text = sqlite3_column_text(q.s, 2);
            _values[key] = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                       static_cast<size_t>(sqlite3_column_bytes(q.s, 2)));
        }
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(_db);
        return false;
    }
    return true;
}

bool KeyValueStore::Open(const std::string& path, std::string* note) {
    Close();
    _path = path;
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string error;
    if (OpenFile(path, error)) return true;
    sqlite3_close(_db);
    _db = nullptr;

    // Not a store we can read: set it aside (never delete a save) and start clean.
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string aside = path + ".damaged-" + stamp;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n)
        aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    std::filesystem::rename(path, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (std::filesystem::exists(path + suffix, ignored))
            std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
    std::string message = "save '" + path + "' could not be read (" + error + "); moved aside to '" + aside +
                          "', starting with a clean save";
    Log::Warning(message);
    if (note) *note = message;
    std::string error2;
    if (OpenFile(path, error2)) return true;
    sqlite3_close(_db);
    _db = nullptr;
    Log::Error("cannot create save '", path, "': ", error2, "; playing without saving");
    _values.clear();
    return false;
}

void KeyValueStore::OpenInMemory() {
    Close();
    _path.clear();
}

void KeyValueStore::Close() {
    if (_db) {
        if (dirty()) Flush();
        sqlite3_close(_db);
        _db = nullptr;
    }
    _values.clear();
    _changed.clear();
    _deleted.clear();
    _deleteAll = false;
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
    auto it = _values.find(key);
    if (it == _values.end()) return def;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
    auto it = _values.find(key);
    if (it == _values.end()) return def;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(def);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void KeyValueStore::Set(std::string_view key, Value v) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(v));
    else
        it->second = std::move(v);
    if (auto d = _deleted.find(key); d != _deleted.end()) _deleted.erase(d);
    if (_changed.find(key) == _changed.end()) _changed.emplace(key);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Set(key, static_cast<int32_t>(value));
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    if (auto c = _changed.find(key); c != _changed.end()) _changed.erase(c);
    if (!_deleteAll) _deleted.emplace(key);
}

void KeyValueStore::DeleteAll() {
    _values.clear();
    _changed.clear();
    _deleted.clear();
    _deleteAll = true;
}

bool KeyValueStore::Flush() {
    if (!_db) return !dirty() || _path.empty();
    if (!dirty()) return true;
    std::string error;
    bool ok = Exec(_db, "BEGIN IMMEDIATE", error);
    if (ok && _deleteAll) ok = Exec(_db, "DELETE FROM prefs", error);
    if (ok && !_deleted.empty()) {
        Statement del(_db, "DELETE FROM prefs WHERE key = ?1");
        ok = static_cast<bool>(del);
        for (auto it = _deleted.begin(); ok && it != _deleted.end(); ++it) {
            sqlite3_bind_text(del.s, 1, it->data(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(del.s) == SQLITE_DONE;
            sqlite3_reset(del.s);
        }
    }
    if (ok && !_changed.empty()) {
        Statement up(_db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        ok = static_cast<bool>(up);
        for (auto it = _changed.begin(); ok && it != _changed.end(); ++it) {
            auto v = _values.find(*it);
            if (v == _values.end()) continue;
            sqlite3_bind_text(up.s, 1, it->data(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
            if (const auto* i = std::get_if<int32_t>(&v->second)) {
                sqlite3_bind_text(up.s, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int64(up.s, 3, *i);
            } else if (const auto* f = std::get_if<float>(&v->second)) {
                sqlite3_bind_text(up.s, 2, "float", -1, SQLITE_STATIC);
                sqlite3_bind_double(up.s, 3, static_cast<double>(*f));
            } else {
                const auto& s = std::get<std::string>(v->second);
                sqlite3_bind_text(up.s, 2, "string", -1, SQLITE_STATIC);
                sqlite3_bind_text(up.s, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            ok = sqlite3_step(up.s) == SQLITE_DONE;
            sqlite3_reset(up.s);
        }
    }
    if (ok) ok = Exec(_db, "COMMIT", error);
    if (!ok) {
        if (error.empty()) error = sqlite3_errmsg(_db);
        std::string ignored;
        Exec(_db, "ROLLBACK", ignored);
        if (!_loggedFailure) Log::Error("saving failed: ", error, "; changes kept for the next try");
        _loggedFailure = true;
        return false;
    }
    _loggedFailure = false;
    _changed.clear();
    _deleted.clear();
    _deleteAll = false;
    return true;
}

}  // namespace mc
