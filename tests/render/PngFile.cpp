/*
 * Decodes an image file through stb_image, compiled privately into this unit, and copies the
 * pixels into an Image; a failed load gives one whose ok() is false.
 */
#include "tests/render/PngFile.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace mctest {

Image LoadPng(const std::string& path) {
    Image img;
    int n = 0;
    // Asking for 4 channels gives RGBA whatever the file holds; n receives the file's own count.
    unsigned char* px = stbi_load(path.c_str(), &img.width, &img.height, &n, 4);
    if (!px) return Image{};
    img.rgba.assign(px, px + static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    stbi_image_free(px);
    return img;
}

}  // namespace mctest
