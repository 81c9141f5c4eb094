/*
 * Checks the polygon fill against results worked out another way: areas from pi, exact shares of
 * simple boxes, and point sampling. The low-level tests pass contours through CoverageOf, which
 * takes one Coverage from Reset through AddContour to Resolve and returns a row-major grid. The
 * later ones paint into a Canvas, first with Stroke and then with whole sprites, and read the
 * pixels back. The last test has no outside reference: it holds an image painted in bands against
 * the same image painted in one go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Raster.h"
#include "engine/render/Sprite.h"

namespace {

using mc::Vec2;
using mc::raster::Canvas;
using mc::raster::Coverage;

// Coverage of every pixel of one fill, as a w x h grid.
std::vector<float> CoverageOf(int w, int h, const std::vector<std::vector<Vec2>>& contours) {
    Coverage cov;
    cov.Reset(w, h);
    for (auto& c : contours) cov.AddContour(c);
    // The grid starts at zero, so a pixel that Resolve does not report counts as uncovered.
    std::vector<float> out(static_cast<size_t>(w * h), 0.0f);
    cov.Resolve([&](int x, int y, float c) { out[static_cast<size_t>(y * w + x)] = c; });
    return out;
}

// The share of pixel (x, y) inside a circle, by 32 x 32 point sampling.
float SampledCircleShare(int x, int y, Vec2 c, float r) {
    int inside = 0;
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j) {
            // The half step puts each sample in the middle of its 1/32 cell, so none lies on a
            // pixel border.
            Vec2 p{static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / 32,
                   static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / 32};
            inside += (p - c).SqrLength() <= r * r;
        }
    return static_cast<float>(inside) / 1024.0f;
}

TEST(Raster, FilledCircleCoversItsAreaWithTrueEdgeValues) {
    struct Case {
        Vec2 center;
        float radius;
    };
    // Even the largest circle ends at 64.5 + 40.5 = 105, inside the 130-pixel canvas, so nothing
    // is clipped and the sum can be held against the full area.
    for (Case k : {Case{{32, 32}, 3.3f}, Case{{32.4f, 31.7f}, 10}, Case{{64.25f, 64.5f}, 40.5f}}) {
        SCOPED_TRACE(k.radius);
        std::vector<Vec2> pts;
        mc::raster::AppendEllipse(pts, k.center, {k.radius, k.radius}, 0.005f);
        const int size = 130;
        auto cov = CoverageOf(size, size, {pts});
        double sum = 0;
        int edge = 0;
        float worst = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float c = cov[static_cast<size_t>(y * size + x)];
                sum += c;
                float d =
                    Vec2::Distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, k.center);
                // A pixel's corners are at most 0.71 from its centre, so a centre more than 1
                // inside the radius means a fully covered pixel, and one more than 1 outside means
                // an untouched one.
                if (d < k.radius - 1) {
                    EXPECT_NEAR(c, 1.0f, 1e-4f) << x << "," << y;
                }
                if (d > k.radius + 1) {
                    EXPECT_EQ(c, 0.0f) << x << "," << y;
                }
                if (c > 0.02f && c < 0.98f) {
                    ++edge;
                    worst = std::max(worst, std::fabs(c - SampledCircleShare(x, y, k.center, k.radius)));
                }
            }
        double area = mc::kPi * k.radius * k.radius;
        EXPECT_NEAR(sum, area, area * 0.002);
        // Anti-aliased: a ring of partly covered pixels, each close to its true share.
        EXPECT_GT(edge, static_cast<int>(4 * k.radius));
        // The worst error stays 0 if no edge pixel is found, so this check needs the edge count
        // above to mean anything.
        EXPECT_LT(worst, 0.04f);
    }
}

TEST(Raster, StraightEdgesGiveExactShares) {
    // A box from x = 2.25 to 7.75 and y = 1.5 to 4: columns 2 and 7 are three quarters in,
    // row 1 is half in.
    auto cov = CoverageOf(10, 6, {{{2.25f, 1.5f}, {7.75f, 1.5f}, {7.75f, 4}, {2.25f, 4}}});
    auto at = [&](int x, int y) { return cov[static_cast<size_t>(y * 10 + x)]; };
    EXPECT_NEAR(at(2, 2), 0.75f, 1e-5f);
    EXPECT_NEAR(at(7, 3), 0.75f, 1e-5f);
    EXPECT_NEAR(at(4, 1), 0.5f, 1e-5f);
    // The corner pixel has both shares at once: 0.75 of the column times 0.5 of the row.
    EXPECT_NEAR(at(2, 1), 0.375f, 1e-5f);
    EXPECT_NEAR(at(5, 3), 1.0f, 1e-5f);
    EXPECT_EQ(at(1, 2), 0.0f);
    EXPECT_EQ(at(8, 2), 0.0f);
    // The box ends exactly on the border at y = 4, so row 4 gets nothing at all.
    EXPECT_EQ(at(5, 4), 0.0f);
    // A diagonal half-plane: the pixel the edge cuts through its corners is half covered.
    auto tri = CoverageOf(4, 4, {{{0, 0}, {4, 0}, {4, 4}}});
    // The triangle is the half where x > y: the diagonal halves pixel (1, 1), while (2, 1) lies
    // inside and (1, 2) outside.
    EXPECT_NEAR(tri[static_cast<size_t>(1 * 4 + 1)], 0.5f, 1e-5f);
    EXPECT_NEAR(tri[static_cast<size_t>(1 * 4 + 2)], 1.0f, 1e-5f);
    EXPECT_EQ(tri[static_cast<size_t>(2 * 4 + 1)], 0.0f);
}

TEST(Raster, OppositeContourCutsAHoleAndShapesClipAtTheEdges) {
    std::vector<Vec2> outer, inner;
    mc::raster::AppendEllipse(outer, {20, 20}, {15, 15});
    mc::raster::AppendEllipse(inner, {20, 20}, {8, 8});
    // Both ellipses come from the same helper and so run the same way round; reversing one gives
    // the opposite winding that cuts the hole.
    std::reverse(inner.begin(), inner.end());
    auto ring = CoverageOf(40, 40, {outer, inner});
    EXPECT_EQ(ring[static_cast<size_t>(20 * 40 + 20)], 0.0f);
    // The centre of pixel (31, 20) is 11.5 from the middle, between the radii 8 and 15.
    EXPECT_NEAR(ring[static_cast<size_t>(20 * 40 + 31)], 1.0f, 1e-4f);

    // A circle centred on the canvas corner leaves a quarter of its area inside.
    std::vector<Vec2> corner;
    mc::raster::AppendEllipse(corner, {0, 0}, {12, 12}, 0.005f);
    auto quarter = CoverageOf(30, 30, {corner});
    double sum = 0;
    for (float c : quarter) sum += c;
    EXPECT_NEAR(sum, mc::kPi * 144 / 4, 0.5);
}

TEST(Raster, StrokeBandHasItsWidth) {
    struct Case {
        float y, width;
        float rows[4];  // coverage of rows 3..6 in the middle of the line
    };
    // A line at y = 5 of width 2 spans 4 to 6 and fills rows 4 and 5. At 5.5 with width 1 it fills
    // row 5 alone; at 5 with width 1 it spans 4.5 to 5.5 and half covers two rows.
    for (Case k : {Case{5.0f, 2.0f, {0, 1, 1, 0}}, Case{5.5f, 1.0f, {0, 0, 1, 0}},
                   Case{5.0f, 1.0f, {0, 0.5f, 0.5f, 0}}}) {
        SCOPED_TRACE(k.y);
        Canvas canvas;
        canvas.Reset(20, 10);
        std::vector<float> scratch;
        std::vector<Vec2> line{{2, k.y}, {18, k.y}};
        mc::raster::Stroke(canvas, scratch, line, false, k.width,
                           mc::raster::Paint::Solid(mc::Color::White()));
        // Column 10 is midway between the line's ends at 2 and 18, well away from both.
        for (int row = 3; row <= 6; ++row) EXPECT_NEAR(canvas.At(10, row).a, k.rows[row - 3], 1e-4f) << row;
    }
}

TEST(Raster, SpriteShapesPaintTheirColours) {
    mc::SpriteShape box;
    box.type = mc::SpriteShape::Type::Rect;
    box.rect = {0, 0, 100, 100};
    // White is set beside the gradient, so the rising red checked below shows that the gradient
    // decides the colour.
    box.fill = mc::Color::White();
    box.hasGradient = true;
    box.gradient.type = "linear";
    box.gradient.from = {0, 0};
    box.gradient.to = {100, 0};
    box.gradient.colors = {mc::Color::Black(), mc::Color::White()};
    box.gradient.stops = {0, 1};
    mc::SpriteShape dot;
    dot.type = mc::SpriteShape::Type::Circle;
    dot.center = {75, 75};  // upper right in design units (y up)
    dot.radius = 10;
    dot.fill = mc::Color::Red();
    auto sprite = mc::Sprite::Make("test/gradient", {1, 1}, {0.5f, 0.5f}, {box, dot});
    Canvas c;
    sprite->Rasterise(40, 40, c);
    // Left to right the gradient brightens; every pixel is opaque.
    float prev = -1;
    // Row 5 passes just above the dot, which has a radius of 4 pixels here and covers rows 6 to
    // 13. Starting prev at -1 lets the black end pass the first comparison.
    for (int x = 0; x < 40; x += 4) {
        mc::Color px = c.At(x, 5);
        EXPECT_NEAR(px.a, 1.0f, 1e-4f);
        EXPECT_GT(px.r, prev);
        prev = px.r;
    }
    // The dot sits upper right in the image (row 0 is the top).
    EXPECT_NEAR(c.At(30, 10).r, 1.0f, 1e-3f);
    // Design point (75, 75) at 0.4 pixels a unit is column 30, row 10. The gradient is grey, with
    // red equal to green, so it is the missing green that proves the dot.
    EXPECT_NEAR(c.At(30, 10).g, 0.0f, 1e-3f);
    EXPECT_LT(c.At(30, 30).g, 0.9f);
    EXPECT_GT(c.At(30, 30).g, 0.6f);  // gradient there, no dot
}

TEST(RasterBands, PaintingInBandsGivesTheWholeImageExactly) {
    // Every kind of shape, some running off the image, drawn straight and turned.
    mc::SpriteShape box;
    box.rect = {5, 5, 90, 60};
    box.hasGradient = true;
    box.gradient.type = "radial";
    box.gradient.center = {50, 40};
    box.gradient.radius = 45;
    box.gradient.colors = {mc::Color::Red(), mc::Color{0.1f, 0.2f, 0.9f, 0.8f}};
    box.gradient.stops = {0, 1};
    mc::SpriteShape egg;
    egg.type = mc::SpriteShape::Type::Ellipse;
    egg.center = {60, 70};
    egg.radii = {30, 18};
    egg.rotation = 25;
    egg.fill = mc::Color{0.3f, 0.8f, 0.2f, 0.7f};
    egg.shade = 0.4f;
    egg.outline = mc::Color::Black();
    egg.outlineWidth = 3;
    mc::SpriteShape zigzag;
    zigzag.type = mc::SpriteShape::Type::Line;
    zigzag.points = {{-10, 20}, {30, 95}, {70, 10}, {110, 90}};
    zigzag.width = 6;
    zigzag.color = mc::Color::White();
    zigzag.outline = mc::Color{0, 0, 0, 0.5f};
    zigzag.outlineWidth = 2;
    zigzag.opacity = 0.9f;
    auto sprite = mc::Sprite::Make("test/bands", {1, 1}, {0.5f, 0.5f}, {box, egg, zigzag});
    // The height does not divide evenly by 5 or 64, so those runs end in a short band: 71 = 14 * 5
    // + 1 and 71 = 64 + 7. A band of 500 takes the whole image at once.
    const int w = 83, h = 71;
    const float c = std::cos(0.4f), s = std::sin(0.4f);
    // Maps 100 x 100 design units onto the full 83 x 71 pixels; the negative y scale with offset
    // 71 puts design y = 0 at the bottom.
    const mc::Affine straight{0.83f, 0, 0, -0.71f, 0, 71, 0};
    const mc::Affine turned{0.7f * c, 0.7f * s, 0.6f * s, -0.6f * c, 20, 60, 0};
    for (const mc::Affine& m : {straight, turned}) {
        for (bool flip : {false, true}) {
            Canvas whole;
            sprite->Rasterise(m, w, h, whole);
            std::vector<uint32_t> expected(static_cast<size_t>(w * h));
            whole.ToARGB(expected.data(), flip, flip);
            for (int band : {1, 5, 64, 500}) {
                // The non-zero filling exposes rows that no band wrote, which zeros could pass off
                // as clear pixels.
                std::vector<uint32_t> got(static_cast<size_t>(w * h), 0xDEADBEEF);
                // One canvas serves all bands in turn, so each Rasterise call must leave nothing
                // of the band before.
                Canvas part;
                for (int top = 0; top < h; top += band) {
                    sprite->Rasterise(m, w, h, top, band, part);
                    EXPECT_EQ(part.px.size(), static_cast<size_t>(w * std::min(band, h - top) * 4));
                    // The pointer is the start of the whole image, not of the band, so the canvas
                    // itself has to know which rows it holds, also when mirrored.
                    part.ToARGB(got.data(), flip, flip);
                }
                EXPECT_EQ(got, expected) << "bands of " << band << (flip ? ", mirrored" : "");
            }
        }
    }
    // Blank images would match too, so this count makes sure that the comparisons above had
    // something to compare.
    int lit = 0;
    Canvas whole;
    sprite->Rasterise(turned, w, h, whole);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) lit += whole.At(x, y).a > 0.1f ? 1 : 0;
    EXPECT_GT(lit, w * h / 4) << "the shapes must cover a good part of the image";
}

}  // namespace
