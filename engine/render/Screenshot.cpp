/*
 * Rejects empty images, then has stb_image_write, compiled into this file as static functions,
 * encode and write the PNG.
 */
#include "engine/render/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace mc {

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = "empty image";
        return false;
    }
    // The last argument is the row stride in bytes; rows are tightly packed, so a width of 100
    // gives 400.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace mc
