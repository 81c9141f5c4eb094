#pragma once
// Textures of rasterised sprites for one SDL renderer. A sprite is rasterised once per scale (and
// mirror) it is drawn at; later draws near that scale reuse the texture, so the steady frame makes none.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/data/DiskCache.h"
#include "engine/render/Raster.h"
#include "engine/render/SoftCanvas.h"

struct SDL_Renderer;
namespace mc {
struct Affine;
}
struct SDL_Texture;

namespace mc {

class Sprite;

class SpriteTextures {
public:
    /// Textures a sprite keeps at most; past that, draws reuse the nearest and are scaled.
    static constexpr size_t kMaxPerSprite = 8;
    /// Rotated rasters a sprite keeps at most (software drawing); past that, rotated draws map the
    /// upright image.
    static constexpr size_t kMaxRotatedPerSprite = 16;
    /// Largest texture side made, in pixels.
    static constexpr int kMaxSide = 4096;
    /// Rows painted at a time: the float image a sprite is painted in never holds more.
    static constexpr int kBandRows = 64;

    struct Entry {
        SDL_Texture* texture = nullptr;    // drawing through an SDL renderer
        std::unique_ptr<SoftImage> image;  // drawing with our software compositor
        int width = 0;                     // pixels
        int height = 0;
        bool flipX = false;
        bool flipY = false;
        uint64_t lastUse = 0;
        // Rotated rasters: the whole degree of the box's x axis on screen (y down), whether the box
        // is mirrored, its unrotated size and where its top-left corner lies in the image.
        int angle = -1;
        bool mirrored = false;
        int boxWidth = 0;
        int boxHeight = 0;
        int originX = 0;
        int originY = 0;
    };

    /// Makes SDL textures for `renderer`, or software images when it is null.
    explicit SpriteTextures(SDL_Renderer* renderer);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// A texture of `sprite` whose pixel size is close to (width, height); mirrored as asked. Null
    /// only when the renderer cannot make textures. Valid until the next Get.
    const Entry* Get(const Sprite& sprite, float width, float height, bool flipX = false, bool flipY = false);
    /// A software image of `sprite` drawn rotated: its box is width x height pixels and its x axis
    /// points `degrees` clockwise on screen (mirrored: the box's y axis is flipped). Null when the
    /// sprite has used up its rotated rasters.
    const Entry* GetRotated(const Sprite& sprite, float width, float height, float degrees, bool mirrored);
    /// Destroys every texture (the renderer is going away, or a test wants a clean cache).
    void Clear();

    /// Where upright rasters of data sprites are kept between runs (process-wide); a default-made
    /// cache switches that off. A raster read back is the one rasterising would make.
    static void SetCache(DiskCache cache) { s_cache = std::move(cache); }
    static const DiskCache& cache() { return s_cache; }

    int rasterisations() const { return _rasterisations; }
    /// Rasters read back from the disk cache instead of rasterised.
    int cacheLoads() const { return _cacheLoads; }
    size_t textureCount() const;

private:
    SDL_Renderer* _renderer;
    std::unordered_map<uint32_t, std::vector<Entry>> _bySprite;
    std::unordered_map<uint32_t, std::vector<Entry>> _rotated;
    /// Paints `sprite` through `m` into _pixels (w x h, packed), a band of rows at a time.
    void Paint(const Sprite& sprite, const Affine& m, int w, int h, bool flipX, bool flipY);
    /// Gives back scratch memory a large sprite needed.
    void TrimScratch();
    /// _pixels from the disk cache; false when it has no whole entry.
    bool ReadCached(uint64_t key, int w, int h);
    void WriteCached(uint64_t key, int w, int h) const;

    static inline DiskCache s_cache;

    raster::Canvas _canvas;  // one band
    std::vector<uint32_t> _pixels;
    uint64_t _useClock = 0;
    int _rasterisations = 0;
    int _cacheLoads = 0;
};

}  // namespace mc
