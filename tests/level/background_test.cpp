/*
 * Checks how BackgroundSpawner moves scenery pieces: the slow drift of the layers, the jump ahead
 * of pieces left behind, and the layout measured from sprite sizes. Each test starts from a
 * running level whose player is held still, fills the spawner's layer lists by hand through Piece,
 * then steps frames or calls the spawner directly and compares x positions. Distances are taken
 * from the player's x in the fixed layout and from the camera's x in the measured one. Switching
 * the camera's follow component on or off stands for a moving or a stopped camera.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/level/BackgroundSpawner.h"
#include "tests/player/LevelFixture.h"

namespace {

using game::BackgroundSpawner;
using mctest::LevelFixture;

class Background : public ::testing::Test {
protected:
    void SetUp() override {
        mctest::FreshProfile();
        f = std::make_unique<LevelFixture>();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the level without checking it again.
        ASSERT_TRUE(f->gc) << f->error;
        f->Frame();
        f->pc->forceStop = true;  // the camera follow stays as the test sets it
        // Added after the level's first frame, so its Start has not run yet; the layers can be
        // filled first and Start then comes with the test's own first frame.
        spawner = &f->host.CreateObject("Scenery").AddComponent<BackgroundSpawner>();
        px = f->body->position().x;
    }
    mc::GameObject& Piece(std::vector<mc::Handle<mc::GameObject>>& layer, float x, mc::Transform* parent = nullptr) {
        mc::GameObject& o = f->host.CreateObject("Piece");
        // The parent is set before the world position: attaching without keeping the world
        // position can move the piece, and the next line then places it where the caller asked.
        if (parent) o.transform().SetParent(parent, false);
        o.transform().SetPosition({x, 2, 0});
        layer.push_back(&o);
        return o;
    }
    float X(std::vector<mc::Handle<mc::GameObject>>& layer, size_t k) { return layer[k]->transform().position().x; }
    void Follow(bool on) { f->camera->GetComponent<mc::CameraFollow>()->SetEnabled(on); }

    std::unique_ptr<LevelFixture> f;
    BackgroundSpawner* spawner = nullptr;
    float px = 0;
};

TEST_F(Background, FixedLayoutDriftsNearLayersAndLeapfrogsPiecesLeftFarBehind) {
    // Layers 1 and 2 recycle beyond 21 units behind the player, layer 3 beyond 24. A recycled
    // piece of layer 1 lands at p + 2.8 * 21 = p + 58.8, one of layer 2 at p + 54.6 and one of
    // layer 3 at p + 57.6.
    auto& s = *spawner;
    Piece(s.layers1, px - 30);  // more than 21 behind
    Piece(s.layers1, px + 5);
    Piece(s.layers1, px - 20);  // within 21: stays
    Piece(s.layers2, px - 22);
    Piece(s.layers2, px + 22);  // far but ahead: stays
    Piece(s.layers2, px);
    Piece(s.layers3, px - 25);
    Piece(s.layers3, px - 23);  // 23 < 24: stays
    Piece(s.layers3, px + 1);
    Piece(s.layers4, px - 40);  // layer 4 is never recycled and stays put
    Follow(true);
    f->Frame();  // Start, then one physics tick
    // One tick of 0.02 s moves layer 1 by 0.05 * 0.02 = 0.001. The 1e-4 tolerance on pieces that
    // stay is ten times finer, so a missing drift would show.
    const float step = 0.02f;
    float p = f->body->position().x;
    EXPECT_NEAR(X(s.layers1, 0), p + 2.8f * 21 - 0.05f * step, 1e-3);
    EXPECT_NEAR(X(s.layers1, 1), px + 5 - 0.05f * step, 1e-4);
    EXPECT_NEAR(X(s.layers1, 2), px - 20 - 0.05f * step, 1e-4);
    EXPECT_NEAR(X(s.layers2, 0), p + 2.6f * 21 - 0.1f * step, 1e-3);
    EXPECT_NEAR(X(s.layers2, 1), px + 22 - 0.1f * step, 1e-4);
    EXPECT_NEAR(X(s.layers3, 0), p + 2.4f * 24 - 0.15f * step, 1e-3);
    EXPECT_NEAR(X(s.layers3, 1), px - 23 - 0.15f * step, 1e-4);
    EXPECT_FLOAT_EQ(X(s.layers4, 0), px - 40);
    EXPECT_FLOAT_EQ(s.layers1[0]->transform().position().y, 2) << "moves change x only";

    // A stopped camera: one recycle pass, no drift.
    Follow(false);
    f->Frame();
    EXPECT_TRUE(s._isStop);
    // Put far behind only after the stop has had its single pass, so it has to stay there until
    // the camera moves again.
    s.layers1[1]->transform().SetPosition({p - 30, 2, 0});
    float held = X(s.layers1, 2);
    f->Frame(5);
    EXPECT_FLOAT_EQ(X(s.layers1, 1), p - 30) << "only one pass per stop";
    EXPECT_FLOAT_EQ(X(s.layers1, 2), held);
    Follow(true);
    f->Frame();
    EXPECT_FALSE(s._isStop);
    EXPECT_GT(X(s.layers1, 1), p + 50) << "moving again recycles";
}

TEST_F(Background, AutoMoveDriftsAllFourLayersWhateverTheCamera) {
    auto& s = *spawner;
    s.isAutoMove = true;
    // All pieces start ahead of the player, so no recycling disturbs the drift being measured.
    for (auto* layer : {&s.layers1, &s.layers2, &s.layers3, &s.layers4}) Piece(*layer, px + 3);
    Follow(false);
    f->Frame(11);  // Start on the first frame, then ten ticks
    const float speeds[] = {0.05f, 0.1f, 0.15f, 0.15f};
    std::vector<mc::Handle<mc::GameObject>>* layers[] = {&s.layers1, &s.layers2, &s.layers3, &s.layers4};
    // The first frame ticks as well, which makes eleven ticks: layer 1 moves 0.05 * 0.02 * 11 =
    // 0.011 and layers 3 and 4 move 0.033.
    for (int n = 0; n < 4; ++n) EXPECT_NEAR(X(*layers[n], 0), px + 3 - speeds[n] * 0.02f * 11, 1e-4) << n;
}

TEST_F(Background, MeasuredModeLaysSegmentsFromTheCameraAndRecyclesAroundIt) {
    auto& s = *spawner;
    s.isAutoCaculate = true;
    float c = f->camera->transform().position().x;
    for (int k = 0; k < 3; ++k) {
        mc::GameObject& seg = f->host.CreateObject("Segment");
        mc::GameObject& p1 = Piece(s.layers1, 0, &seg.transform());
        // Piece placed it at height 2 in the world; back at the local origin, its x equals that of
        // the segment, which is the object the layout moves for layer 1.
        p1.transform().SetLocalPosition({0, 0, 0});
        p1.transform().SetLocalScale({10, 4, 1});
        p1.AddComponent<mc::SpriteRenderer>().SetSprite(mc::BuiltinSprites::Square());
        mc::GameObject& p4 = Piece(s.layers4, -50);
        // The squares cover -2 to 0 and 3 to 5, a span of 7 with a gap inside. The expected width
        // is 6, one less than the span, while layer 1 gets 9.9 from a sprite 10 wide, so
        // neighbours overlap a little.
        for (float cx : {-1.0f, 4.0f}) {  // children spanning -2 .. 5 (square of side 2)
            mc::GameObject& ch = f->host.CreateObject("Tree");
            ch.transform().SetParent(&p4.transform(), false);
            ch.transform().SetLocalPosition({cx, 0, 0});
            ch.transform().SetLocalScale(2.0f);
            ch.AddComponent<mc::SpriteRenderer>().SetSprite(mc::BuiltinSprites::Square());
        }
    }
    s.SetUpPos({0, 0, 0});
    EXPECT_NEAR(s._width_layer1, 9.9f, 1e-4);
    EXPECT_NEAR(s._width_layer4, 6.0f, 1e-4);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(s.layers1[k]->transform().parent()->position().x, c + 9.9f * k, 1e-4) << k;
        EXPECT_NEAR(X(s.layers4, k), c + 6.0f * k, 1e-4) << k;
    }
    // A layer-1 piece a full width behind the camera and left of the player jumps two widths ahead.
    Follow(false);
    s.layers1[0]->transform().SetPosition({c - 9.9f, 2, 0});
    s.layers1[1]->transform().SetPosition({c - 9.8f, 2, 0});  // not a full width behind
    // No frame runs in this test, so Start and the recycling are called by hand.
    s.Start();
    s.Recycle(0);
    s.Recycle(1);
    // The landing place is counted from the camera: c + 2 * 9.9 = c + 19.8, which is three widths
    // from where the piece was. The other piece is 0.1 short of a full width behind and stays.
    EXPECT_NEAR(X(s.layers1, 0), c + 19.8f, 1e-4);
    EXPECT_NEAR(X(s.layers1, 1), c - 9.8f, 1e-4);
}

}  // namespace
