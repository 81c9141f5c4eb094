#pragma once
// The command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    /// A window even where no display is found (SDL_VIDEODRIVER=dummy): start-up measurements.
    bool window = false;
    /// Prints "start: first-frame" and "start: interactive" as they happen.
    bool reportStart = false;
    bool autoplay = false;
    bool help = false;
    std::string scene;
    std::optional<uint64_t> frames;
    std::optional<uint64_t> seed;
    /// Autoplay from a restart after this checkpoint (1 = the first).
    std::optional<uint64_t> checkpoint;
    std::string profile;
    std::string data;
    std::string record;
    std::string replay;
    std::string screenshot;
    std::optional<uint64_t> screenshotFrame;
    std::string renderSound;        // sound or music name
    std::string renderSoundFile;    // WAV to write
    std::optional<float> safeArea;  // inset in pixels, for trying notch layouts on desktop
    /// Headless frame size in pixels (other screen shapes than the start screen's).
    int width = 0;
    int height = 0;
    bool verbose = false;
};

/// The screen a run starts with (the window's first size, the headless frame).
inline constexpr int kStartScreenWidth = 1280;
inline constexpr int kStartScreenHeight = 720;
/// Bounds of --size, per side.
inline constexpr int kMinScreenSide = 160;
inline constexpr int kMaxScreenSide = 4096;

enum class ParseResult { Ok, Help, Version, Error };

/// Parses argv; on Error `error` is the message to print (exit code 2). What only the loaded scene
/// can tell (a checkpoint past the zone's last, an autoplay with nothing to play) Run refuses alike.
ParseResult ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* Usage();

}  // namespace app
