/*
 * Rasterises vector sprites into pixel images and keeps them for reuse, as SDL textures when there
 * is a renderer and as software images otherwise. Get serves upright sprites and may take the
 * pixels from the disk cache; GetRotated serves turned ones, for software drawing only. Both
 * search the sprite's kept entries first, then fill the shared _pixels, hand them to a new Entry
 * and trim the scratch memory. Because that scratch is shared, one raster must be finished before
 * the next begins.
 */
#include "engine/render/SpriteTextures.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace mc {

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : _renderer(renderer) {}

SpriteTextures::~SpriteTextures() {
    Clear();
}

// Needs the renderer still alive, since SDL frees a renderer's textures along with it. Rotated
// entries hold only software images, which their unique_ptr releases.
void SpriteTextures::Clear() {
    for (auto& [id, list] : _bySprite)
        for (auto& e : list)
            if (e.texture) SDL_DestroyTexture(e.texture);
    _bySprite.clear();
    _rotated.clear();
}

void SpriteTextures::Paint(const Sprite& sprite, const Affine& m, int w, int h, bool flipX, bool flipY) {
    _pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // With h = 150 the bands start at rows 0, 64 and 128, and the last has 22 rows.
    for (int top = 0; top < h; top += kBandRows) {
        sprite.Rasterise(m, w, h, top, std::min(kBandRows, h - top), _canvas);
        _canvas.ToARGB(_pixels.data(), flipX, flipY);
    }
}

namespace {
struct RasterHeader {
    uint32_t width;
    uint32_t height;
};
}  // namespace

bool SpriteTextures::ReadCached(uint64_t key, int w, int h) {
    auto bytes = s_cache.Read(key);
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    // An entry for 10 x 20 must have 8 + 200 * 4 = 808 bytes; any other length is a miss and
    // leaves _pixels alone. The header check below tells it from 20 x 10, which is just as long.
    if (!bytes || bytes->size() != sizeof(RasterHeader) + count * sizeof(uint32_t)) return false;
    RasterHeader head{};
    std::memcpy(&head, bytes->data(), sizeof head);
    if (head.width != static_cast<uint32_t>(w) || head.height != static_cast<uint32_t>(h)) return false;
    _pixels.resize(count);
    std::memcpy(_pixels.data(), bytes->data() + sizeof head, count * sizeof(uint32_t));
    return true;
}

void SpriteTextures::WriteCached(uint64_t key, int w, int h) const {
    const RasterHeader head{static_cast<uint32_t>(w), static_cast<uint32_t>(h)};
    std::vector<char> bytes(sizeof head + _pixels.size() * sizeof(uint32_t));
    std::memcpy(bytes.data(), &head, sizeof head);
    std::memcpy(bytes.data() + sizeof head, _pixels.data(), _pixels.size() * sizeof(uint32_t));
    s_cache.Write(key, bytes);
}

void SpriteTextures::TrimScratch() {
    // Screen-sized backdrops are rare: keep what a typical sprite needs, give back the rest.
    constexpr size_t kKeepPixels = 256 * 256;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    if (_pixels.capacity() > kKeepPixels) std::vector<uint32_t>().swap(_pixels);
    if (_canvas.px.capacity() > kKeepPixels * 4) std::vector<float>().swap(_canvas.px);
}

size_t SpriteTextures::textureCount() const {
    size_t n = 0;
    for (auto& [id, list] : _bySprite) n += list.size();
    for (auto& [id, list] : _rotated) n += list.size();
    return n;
}

const SpriteTextures::Entry* SpriteTextures::GetRotated(const Sprite& sprite, float width, float height,
                                                        float degrees, bool mirrored) {
    const int w = std::clamp(static_cast<int>(std::lround(width)), 1, kMaxSide);
    const int h = std::clamp(static_cast<int>(std::lround(height)), 1, kMaxSide);
    // Brings the angle into 0 to 359: -90 becomes 270, and 359.6 rounds to 360 and so becomes 0.
    int angle = static_cast<int>(std::lround(degrees)) % 360;
    if (angle < 0) angle += 360;
    auto& list = _rotated[sprite.id()];
    auto close = [](int have, int want) { return std::abs(have - want) <= std::max(1, want / 50); };
    for (auto& e : list)
        if (e.angle == angle && e.mirrored == mirrored && close(e.boxWidth, w) && close(e.boxHeight, h))
            return &e;
    if (list.size() >= kMaxRotatedPerSprite || _renderer) return nullptr;
    // Where the box's axes point on screen, per pixel of box.
    const float rad = static_cast<float>(angle) * kDeg2Rad;
    const Vec2 ex{std::cos(rad), std::sin(rad)};
    // ey is ex turned a quarter clockwise on screen, or the opposite way when mirrored. That puts
    // the mirroring into the matrix, so Paint is given no flips.
    const Vec2 ey = mirrored ? Vec2{std::sin(rad), -std::cos(rad)} : Vec2{-std::sin(rad), std::cos(rad)};
    const Vec2 corners[4] = {{0, 0},
                             ex * static_cast<float>(w),
                             ey * static_cast<float>(h),
                             ex * static_cast<float>(w) + ey * static_cast<float>(h)};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    // Two spare pixels leave a margin around the box. A mirrored 40 x 20 box at angle 0 spans y
    // from -20 to 0, so the image is 42 x 22 and the origin (1, 21). The origin is floored to a
    // whole pixel, so the casts further down lose nothing.
    const int iw = static_cast<int>(std::ceil(hi.x - lo.x)) + 2,
              ih = static_cast<int>(std::ceil(hi.y - lo.y)) + 2;
    // Turning enlarges the image: 4000 x 4000 at 45 degrees would need about 5659 pixels a side.
    if (iw > kMaxSide || ih > kMaxSide) return nullptr;
    const Vec2 origin{std::floor(1 - lo.x), std::floor(1 - lo.y)};
    // Design units (y up) to box pixels (y down), then onto the rotated image.
    const Vec2 canvas = sprite.canvas();
    const float sx = static_cast<float>(w) / canvas.x, sy = static_cast<float>(h) / canvas.y;
    // Puts design y = 0 on the bottom edge: with a canvas 100 high and h = 50, sy is 0.5, so y = 0
    // lands at 50 and y = 100 at 0.
    const Affine box{sx, 0, 0, -sy, 0, canvas.y * sy, 0};
    const Affine turn{ex.x, ex.y, ey.x, ey.y, origin.x, origin.y, 0};
    Paint(sprite, turn * box, iw, ih, false, false);
    Entry e;
    e.width = iw;
    e.height = ih;
    e.angle = angle;
    e.mirrored = mirrored;
    e.boxWidth = w;
    e.boxHeight = h;
    e.originX = static_cast<int>(origin.x);
    e.originY = static_cast<int>(origin.y);
    e.lastUse = ++_useClock;
    e.image = std::make_unique<SoftImage>();
    e.image->Set(iw, ih, _pixels.data());
    TrimScratch();
    ++_rasterisations;
    // Reserved up to the cap, so push_back does not move entries that earlier calls returned.
    if (list.capacity() < kMaxRotatedPerSprite) list.reserve(kMaxRotatedPerSprite);
    list.push_back(std::move(e));
    return &list.back();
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
            // With widths 32, 64 and 256 kept, a request for 40 picks 64 and one for 300 picks
            // 256. Only widths are compared.
            bool eBig = e.width >= w, bestBig = best->width >= w;
            if ((eBig && (!bestBig || e.width < best->width)) || (!eBig && !bestBig && e.width > best->width))
                best = &e;
        }
    }
    // At the cap the nearest entry stands in. If none has the wanted mirroring, best is null and a
    // further entry is made.
    if (list.size() >= kMaxPerSprite && best) {
        best->lastUse = _useClock;
        return best;
    }
    // A source hash of 0 keeps a sprite out of the disk cache. Size and flips belong to the key
    // because they are baked into the pixels.
    const bool cacheable = s_cache.enabled() && sprite.sourceHash() != 0;
    const uint32_t flips = (flipX ? 1u : 0u) | (flipY ? 2u : 0u);
    const uint64_t key =
        cacheable ? s_cache.KeyOf({"sprite", DiskCache::BytesOf(sprite.sourceHash()), DiskCache::BytesOf(w),
                                   DiskCache::BytesOf(h), DiskCache::BytesOf(flips)})
                  : 0;
    if (cacheable && ReadCached(key, w, h)) {
        ++_cacheLoads;
    } else {
        const Vec2 canvas = sprite.canvas();
        const float sx = static_cast<float>(w) / canvas.x, sy = static_cast<float>(h) / canvas.y;
        Paint(sprite, Affine{sx, 0, 0, -sy, 0, canvas.y * sy, 0}, w, h, flipX, flipY);
        if (cacheable) WriteCached(key, w, h);
    }
    Entry e;
    e.width = w;
    e.height = h;
    e.flipX = flipX;
    e.flipY = flipY;
    e.lastUse = _useClock;
    if (_renderer) {
        e.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!e.texture) {
            Log::Error("cannot make a texture for sprite '", sprite.name(), "': ", SDL_GetError());
            // Falls back to the nearest size with the same mirroring, or to null if there is none.
            return best;
        }
        SDL_UpdateTexture(e.texture, nullptr, _pixels.data(), w * 4);
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    } else {
        e.image = std::make_unique<SoftImage>();
        e.image->Set(w, h, _pixels.data());
    }
    TrimScratch();
    ++_rasterisations;
    if (list.capacity() < kMaxPerSprite) list.reserve(kMaxPerSprite);
    list.push_back(std::move(e));
    return &list.back();
}

}  // namespace mc
