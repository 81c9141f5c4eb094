#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/render/SpriteRenderer.h"

namespace {

TEST(PictureOffset, MovesAndSquashesTheDrawingAboutItsPivotOnly) {
    mc::Host host;
    mc::GameObject& o = host.CreateObject("Thing");
    o.transform().SetPosition({2, 1, 0});
    o.transform().SetLocalScale({-1, 1, 1});  // turned round, as the enemies turn
    auto& r = o.AddComponent<mc::SpriteRenderer>();
    const mc::Vec3 at{1, 1, 0};
    mc::Vec3 plain = r.drawMatrix().Apply(at);
    EXPECT_FLOAT_EQ(plain.x, 1);
    EXPECT_FLOAT_EQ(plain.y, 2);

    r.pictureOffset = {0.25f, -0.5f};
    r.pictureScale = {1.2f, 0.8f};
    mc::Vec3 moved = r.drawMatrix().Apply(at);
    // Squashed along the drawing's own axes about the pivot, then nudged in world units.
    EXPECT_FLOAT_EQ(moved.x, 2 - 1.2f + 0.25f);
    EXPECT_FLOAT_EQ(moved.y, 1 + 0.8f - 0.5f);
    mc::Vec3 pivot = r.drawMatrix().Apply({0, 0, 0});
    EXPECT_FLOAT_EQ(pivot.x, 2.25f);
    EXPECT_FLOAT_EQ(pivot.y, 0.5f);
    // The object itself stays.
    EXPECT_EQ(o.transform().position(), (mc::Vec3{2, 1, 0}));
    EXPECT_EQ(o.transform().localScale(), (mc::Vec3{-1, 1, 1}));
    host.DestroyAll();
}

}  // namespace
