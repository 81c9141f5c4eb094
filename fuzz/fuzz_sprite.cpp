// Sprite files (data/sprites).
#include <string>

#include "engine/render/Sprite.h"
#include "fuzz/FuzzSupport.h"

// Tries each parsed input as a sprite; the sprite and any error text are dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto doc = mcfuzz::Parse(data, size);
    if (!doc) return 0;
    std::string error;
    auto sprite = mc::Sprite::Parse(*doc, "Fuzz", error);
    return 0;
}
