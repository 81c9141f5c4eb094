#pragma once
// Textures of rasterised sprites for one SDL renderer. A sprite is rasterised once per scale (and
// mirror) it is drawn at; later draws near that scale reuse the texture, so the steady frame makes none.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Raster.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace mc {

class Sprite;

class SpriteTextures {
public:
    /// Textures a sprite keeps at most; past that, draws reuse the nearest and are scaled.
    static constexpr size_t kMaxPerSprite = 8;
    /// Largest texture side made, in pixels.
    static constexpr int kMaxSide = 4096;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
        bool flipX = false;
        bool flipY = false;
        uint64_t lastUse = 0;
    };

    explicit SpriteTextures(SDL_Renderer* renderer);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// A texture of `sprite` whose pixel size is close to (width, height); mirrored as asked. Null
    /// only when the renderer cannot make textures.
    const Entry* Get(const Sprite& sprite, float width, float height, bool flipX = false, bool flipY = false);
    /// Destroys every texture (the renderer is going away, or a test wants a clean cache).
    void Clear();

    int rasterisations() const { return _rasterisations; }
    size_t textureCount() const;

private:
    SDL_Renderer* _renderer;
    std::unordered_map<uint32_t, std::vector<Entry>> _bySprite;
    raster::Canvas _canvas;
    std::vector<uint32_t> _pixels;
    uint64_t _useClock = 0;
    int _rasterisations = 0;
};

}  // namespace mc
