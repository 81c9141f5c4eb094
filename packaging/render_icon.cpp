// Renders the application icon from its vector sprite to a PNG: the build makes the icon sizes a
// desktop needs from our own art, so no picture is kept in the tree.
//   marrowcrest_icon DATA_DIR SIZE OUT.png
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/data/DataFiles.h"
#include "engine/render/Raster.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: marrowcrest_icon DATA_DIR SIZE OUT.png\n");
        return 2;
    }
    mc::DataFiles::SetRoot(argv[1]);
    int size = std::atoi(argv[2]);
    if (size < 8 || size > 2048) {
        std::fprintf(stderr, "marrowcrest_icon: size %s is not 8..2048\n", argv[2]);
        return 2;
    }
    std::string error;
    const mc::Sprite* icon = mc::Sprite::LoadAsset("UI/AppIcon", error);
    if (!icon) {
        std::fprintf(stderr, "marrowcrest_icon: %s\n", error.c_str());
        return 1;
    }
    mc::raster::Canvas canvas;
    icon->Rasterise(size, size, canvas);
    std::vector<uint32_t> argb;
    canvas.ToARGB(argb);
    std::vector<uint8_t> rgba(argb.size() * 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        rgba[i * 4 + 0] = static_cast<uint8_t>(argb[i] >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(argb[i] >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(argb[i]);
        rgba[i * 4 + 3] = static_cast<uint8_t>(argb[i] >> 24);
    }
    if (!mc::WritePng(argv[3], size, size, rgba.data(), error)) {
        std::fprintf(stderr, "marrowcrest_icon: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
