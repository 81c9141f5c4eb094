// Options only the loaded scene can judge are refused with exit code 2 and a message, like the
// options the parser refuses; a screenshot of a frame that never came fails the run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct GameRun {
    int code = -1;
    std::string output;
};

// Runs the real program without a window or sound device and merges its error stream into the
// captured output, so refusals can be searched for.
GameRun RunGame(const std::string& args) {
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + MC_MARROWCREST_EXE +
                      "\" --headless " + args + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    int status = pclose(p);
    // A run killed by a signal has no exit code and keeps -1, as does one that could not be
    // started, so neither can pass for a refusal with code 2.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class AppRefusals : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp fills in the X's in place.
        char tmpl[] = "/tmp/mc-refusals-XXXXXX";
        dir = mkdtemp(tmpl);
        // The spaces at both ends let the tests join option strings directly.
        profile = " --profile \"" + (dir / "p.db").string() + "\" ";
    }
    void TearDown() override {
        // With an error code, a failed cleanup does not throw.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::string profile;
    const std::string tinyData = std::string(" --data \"") + MC_TEST_DATA_DIR + "/render\" ";
};

TEST_F(AppRefusals, AutoplayOfASceneWithNothingToPlay) {
    GameRun r = RunGame("--autoplay --scene Tiny --frames 30" + tinyData + profile);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("has nothing to play"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("result:"), std::string::npos) << "no run is played: " << r.output;
}

TEST_F(AppRefusals, CheckpointPastTheZonesLast) {
    GameRun r = RunGame("--autoplay --checkpoint 99 --frames 30" + profile);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("option --checkpoint 99"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("has 7 checkpoints"), std::string::npos) << r.output;
}

TEST_F(AppRefusals, ScreenshotOfAFrameThatNeverCame) {
    auto png = dir / "shot.png";
    GameRun r =
        RunGame("--scene Tiny --frames 4 --screenshot \"" + png.string() + "@50\"" + tinyData + profile);
    // Any failing code will do here, since the options were valid and the run itself started.
    EXPECT_NE(r.code, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(png)) << "no picture of another frame";
    EXPECT_NE(r.output.find("ended before frame 50"), std::string::npos) << r.output;
}

TEST_F(AppRefusals, EmptySoundNameIsRefusedBeforeAnythingPlays) {
    // The shell turns the quoted pair into a real empty argument, so the program sees a name that
    // is present but blank.
    GameRun r = RunGame("--render-sound \"\" \"" + (dir / "out.wav").string() + "\"" + profile);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_EQ(r.output.find("result:"), std::string::npos) << r.output;
}

}  // namespace
