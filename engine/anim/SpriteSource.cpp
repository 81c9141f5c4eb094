/*
 * Holds one program-wide copy of the sprite functions, both null until a source is set.
 */
#include "engine/anim/SpriteSource.h"

namespace mc {
namespace {
SpriteSource g_spriteSource;
}  // namespace

void SetSpriteSource(const SpriteSource& source) {
    g_spriteSource = source;
}
const SpriteSource& GetSpriteSource() {
    return g_spriteSource;
}

}  // namespace mc
