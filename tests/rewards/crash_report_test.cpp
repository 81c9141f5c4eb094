// The crash report end to end: the game binary crashes on purpose (the developer switch) in a
// scratch save folder; its report must be there with the time, the version, the cause, a backtrace
// with names and the last log lines, and the next start must say so in the log.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "rewards/CrashReport.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    bool signalled = false;
    int code = -1;  // exit code, or the signal number when signalled
};

// Runs the game headless on the tiny fixture scene with its save in `folder`.
Outcome RunGame(const fs::path& folder, const std::string& crashKind) {
    std::vector<std::string> args = {MC_MARROWCREST_EXE, "--headless",
                                     "--data",           std::string(MC_TEST_DATA_DIR) + "/render",
                                     "--scene",          "Tiny",
                                     "--frames",         "2",
                                     "--profile",        (folder / "profile.db").string()};
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The child is a sanitizer build: let our handlers have the signals, and no leak check at a crash.
        setenv("ASAN_OPTIONS", "allow_user_segv_handler=1:handle_abort=0:detect_leaks=0", 1);
        if (crashKind.empty())
            unsetenv(game::CrashReport::kCrashEnv);
        else
            setenv(game::CrashReport::kCrashEnv, crashKind.c_str(), 1);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen((folder / "stderr.txt").c_str(), "a", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Outcome out;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return out;
    out.signalled = WIFSIGNALED(status);
    out.code = out.signalled ? WTERMSIG(status) : WEXITSTATUS(status);
    return out;
}

std::vector<fs::path> Reports(const fs::path& folder, bool seen) {
    std::vector<fs::path> found;
    for (auto& e : fs::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        if (name.starts_with("crash-") && name.ends_with(".txt") && name.ends_with("-seen.txt") == seen)
            found.push_back(e.path());
    }
    return found;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CrashReportRun : public ::testing::Test {
protected:
    CrashReportRun() {
        char name[] = "/tmp/mc-crash-XXXXXX";
        if (mkdtemp(name)) folder = name;
    }
    ~CrashReportRun() override {
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_F(CrashReportRun, EachKindOfCrashLeavesAReportTheNextStartMentions) {
    struct Case {
        const char* kind;
        int signal;
        const char* cause;
    };
    const Case cases[] = {
        {"signal", SIGSEGV, "signal: 11 SIGSEGV"},
        {"abort", SIGABRT, "signal: 6 SIGABRT"},
        {"exception", SIGABRT, "uncaught exception: a crash on purpose"},
    };
    ASSERT_FALSE(folder.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (auto& e : fs::directory_iterator(folder)) fs::remove(e.path());

        Outcome crashed = RunGame(folder, c.kind);
        EXPECT_TRUE(crashed.signalled);
        EXPECT_EQ(crashed.code, c.signal);
        std::vector<fs::path> reports = Reports(folder, false);
        ASSERT_EQ(reports.size(), 1u) << Read(folder / "stderr.txt");
        std::string report = Read(reports[0]);
        EXPECT_NE(report.find("time: 20"), std::string::npos) << report;
        EXPECT_NE(report.find(" UTC\n"), std::string::npos);
        EXPECT_NE(report.find(std::string("version: ") + MC_VERSION + "\n"), std::string::npos);
        EXPECT_NE(report.find(c.cause), std::string::npos) << report;
        size_t trace = report.find("backtrace:\n");
        size_t tail = report.find("last log lines:\n");
        ASSERT_NE(trace, std::string::npos);
        ASSERT_NE(tail, std::string::npos);
        // The frame that crashed is named (the executable exports its symbols).
        EXPECT_NE(report.substr(trace, tail - trace).find("CrashOnPurpose"), std::string::npos) << report;
        EXPECT_NE(report.find("crashing on purpose", tail), std::string::npos) << report;

        Outcome next = RunGame(folder, "");
        EXPECT_FALSE(next.signalled);
        EXPECT_EQ(next.code, 0);
        std::string log = Read(folder / "marrowcrest.log");
        EXPECT_NE(log.find("crashed in an earlier run; its crash report: " + reports[0].string()),
                  std::string::npos)
            << log;
        // Mentioned once: the report is kept, marked as seen, and a third start says nothing more.
        EXPECT_TRUE(Reports(folder, false).empty());
        EXPECT_EQ(Reports(folder, true).size(), 1u);
        RunGame(folder, "");
        std::string later = Read(folder / "marrowcrest.log");
        EXPECT_EQ(later.find("crashed in an earlier run", log.size()), std::string::npos);
    }
}

TEST(CrashReportLog, KeepsTheLastLinesInOrder) {
    for (int i = 0; i < mc::Log::kRecentLines + 5; ++i) mc::Log::Warning("line ", i);
    std::string longLine(mc::Log::kRecentLineLength * 2, 'x');
    mc::Log::Warning(longLine);
    const char* lines[mc::Log::kRecentLines];
    int n = mc::Log::RecentLines(lines, mc::Log::kRecentLines);
    ASSERT_EQ(n, mc::Log::kRecentLines);
    // The oldest kept line is the one written kRecentLines - 1 lines before the long one.
    EXPECT_EQ(std::string(lines[0]), "[warning] line " + std::to_string(6));
    EXPECT_EQ(std::string(lines[n - 2]), "[warning] line " + std::to_string(mc::Log::kRecentLines + 4));
    EXPECT_EQ(std::strlen(lines[n - 1]), static_cast<size_t>(mc::Log::kRecentLineLength - 1));
}

}  // namespace
