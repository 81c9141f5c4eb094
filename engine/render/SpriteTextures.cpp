#include "engine/render/SpriteTextures.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace mc {

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : _renderer(renderer) {}

SpriteTextures::~SpriteTextures() { Clear(); }

void SpriteTextures::Clear() {
    for (auto& [id, list] : _bySprite)
        for (auto& e : list)
            if (e.texture) SDL_DestroyTexture(e.texture);
    _bySprite.clear();
}

size_t SpriteTextures::textureCount() const {
    size_t n = 0;
    for (auto& [id, list] : _bySprite) n += list.size();
    return n;
}

const SpriteTextures::Entry* SpriteTextures::Get(const Sprite& sprite, float width, float height, bool flipX,
                                                 bool flipY) {
    const int w = std::clamp(static_cast<int>(std::lround(width)), 1, kMaxSide);
    const int h = std::clamp(static_cast<int>(std::lround(height)), 1, kMaxSide);
    auto& list = _bySprite[sprite.id()];
    ++_useClock;
    // Close enough: within a pixel, or 2 % on large sprites.
    auto close = [](int have, int want) { return std::abs(have - want) <= std::max(1, want / 50); };
    Entry* best = nullptr;
    for (auto& e : list) {
        if (e.flipX != flipX || e.flipY != flipY) continue;
        if (close(e.width, w) && close(e.height, h)) {
            e.lastUse = _useClock;
            return &e;
        }
        // Otherwise remember the smallest larger one (sharper when scaled down), else the largest.
        if (!best) {
            best = &e;
        } else {
            bool eBig = e.width >= w, bestBig = best->width >= w;
            if ((eBig && (!bestBig || e.width < best->width)) || (!eBig && !bestBig && e.width > best->width)) best = &e;
        }
    }
    if (list.size() >= kMaxPerSprite && best) {
        best->lastUse = _useClock;
        return best;
    }
    if (!_renderer) return nullptr;
    sprite.Rasterise(w, h, _canvas);
    _canvas.ToARGB(_pixels, flipX, flipY);
    SDL_Texture* tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) {
        Log::Error("cannot make a texture for sprite '", sprite.name(), "': ", SDL_GetError());
        return best;
    }
    SDL_UpdateTexture(tex, nullptr, _pixels.data(), w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    ++_rasterisations;
    list.push_back(Entry{tex, w, h, flipX, flipY, _useClock});
    return &list.back();
}

}  // namespace mc
