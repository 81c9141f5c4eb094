/*
 * Checks the command line parser from argument list to filled options: one test for values that
 * must arrive intact, one for input that must be refused with a useful message. The parser returns
 * Ok, Error or Help, and the error text is read only after a refusal.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(Options, ParsesTheDocumentedOptions) {
    app::Options o;
    std::string error;
    auto r =
        app::ParseOptions({"--headless", "--scene", "MainGame", "--frames", "120", "--seed", "7", "--profile",
                           "/tmp/p.db", "--screenshot", "shot.png@30", "--size", "1560x720"},
                          o, error);
    ASSERT_EQ(r, app::ParseResult::Ok) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "MainGame");
    EXPECT_EQ(o.frames.value(), 120u);
    EXPECT_EQ(o.seed.value(), 7u);
    EXPECT_EQ(o.profile, "/tmp/p.db");
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.screenshotFrame.value(), 30u);
    EXPECT_EQ(o.width, 1560);
    EXPECT_EQ(o.height, 720);
    app::Options a;
    ASSERT_EQ(app::ParseOptions({"--autoplay", "--checkpoint", "2"}, a, error), app::ParseResult::Ok)
        << error;
    EXPECT_TRUE(a.autoplay);
    EXPECT_EQ(a.checkpoint.value(), 2u);
}

TEST(Options, RefusesBadInputWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // A following option is not taken as a value, so "--seed --headless" lacks one, whereas "-3"
    // is taken and then fails as a number. Sizes are refused both for their form and for their
    // range, as with a width of 12 or a height of 99999.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "whole number"},
        {{"--frames", "12x"}, "whole number"},
        {{"--seed", "--headless"}, "--seed needs a value"},
        {{"--screenshot", "a.png@soon"}, "frame number"},
        {{"--render-sound", "coin"}, "sound name and a WAV file"},
        {{"--record", "a", "--replay", "b"}, "cannot be used together"},
        {{"--safe-area", "wide"}, "number of pixels"},
        {{"--checkpoint", "0"}, "checkpoint number from 1"},
        {{"--scene", ""}, "needs a scene name"},
        {{"--render-sound", "", "out.wav"}, "sound name and a WAV file"},
        {{"--render-sound", "coin", ""}, "sound name and a WAV file"},
        {{"--safe-area", "360"}, "leaves nothing"},
        {{"--safe-area", "5000"}, "leaves nothing"},
        {{"--size", "1280"}, "WIDTHxHEIGHT"},
        {{"--size", "x720"}, "WIDTHxHEIGHT"},
        {{"--size", "12x720"}, "WIDTHxHEIGHT"},
        {{"--size", "1280x99999"}, "WIDTHxHEIGHT"},
    };
    for (const Case& k : cases) {
        app::Options o;
        // Fresh for each case, so a message left by an earlier refusal cannot satisfy the check.
        std::string error;
        EXPECT_EQ(app::ParseOptions(k.args, o, error), app::ParseResult::Error) << k.args[0];
        EXPECT_NE(error.find(k.mentions), std::string::npos) << error;
    }
    app::Options o;
    std::string error;
    // Help is a result of its own, so a caller can tell it from both a normal start and a mistake.
    EXPECT_EQ(app::ParseOptions({"--help"}, o, error), app::ParseResult::Help);
}

}  // namespace
