#pragma once
// PNG writing for screenshots.
#include <cstdint>
#include <string>

namespace mc {

/// Writes `rgba` (4 bytes a pixel, rows top first) as a PNG; false with `error` set on failure.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error);

}  // namespace mc
