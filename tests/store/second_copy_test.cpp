// Two copies of the game on one save would overwrite each other's progress: the second one says
// so and stops, and the first one's save is untouched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// Runs the real executable twice: a forked first copy that keeps the save open, then a second one
// through the shell, whose output and exit code are collected. The test itself opens the store
// only before the first copy starts and after it is gone.
TEST(SecondCopy, SecondGameOnTheSameSaveSaysSoAndExits) {
    char tmpl[] = "/tmp/mc-second-copy-XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    const std::string profile = (dir / "profile.db").string();
    {
        mc::KeyValueStore s;
        ASSERT_TRUE(s.Open(profile));
        s.SetInt("USER_DATA_DOLLAR", 1000);
        ASSERT_TRUE(s.Flush());
    }
    const std::string data = std::string(MC_TEST_DATA_DIR) + "/render";
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        // So many frames keep the first copy running until it is killed. execl returns only when
        // it fails, and _exit then leaves the child without running the test program's own exit
        // handlers.
        execl(MC_MARROWCREST_EXE, MC_MARROWCREST_EXE, "--headless", "--scene", "Tiny", "--frames",
              "100000000", "--data", data.c_str(), "--profile", profile.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The first copy holds the save's lock once it has opened the save.
    bool held = false;
    // Polls for at most 300 times 20 ms, about 6 seconds. A refused non-blocking flock means
    // someone holds the lock; one that succeeds is given back at once so the first copy can still
    // take it.
    for (int i = 0; i < 300 && !held; ++i) {
        int fd = open((profile + ".lock").c_str(), O_RDWR);
        if (fd >= 0) {
            held = flock(fd, LOCK_EX | LOCK_NB) != 0;
            if (!held) flock(fd, LOCK_UN);
            close(fd);
        }
        if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::string output;
    int code = -1;
    if (held) {
        std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + MC_MARROWCREST_EXE +
                          "\" --headless --scene Tiny --frames 5 --data \"" + data + "\" --profile \"" +
                          profile + "\" 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        char buf[512];
        while (p && fgets(buf, sizeof buf, p)) output += buf;
        int status = p ? pclose(p) : -1;
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The first copy is killed and reaped before the assertions below, so a failure leaves no
    // process behind and its lock is gone before the save is opened again.
    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(held) << "the first copy never opened its save";
    EXPECT_NE(code, 0);
    EXPECT_NE(output.find("another copy of the game is using the save"), std::string::npos) << output;
    {
        mc::KeyValueStore s;
        EXPECT_TRUE(s.Open(profile)) << s.problem();
        EXPECT_EQ(s.GetInt("USER_DATA_DOLLAR"), 1000);
    }
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        aside += e.path().filename().string().find("damaged") != std::string::npos;
    EXPECT_EQ(aside, 0);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
