#pragma once
// Small platform facts and switches: version, frame rate, quitting, float text.
#include <string>
#include <string_view>

namespace mc {

class Application {
public:
    /// The build version, "major.minor.patch".
    static std::string_view version();
    /// The last "."-separated part of the version as a number (0 when it is not one).
    static int versionBuildNumber();
    /// Frames per second the windowed loop paces itself to (60 unless changed); 0 or less: unpaced.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// Ends the program at the end of the current frame.
    static void Quit();
    static std::string_view platform();
};

/// Shortest text that reads back as exactly the same float ("0.1", "120.5", "-10", "1e-05").
std::string FloatToText(float value);
/// Parses text written by FloatToText (or any plain decimal); false when it is not a number.
bool TextToFloat(std::string_view text, float& value);

}  // namespace mc
