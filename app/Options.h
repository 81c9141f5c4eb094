#pragma once
// The command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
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
    bool verbose = false;
};

enum class ParseResult { Ok, Help, Version, Error };

/// Parses argv; on Error `error` is the message to print (exit code 2).
ParseResult ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* Usage();

}  // namespace app
