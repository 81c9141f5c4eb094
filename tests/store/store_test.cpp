/*
 * Exercises the key-value store behind the save, from typed reads in memory to what survives on
 * disk. The durability tests write through one store, let it end by scope, Close() or a killed
 * process, and open the same path again, so what they compare was read back from the file. They
 * count a change as saved once Flush() has returned true. A file that is no database is moved
 * aside within Open, and the path then starts empty.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>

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
        // The error_code overload reports a failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string File(const char* name) const { return (path / name).string(); }
};

TEST(Store, TypedReadsDefaultsAndDeletes) {
    mc::KeyValueStore s;
    s.OpenInMemory();
    s.SetInt("coins", 120);
    s.SetFloat("volume", 0.5f);
    s.SetString("name", "Rook");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Each key only answers to the kind it was written with.
    const Case cases[] = {{"coins", 120, -1.0f, "def"},
                          {"volume", -1, 0.5f, "def"},
                          {"name", -1, -1.0f, "Rook"},
                          {"absent", -1, -1.0f, "def"}};
    for (const Case& k : cases) {
        EXPECT_EQ(s.GetInt(k.key, -1), k.asInt) << k.key;
        EXPECT_EQ(s.GetFloat(k.key, -1.0f), k.asFloat) << k.key;
        EXPECT_EQ(s.GetString(k.key, "def"), k.asString) << k.key;
    }
    EXPECT_TRUE(s.HasKey("volume"));
    s.SetString("coins", "many");  // replaces value and kind
    EXPECT_EQ(s.GetInt("coins", -1), -1);
    s.DeleteKey("name");
    EXPECT_FALSE(s.HasKey("name"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("volume"));
    EXPECT_EQ(s.GetInt("coins"), 0);
}

TEST(Store, FlushIsDurableAndUnflushedIsNot) {
    TempDir dir;
    std::string path = dir.File("profile.db");
    {
        mc::KeyValueStore s;
        ASSERT_TRUE(s.Open(path));
        s.SetInt("kept", 7);
        s.SetString("text", "o'hare; DROP TABLE prefs; --");
        s.SetFloat("f", 1.25f);
        s.SetInt("gone", 1);
        ASSERT_TRUE(s.Flush());
        // The row is already on disk, so the second flush has to remove it there, not just drop it
        // from memory.
        s.DeleteKey("gone");
        ASSERT_TRUE(s.Flush());
    }
    mc::KeyValueStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.GetInt("kept"), 7);
    EXPECT_EQ(s.GetString("text"), "o'hare; DROP TABLE prefs; --");
    EXPECT_EQ(s.GetFloat("f"), 1.25f);
    EXPECT_FALSE(s.HasKey("gone"));
    // DeleteAll and the new key go out in one flush: the old rows must vanish and the new one
    // stay.
    s.DeleteAll();
    s.SetInt("after", 1);
    ASSERT_TRUE(s.Flush());
    s.Close();
    ASSERT_TRUE(s.Open(path));
    EXPECT_FALSE(s.HasKey("kept"));
    EXPECT_EQ(s.GetInt("after"), 1);
}

// A child writes a=n and b=n, flushes, reports n, and is killed at a random moment.
// Whatever it reported flushed is there, and a and b never disagree.
TEST(Store, KilledWriterLosesNothingFlushedAndNeverTears) {
    TempDir dir;
    std::string path = dir.File("profile.db");
    // The rounds share one file, so each child counts on from what the killed one left.
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            mc::KeyValueStore s;
            if (!s.Open(path)) _exit(3);
            for (int n = s.GetInt("a") + 1;; ++n) {
                s.SetInt("a", n);
                s.SetInt("b", n);
                if (!s.Flush()) _exit(4);
                // The report goes out only after Flush succeeded, so each number the parent reads
                // was already saved.
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(5);
            }
        }
        // Unless the parent closes its own write end, the read loop after the kill would never see
        // end of file.
        close(fds[1]);
        // `last` ends as the newest report: up to 3 reads before the kill in round 0, up to 38 in
        // round 5, then whatever was still in the pipe.
        int last = -1, n = 0;
        // Read a few reports, then kill without warning.
        for (int i = 0; i < 3 + round * 7 && read(fds[0], &n, sizeof n) == sizeof n; ++i) last = n;
        kill(pid, SIGKILL);
        while (read(fds[0], &n, sizeof n) == sizeof n) last = n;
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        // An exit code of 3, 4 or 5 names the step the child failed at: open, flush or report.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own: " << WEXITSTATUS(status);

        mc::KeyValueStore s;
        ASSERT_TRUE(s.Open(path));
        EXPECT_EQ(s.GetInt("a"), s.GetInt("b")) << "round " << round;
        // Greater is allowed: the child can die after a flush and before reporting it.
        EXPECT_GE(s.GetInt("a"), last) << "a flushed write was lost";
    }
}

TEST(Store, GarbageFileIsSetAsideAndTheGameStartsClean) {
    TempDir dir;
    std::string path = dir.File("profile.db");
    {
        std::ofstream f(path, std::ios::binary);
        f << "this is not a database, just some bytes that used to be a save";
    }
    std::string note;
    mc::KeyValueStore s;
    ASSERT_TRUE(s.Open(path, &note));
    EXPECT_NE(note.find("moved aside"), std::string::npos) << note;
    EXPECT_FALSE(s.HasKey("anything"));
    s.SetInt("fresh", 1);
    ASSERT_TRUE(s.Flush());
    int asideCount = 0;
    for (auto& e : fs::directory_iterator(dir.path)) {
        std::string name = e.path().filename().string();
        if (name.rfind("profile.db.damaged-", 0) == 0) {
            ++asideCount;
            std::ifstream in(e.path());
            std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_NE(content.find("used to be a save"), std::string::npos) << "the old bytes are kept";
        }
    }
    EXPECT_EQ(asideCount, 1);
}

TEST(Store, DefaultPathHonoursTheEnvironment) {
    setenv("MARROWCREST_PROFILE", "/tmp/somewhere/p.db", 1);
    EXPECT_EQ(mc::KeyValueStore::DefaultPath(), "/tmp/somewhere/p.db");
    // Cleared first, so the next check depends on XDG_DATA_HOME alone.
    unsetenv("MARROWCREST_PROFILE");
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(mc::KeyValueStore::DefaultPath(), "/tmp/xdg/marrowcrest/profile.db");
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
