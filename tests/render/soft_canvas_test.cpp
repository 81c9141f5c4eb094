#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftCanvas.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using mc::Color;

class SoftCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        canvas = std::make_unique<mc::SoftCanvas>(surface);
        canvas->Clear(Color::Black());
    }
    void TearDown() override {
        canvas.reset();
        SDL_FreeSurface(surface);
    }
    uint32_t Rgb(int x, int y) const { return canvas->pixels()[y * canvas->pitchWords() + x] & 0xFFFFFF; }
    SDL_Surface* surface = nullptr;
    std::unique_ptr<mc::SoftCanvas> canvas;
};

TEST_F(SoftCanvasTest, TrianglesSharingAnEdgeBlendItOnce) {
    // A half-transparent white quad in two triangles: the diagonal must not be blended twice.
    SDL_Color half{255, 255, 255, 128};
    std::vector<SDL_Vertex> v{
        {{2, 2}, half, {0, 0}}, {{18, 2}, half, {0, 0}}, {{18, 18}, half, {0, 0}}, {{2, 18}, half, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    canvas->Triangles(nullptr, v.data(), 4, idx, 6);
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x) ASSERT_EQ(Rgb(x, y), 0x808080u) << x << "," << y;
    EXPECT_EQ(Rgb(1, 10), 0u);
    EXPECT_EQ(Rgb(18, 10), 0u);
}

TEST_F(SoftCanvasTest, BlitsCopyOpaqueRunsBlendTranslucentOnesAndClip) {
    // A 4 x 1 image: clear, opaque red, half green, opaque blue (straight alpha).
    const uint32_t px[4] = {0x00000000u, 0xFFFF0000u, 0x8000FF00u, 0xFF0000FFu};
    mc::SoftImage img;
    img.Set(4, 1, px);
    ASSERT_EQ(img.runs.size(), 3u);  // opaque, translucent, opaque; the clear pixel is skipped
    canvas->Clear(Color::White());
    canvas->Blit(img, 5, 5, Color::White());
    EXPECT_EQ(Rgb(5, 5), 0xFFFFFFu);
    EXPECT_EQ(Rgb(6, 5), 0xFF0000u);
    EXPECT_EQ(Rgb(7, 5), 0x7FFF7Fu);  // half green over white
    EXPECT_EQ(Rgb(8, 5), 0x0000FFu);
    // Tinted half-transparent, and clipped to one column.
    mc::IntRect clip{6, 0, 7, 20};
    canvas->SetClip(&clip);
    canvas->Blit(img, 5, 6, Color{1, 1, 1, 0.5f});
    canvas->SetClip(nullptr);
    EXPECT_EQ(Rgb(6, 6), 0xFF7F7Fu);
    EXPECT_EQ(Rgb(8, 6), 0xFFFFFFu);
}

TEST_F(SoftCanvasTest, AffineBlitTurnsTheImage) {
    // A 2 x 2 image turned a quarter clockwise on screen (y down): its top row becomes the right column.
    const uint32_t px[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    mc::SoftImage img;
    img.Set(2, 2, px);
    // Scaled to 8 x 8 pixels: top-left lands at (12, 4), top-right at (12, 12), bottom-left at (4, 4).
    const mc::Vec2 corners[3] = {{12, 4}, {12, 12}, {4, 4}};
    canvas->BlitAffine(img, corners, Color::White());
    EXPECT_EQ(Rgb(10, 5), 0xFF0000u);   // red: top-left
    EXPECT_EQ(Rgb(10, 10), 0x00FF00u);  // green: top-right
    EXPECT_EQ(Rgb(5, 5), 0x0000FFu);    // blue: bottom-left
    EXPECT_EQ(Rgb(5, 10), 0xFFFFFFu);
    EXPECT_EQ(Rgb(13, 8), 0u);
    EXPECT_EQ(Rgb(8, 13), 0u);
}

TEST(SoftDrawing, RotatedSpritesKeepDrawingPastTheirRasterBudget) {
    // More distinct angles than a sprite keeps rasters for: the rest map the upright raster.
    mc::Host host;
    mc::GameObject& cam = host.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<mc::Camera>().orthographicSize = 5;
    mc::RenderSystem render(host, 100, 100);
    mc::GameObject& o = host.CreateObject("Spinner");
    o.transform().SetLocalScale(3);
    auto& r = o.AddComponent<mc::SpriteRenderer>();
    r.SetSprite(mc::BuiltinSprites::Square());
    r.SetColor(Color::Red());
    const int angles = static_cast<int>(mc::SpriteTextures::kMaxRotatedPerSprite) + 8;
    for (int i = 0; i < angles; ++i) {
        o.transform().SetRotation(5.0f + 3.0f * static_cast<float>(i));
        render.DrawFrame();
        Color c = render.ReadPixel(50, 50);
        ASSERT_GT(c.r, 0.99f) << i;
        ASSERT_LT(c.g, 0.01f) << i;
    }
    EXPECT_LE(render.textures().textureCount(), mc::SpriteTextures::kMaxRotatedPerSprite + 1);
    host.DestroyAll();
}

}  // namespace
