#pragma once
// Test helper: reads a PNG back as RGBA bytes, rows top first.
#include <cstdint>
#include <string>
#include <vector>

namespace mctest {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool ok() const { return width > 0 && height > 0; }
    /// 0xRRGGBB of the pixel at column x, row `row` from the top.
    uint32_t Rgb(int x, int row) const {
        const uint8_t* p =
            &rgba[(static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
};

Image LoadPng(const std::string& path);

}  // namespace mctest
