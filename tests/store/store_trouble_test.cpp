// A healthy save that is busy, read-only or on a full disk is kept as it is; only a file proven not
// to be a store is set aside.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/mc-store-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string File(const char* name) const { return (path / name).string(); }
    // Counts the entries whose names start with `prefix`. The save itself matches "profile.db", so
    // callers looking for files set aside pass the longer "profile.db.damaged".
    int Count(const std::string& prefix) const {
        int n = 0;
        for (auto& e : fs::directory_iterator(path))
            if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

// Returns void because ASSERT_* can only be used in a function that does. The store closes on
// return, which leaves the save free for the test to open.
void WriteSave(const std::string& path, int coins) {
    mc::KeyValueStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("coins", coins);
    s.SetString("name", "Rook");
    ASSERT_TRUE(s.Flush());
}

// Opens a store of its own, so a store that has the save open must be closed first. The default of
// -1 tells a missing row from a stored 0.
int CoinsOnDisk(const std::string& path) {
    mc::KeyValueStore s;
    EXPECT_TRUE(s.Open(path)) << s.problem();
    return s.GetInt("coins", -1);
}

// Another program (the sqlite3 shell, a backup tool) holding the save's lock.
struct Holder {
    sqlite3* db = nullptr;
    // Whatever lock or open transaction the SQL leaves behind lasts as long as the connection, so
    // the scope of the Holder decides how long the save is busy.
    explicit Holder(const std::string& path, const char* sql) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* msg = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
        sqlite3_free(msg);
    }
    ~Holder() { sqlite3_close(db); }
};

TEST(StoreTrouble, SaveLockedAtStartIsKeptAndNeverWrittenOver) {
    TempDir dir;
    std::string path = dir.File("profile.db");
    WriteSave(path, 1000);
    {
        // In EXCLUSIVE locking mode the connection keeps its lock after the COMMIT, until it is
        // closed.
        Holder other(path,
                     "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs; COMMIT;");
        // Declared after `other` and so destroyed before it: the store also closes while the save
        // is still locked, and its 200 must not reach the file then either.
        mc::KeyValueStore s;
        std::string note;
        EXPECT_FALSE(s.Open(path, &note));
        EXPECT_NE(s.problem().find("in use by another program"), std::string::npos) << s.problem();
        EXPECT_EQ(note.find("moved aside"), std::string::npos) << note;
        EXPECT_EQ(s.TakeNewProblem(), s.problem());
        EXPECT_EQ(s.TakeNewProblem(), "") << "said once";
        // The game plays on in memory; nothing it does replaces the unread save.
        s.SetInt("coins", 200);
        EXPECT_FALSE(s.Flush());
        EXPECT_EQ(s.GetInt("coins"), 200);
    }
    EXPECT_EQ(dir.Count("profile.db.damaged"), 0);
    EXPECT_EQ(CoinsOnDisk(path), 1000);
}

TEST(StoreTrouble, BusyDuringPlayNeverWaitsAndSavesOnceFree) {
    TempDir dir;
    std::string path = dir.File("profile.db");
    WriteSave(path, 1000);
    mc::KeyValueStore s;
    ASSERT_TRUE(s.Open(path));
    {
        // The transaction is left open after the insert, so the write lock is held until the
        // COMMIT at the end of this block.
        Holder other(path, "BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('other','int',1);");
        s.SetInt("coins", 1200);
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(s.Flush());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100))
            << "a flush in a frame never waits for the lock";
        EXPECT_TRUE(s.dirty());
        EXPECT_NE(s.problem().find("in use by another program"), std::string::npos) << s.problem();
        // A second failed flush must not use up the problem text: it is still there to be taken
        // once.
        EXPECT_FALSE(s.Flush());
        EXPECT_NE(s.TakeNewProblem(), "");
        sqlite3_exec(other.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // No value is set again: the 1200 from the failed flushes is still pending and goes out now.
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(s.problem(), "");
    s.Close();
    EXPECT_EQ(CoinsOnDisk(path), 1200);
}

// The unix VFS with a write that fails as on a full disk while `g_full` is set.
std::atomic<bool> g_full{false};
// SQLite keeps a pointer to a registered VFS and does not copy it, so this has to outlive the
// registration; hence a global.
sqlite3_vfs g_fullVfs;
sqlite3_vfs* g_unix = nullptr;
// The method table that each shim file points to; SetUp fills it before the VFS is registered.
sqlite3_io_methods g_fullIo;
const sqlite3_io_methods* g_unixIo = nullptr;

// SQLite allocates this struct and knows it only as a sqlite3_file, so `base` must stay the first
// member for the casts to hold. The real file lives in a separate allocation that ShimOpen makes
// and ShimClose frees.
struct ShimFile {
    sqlite3_file base;  // its methods are ours
    sqlite3_file* real;
};

// The flag is read at each write, so a test can fill and empty the disk while files are open. A
// refused write never reaches the real file.
int ShimWrite(sqlite3_file* f, const void* data, int n, sqlite3_int64 off) {
    if (g_full) return SQLITE_FULL;
    auto* shim = reinterpret_cast<ShimFile*>(f);
    return shim->real->pMethods->xWrite(shim->real, data, n, off);
}

// Every other method passes through to the real file.
template <auto Member, class... A>
int Pass(sqlite3_file* f, A... a) {
    // `Member` points to a slot of the method table. Pass<&sqlite3_io_methods::xSync, int> becomes
    // int(sqlite3_file*, int), which is the type of that slot, so the argument types listed in
    // SetUp must match SQLite's declarations.
    auto* shim = reinterpret_cast<ShimFile*>(f);
    return (shim->real->pMethods->*Member)(shim->real, a...);
}

int ShimClose(sqlite3_file* f) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    int rc = shim->real->pMethods ? shim->real->pMethods->xClose(shim->real) : SQLITE_OK;
    // SQLite frees only the shim's own bytes; the real file's buffer is ours to free, whatever the
    // close returned.
    sqlite3_free(shim->real);
    return rc;
}

// Written out by hand because this slot returns void, while Pass returns int.
void ShimShmBarrier(sqlite3_file* f) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    shim->real->pMethods->xShmBarrier(shim->real);
}

int ShimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    shim->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_unix->szOsFile));
    // Zeroed so that pMethods stays null unless the real open sets it; the check below relies on
    // that.
    std::memset(shim->real, 0, static_cast<size_t>(g_unix->szOsFile));
    // The real open is given g_unix and not the VFS it was called through, so it works with its
    // own, unchanged data.
    int rc = g_unix->xOpen(g_unix, name, shim->real, flags, out);
    if (rc != SQLITE_OK || !shim->real->pMethods) {
        // By SQLite's rule a file whose pMethods is set needs its xClose even when the open
        // failed.
        if (shim->real->pMethods) shim->real->pMethods->xClose(shim->real);
        sqlite3_free(shim->real);
        // A null table tells SQLite that there is nothing to close, so ShimClose does not run on
        // the buffer just freed.
        shim->base.pMethods = nullptr;
        return rc;
    }
    shim->base.pMethods = &g_fullIo;
    return SQLITE_OK;
}

// Puts a shim between SQLite and the unix VFS for the length of one test. SetUp makes it the
// default VFS, so stores opened afterwards write through ShimWrite, and `g_full` then decides
// whether those writes succeed.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        g_unix = sqlite3_vfs_find(nullptr);
        ASSERT_NE(g_unix, nullptr);
        // Starting from a copy keeps the entries that are not about open files, such as deleting
        // or checking a path, as they are in the real VFS.
        g_fullVfs = *g_unix;
        g_fullVfs.zName = "mc-full-disk";
        // SQLite allocates this many bytes for each file it opens; with the real size ShimFile
        // would not be what it makes room for.
        g_fullVfs.szOsFile = static_cast<int>(sizeof(ShimFile));
        g_fullVfs.xOpen = ShimOpen;
        g_fullVfs.pNext = nullptr;
        g_fullVfs.pAppData = nullptr;
        // The io methods come from the real file kind; version 3 covers WAL's shared memory.
        sqlite3_file* probe = static_cast<sqlite3_file*>(sqlite3_malloc(g_unix->szOsFile));
        std::memset(probe, 0, static_cast<size_t>(g_unix->szOsFile));
        std::string probePath = dir.File("probe");
        int flags = 0;
        ASSERT_EQ(g_unix->xOpen(g_unix, probePath.c_str(), probe,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MAIN_DB, &flags),
                  SQLITE_OK);
        // Only the pointer to the table is kept. The table is not part of the probe's buffer, so
        // it can still be read after the free.
        g_unixIo = probe->pMethods;
        probe->pMethods->xClose(probe);
        sqlite3_free(probe);
        // The copy carries over the version number. Each method is then replaced, because one left
        // as it was would take a ShimFile for a real unix file.
        g_fullIo = *g_unixIo;
        g_fullIo.xClose = ShimClose;
        g_fullIo.xRead = Pass<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>;
        g_fullIo.xWrite = ShimWrite;
        g_fullIo.xTruncate = Pass<&sqlite3_io_methods::xTruncate, sqlite3_int64>;
        g_fullIo.xSync = Pass<&sqlite3_io_methods::xSync, int>;
        g_fullIo.xFileSize = Pass<&sqlite3_io_methods::xFileSize, sqlite3_int64*>;
        g_fullIo.xLock = Pass<&sqlite3_io_methods::xLock, int>;
        g_fullIo.xUnlock = Pass<&sqlite3_io_methods::xUnlock, int>;
        g_fullIo.xCheckReservedLock = Pass<&sqlite3_io_methods::xCheckReservedLock, int*>;
        g_fullIo.xFileControl = Pass<&sqlite3_io_methods::xFileControl, int, void*>;
        g_fullIo.xSectorSize = Pass<&sqlite3_io_methods::xSectorSize>;
        g_fullIo.xDeviceCharacteristics = Pass<&sqlite3_io_methods::xDeviceCharacteristics>;
        g_fullIo.xShmMap = Pass<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>;
        g_fullIo.xShmLock = Pass<&sqlite3_io_methods::xShmLock, int, int, int>;
        g_fullIo.xShmBarrier = ShimShmBarrier;
        g_fullIo.xShmUnmap = Pass<&sqlite3_io_methods::xShmUnmap, int>;
        g_fullIo.xFetch = Pass<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>;
        g_fullIo.xUnfetch = Pass<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>;
        // The 1 makes it the default, which catches opens that name no VFS.
        ASSERT_EQ(sqlite3_vfs_register(&g_fullVfs, 1), SQLITE_OK);
    }
    void TearDown() override {
        // The flag is global, so it is cleared here even when a failed assertion left a test
        // early.
        g_full = false;
        if (g_unix) sqlite3_vfs_register(g_unix, 1);  // the real one is the default again
        sqlite3_vfs_unregister(&g_fullVfs);
    }
    TempDir dir;
};

TEST_F(FullDisk, FailedWriteKeepsChangesAndSavesThemWhenThereIsRoom) {
    std::string path = dir.File("profile.db");
    WriteSave(path, 1000);
    mc::KeyValueStore s;
    ASSERT_TRUE(s.Open(path));
    g_full = true;
    s.SetInt("coins", 1100);
    s.SetString("name", "Wren");
    EXPECT_FALSE(s.Flush());
    EXPECT_TRUE(s.dirty());
    EXPECT_NE(s.problem().find("disk is full"), std::string::npos) << s.problem();
    EXPECT_EQ(s.GetInt("coins"), 1100) << "the game keeps what it has";
    g_full = false;
    // Both changes from the failed flush must go out, without being set again.
    EXPECT_TRUE(s.Flush());
    EXPECT_FALSE(s.dirty());
    s.Close();
    mc::KeyValueStore again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.GetInt("coins"), 1100);
    EXPECT_EQ(again.GetString("name"), "Wren");
    EXPECT_EQ(dir.Count("profile.db.damaged"), 0);
}

// The save is read while each write fails. Open's result is left unchecked; what counts is that
// 1000 can be read and that the file is not set aside.
TEST_F(FullDisk, FullAtStartIsNotDamage) {
    std::string path = dir.File("profile.db");
    WriteSave(path, 1000);
    g_full = true;  // even the open's own writes fail
    {
        mc::KeyValueStore s;
        s.Open(path);
        EXPECT_EQ(s.GetInt("coins", -1), 1000) << s.problem();
        s.SetInt("coins", 1001);
        EXPECT_FALSE(s.Flush());
        EXPECT_NE(s.problem(), "");
        // Cleared inside the block, before `s` is destroyed, because the pending 1001 is written
        // when the store closes.
        g_full = false;
    }
    EXPECT_EQ(dir.Count("profile.db.damaged"), 0);
    EXPECT_EQ(CoinsOnDisk(path), 1001) << "saved at the close, once there was room";
}

// A file the player may not write: as root every file is writable, so the check runs as nobody.
TEST(StoreTrouble, ReadOnlySaveIsReadAndKept) {
    TempDir dir;
    std::string path = dir.File("profile.db");
    WriteSave(path, 1000);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // mkdtemp makes the directory for its owner only; opened up, the unprivileged child can reach
    // the save, and only the file's own mode stops it from writing.
    ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
    // Dropping root cannot be undone, so it happens in a child. Its failed checks would not reach
    // the parent's test result, so each one has its own exit code, 10 to 15.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group goes first: once the user is no longer root, the process may not change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        mc::KeyValueStore s;
        if (s.Open(path)) _exit(11);  // open for saving: the file is not writable
        if (s.problem().find("read-only") == std::string::npos) _exit(12);
        if (s.GetInt("coins") != 1000 || s.GetString("name") != "Rook") _exit(13);
        s.SetInt("coins", 1500);
        if (s.Flush()) _exit(14);
        if (s.GetInt("coins") != 1500) _exit(15);
        s.Close();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "check that failed in the read-only run: " << WEXITSTATUS(status);
    EXPECT_EQ(dir.Count("profile.db.damaged"), 0);
    // Writable again, since CoinsOnDisk expects Open to succeed.
    chmod(path.c_str(), 0644);
    EXPECT_EQ(CoinsOnDisk(path), 1000);
}

TEST(StoreTrouble, DirectoryAtTheSavePathIsRefusedNotRenamed) {
    TempDir dir;
    std::string path = dir.File("profile.db");
    fs::create_directory(path);
    mc::KeyValueStore s;
    std::string note;
    EXPECT_FALSE(s.Open(path, &note));
    EXPECT_NE(s.problem().find("directory"), std::string::npos) << s.problem();
    EXPECT_EQ(note.find("moved aside"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(dir.Count("profile.db.damaged"), 0);
    s.SetInt("coins", 5);
    EXPECT_FALSE(s.Flush());
    EXPECT_EQ(s.GetInt("coins"), 5);
}

TEST(StoreTrouble, SecondOpenOfTheSameSaveFindsItInUse) {
    TempDir dir;
    std::string path = dir.File("profile.db");
    WriteSave(path, 1000);
    mc::KeyValueStore first;
    ASSERT_TRUE(first.Open(path));
    {
        // Both stores live in this one process, so the save has to count as taken per store and
        // not per process. The block ends before `first` writes, so the closing of `second` must
        // not save its 1 either.
        mc::KeyValueStore second;
        EXPECT_FALSE(second.Open(path));
        EXPECT_TRUE(second.inUseElsewhere());
        second.SetInt("coins", 1);
        EXPECT_FALSE(second.Flush());
    }
    first.SetInt("coins", 1780);
    EXPECT_TRUE(first.Flush());
    first.Close();
    EXPECT_EQ(CoinsOnDisk(path), 1780);
}

// Only what proves the file is no store is set aside, and then the old bytes are kept.
TEST(StoreTrouble, FilesThatAreNoStoreAreSetAside) {
    struct Case {
        const char* what;
        const char* sql;  // made with the sqlite3 library; null: the bytes below
        const char* bytes;
    };
    const Case cases[] = {
        {"not a database", nullptr, "these bytes used to be a save and are no database at all, not one bit"},
        {"prefs without its primary key",
         "CREATE TABLE prefs(key TEXT, kind TEXT, value);"
         "INSERT INTO prefs VALUES('coins','int',5);",
         nullptr},
        {"prefs with other columns", "CREATE TABLE prefs(name TEXT PRIMARY KEY, amount);", nullptr},
    };
    for (const Case& c : cases) {
        // A new directory for each case, so the count of 1 below belongs to this case alone.
        TempDir dir;
        std::string path = dir.File("profile.db");
        if (c.sql) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.what;
            // Closed before the store opens the file, so that it finds a wrong layout and not a
            // busy database.
            sqlite3_close(db);
        } else {
            std::ofstream(path, std::ios::binary) << c.bytes;
        }
        std::string note;
        mc::KeyValueStore s;
        EXPECT_TRUE(s.Open(path, &note)) << c.what;
        EXPECT_NE(note.find("moved aside"), std::string::npos) << c.what << ": " << note;
        // In the second case the old table does hold a "coins" row; it must not be carried over
        // into the new save.
        EXPECT_FALSE(s.HasKey("coins")) << c.what;
        s.SetInt("fresh", 1);
        EXPECT_TRUE(s.Flush()) << c.what;
        EXPECT_EQ(dir.Count("profile.db.damaged"), 1) << c.what;
    }
}

// Rows the game cannot hold read as the key's default (the wrong-kind rule), with a log line.
TEST(StoreTrouble, RowsTooWideOrOutOfRangeReadAsTheDefault) {
    struct Case {
        const char* key;
        const char* row;  // kind, value
        bool readable;
        // A double holds each 32-bit int exactly, so one field serves both kinds.
        double expected;
    };
    // The limits are tested from both sides: 2147483647 is the largest int and is read, while
    // 1099511627776 is 2 to the 40th and is not. A float ends near 3.4e38, so 1e39 is too large,
    // and 9e999 is already infinite as a double.
    const Case cases[] = {
        {"wide", "'int', 1099511627776", false, 0},
        {"wideNegative", "'int', -1099511627776", false, 0},
        {"intAsText", "'int', 'seven'", false, 0},
        {"intAsReal", "'int', 2.5", false, 0},
        {"intTop", "'int', 2147483647", true, 2147483647.0},
        {"intBottom", "'int', -2147483648", true, -2147483648.0},
        {"huge", "'float', 1e39", false, 0},
        {"hugeNegative", "'float', -1e308", false, 0},
        {"infinite", "'float', 9e999", false, 0},
        {"floatAsText", "'float', 'x'", false, 0},
        {"floatTop", "'float', 3.4e38", true, 3.4e38},
        {"floatFromInt", "'float', 3", true, 3.0},
    };
    TempDir dir;
    std::string path = dir.File("profile.db");
    WriteSave(path, 1);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        for (const Case& c : cases) {
            // For the first case this gives INSERT INTO prefs VALUES('wide', 'int',
            // 1099511627776).
            std::string sql = std::string("INSERT INTO prefs VALUES('") + c.key + "', " + c.row + ")";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        }
        sqlite3_close(db);
    }
    // Static because the hook is a plain function pointer: its lambda cannot capture, but it can
    // use a static local. The clear matters when the test is repeated in one process.
    static std::vector<std::string> lines;
    lines.clear();
    mc::Log::SetHook([](mc::LogLevel, std::string_view line, void*) { lines.emplace_back(line); }, nullptr);
    mc::KeyValueStore s;
    bool opened = s.Open(path);
    // Removed before the assertion, so a failed open does not leave the hook installed for later
    // tests. Only lines logged during Open are collected.
    mc::Log::SetHook(nullptr, nullptr);
    ASSERT_TRUE(opened);
    for (const Case& c : cases) {
        const bool isInt = std::string_view(c.row).rfind("'int'", 0) == 0;
        const double got = isInt ? s.GetInt(c.key, -7) : static_cast<double>(s.GetFloat(c.key, -7.0f));
        // The expected float takes the same rounding as the stored one: 3.4e38 as a double differs
        // slightly from its nearest float. Unreadable rows must give the default of -7 passed
        // above.
        const double want =
            c.readable ? (isInt ? c.expected : static_cast<double>(static_cast<float>(c.expected))) : -7.0;
        EXPECT_EQ(got, want) << c.key;
        // An unreadable row still counts as present; only its value falls back to the default.
        EXPECT_TRUE(s.HasKey(c.key)) << c.key;
        // The key is searched with its quotes, so a line about 'wideNegative' is not counted for
        // 'wide'.
        int mentions = 0;
        for (const std::string& l : lines)
            if (l.find(std::string("'") + c.key + "'") != std::string::npos) ++mentions;
        EXPECT_EQ(mentions, c.readable ? 0 : 1) << c.key;
    }
    // Writing the key replaces the unusable row.
    s.SetInt("wide", 3);
    ASSERT_TRUE(s.Flush());
    s.Close();
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.GetInt("wide"), 3);
    EXPECT_EQ(s.GetFloat("huge", -7.0f), -7.0f) << "an unread row is left as it was";
}

}  // namespace
