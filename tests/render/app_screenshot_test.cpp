#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/render/PngFile.h"

namespace {

// Runs the game binary headless on the fixture data folder; returns its exit code.
int RunGame(const std::string& args) {
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + MC_MARROWCREST_EXE +
                      "\" --headless --data \"" + MC_TEST_DATA_DIR + "/render\" " + args +
                      " > /dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppScreenshot, HeadlessRunWritesTheRequestedFrame) {
    auto dir = std::filesystem::temp_directory_path() / ("mc_app_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto png = dir / "frame.png";
    std::string common = "--scene Tiny --frames 4 --profile \"" + (dir / "p.db").string() + "\" ";
    ASSERT_EQ(RunGame(common + "--screenshot \"" + png.string() + "@2\""), 0);
    mctest::Image img = mctest::LoadPng(png.string());
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);
    auto rgb = [&](int x, int row) { return img.Rgb(x, row); };
    EXPECT_EQ(rgb(640, 360), 0xFF8000u);  // the 2 x 2 box in the middle: 72 pixels a unit
    EXPECT_EQ(rgb(640 + 70, 360 + 70), 0xFF8000u);
    EXPECT_EQ(rgb(640 + 75, 360), 0x203040u);
    EXPECT_EQ(rgb(10, 10), 0x203040u);
    // The world label above it is drawn (white glyph pixels somewhere around y = 3).
    int white = 0;
    for (int row = 360 - 3 * 72 - 36; row < 360 - 3 * 72 + 36; ++row)
        for (int x = 600; x < 680; ++x) white += rgb(x, row) == 0xFFFFFFu;
    EXPECT_GT(white, 20);

    // A path that cannot be written fails the run.
    EXPECT_EQ(RunGame(common + "--screenshot \"" + (dir / "no/such/dir/x.png").string() + "\""), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
