/*
 * Checks how a layered background goes with the camera: its pieces join without holes, stand when
 * the camera stands, move by their layer's share and are reused once left behind. Scenery builds a
 * small world with a camera and three measured segments, and its MoveCamera shifts the camera and
 * runs one frame so the spawner can answer. Background puts a spawner into a whole level instead,
 * with pieces placed by hand around the player. The screen size is static state, so Scenery puts
 * the old one back when it is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BackgroundSpawner.h"
#include "tests/player/LevelFixture.h"

namespace {

using game::BackgroundSpawner;
using mctest::LevelFixture;
using Layer = std::vector<mc::Handle<mc::GameObject>>;

float X(Layer& layer, size_t k) {
    return layer[k]->transform().position().x;
}

// A camera and a measured-mode background of three segments like a level's: layers 1 to 3 are
// single sprites `pieceWidth` wide in shared segment parents, layer 4 pieces are groups of two.
class Scenery {
public:
    explicit Scenery(int width, int height, float pieceWidth = 16) {
        mc::Camera::SetScreenSize(width, height);
        mc::GameObject& cam = host.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        // The camera starts away from x = 0, so a layout laid from the world's origin instead of
        // the camera would miss the positions the set-up test expects.
        cam.transform().SetPosition({3, 0, -10});
        cam.AddComponent<mc::Camera>().orthographicSize = 4;
        camera = &cam;
        spawner = &host.CreateObject("Background").AddComponent<BackgroundSpawner>();
        spawner->isAutoCaculate = true;
        for (int k = 0; k < BackgroundSpawner::kSegments; ++k) {
            mc::GameObject& seg = host.CreateObject("Segment");
            for (Layer* layer : {&spawner->layers1, &spawner->layers2, &spawner->layers3}) {
                mc::GameObject& p = Sprite(&seg.transform(), {0, 0}, {pieceWidth, 4});
                layer->push_back(&p);
            }
            mc::GameObject& group = host.CreateObject("Trees");
            for (float cx : {-7.0f, 7.0f}) Sprite(&group.transform(), {cx, 1}, {2, 2});  // spans -8 .. 8
            spawner->layers4.push_back(&group);
        }
        // The layers are filled before this frame and SetUpPos comes after it, so the spawner
        // starts with its pieces in place and is laid out only once it has started.
        host.Frame(1.0 / 60);  // Start
        spawner->SetUpPos({0, 0, 0});
    }
    ~Scenery() {
        host.DestroyAll();
        mc::Camera::SetScreenSize(oldWidth, oldHeight);
    }
    void MoveCamera(float dx) {
        camera->transform().Translate({dx, 0, 0});
        host.Frame(1.0 / 60);
    }
    Layer& layer(int n) {
        Layer* all[] = {&spawner->layers1, &spawner->layers2, &spawner->layers3, &spawner->layers4};
        return *all[n - 1];
    }

    // Member initialisers run before the constructor's body, so these hold the size from before
    // SetScreenSize. When two Sceneries overlap, the later one is destroyed first and hands back
    // the earlier one's size.
    int oldWidth = mc::Camera::screenWidth(), oldHeight = mc::Camera::screenHeight();
    mc::Host host;
    mc::GameObject* camera = nullptr;
    BackgroundSpawner* spawner = nullptr;

private:
    mc::GameObject& Sprite(mc::Transform* parent, mc::Vec2 at, mc::Vec2 size) {
        mc::GameObject& o = host.CreateObject("Piece");
        o.transform().SetParent(parent, false);
        o.transform().SetLocalPosition({at.x, at.y, 0});
        o.transform().SetLocalScale({size.x, size.y, 1});
        o.AddComponent<mc::SpriteRenderer>().SetSprite(mc::BuiltinSprites::Square());
        return o;
    }
};

// The name becomes the suffix of the test's name, where GoogleTest accepts only letters, digits
// and underscores; 19.5 is therefore written 19_5.
struct Shape {
    const char* name;
    int width, height;
};

class BackgroundTiling : public ::testing::TestWithParam<Shape> {};

// Walks the camera forward, stands, walks back and jumps both ways; after every frame each layer's
// pieces sit exactly one width apart (within a pixel), cover the whole view, and have not moved at
// all on the frames the camera stood.
TEST_P(BackgroundTiling, PiecesMeetWithinAPixelAndHoldStillWithTheCamera) {
    const Shape shape = GetParam();
    Scenery s(shape.width, shape.height);
    mc::Camera* cam = s.camera->GetComponent<mc::Camera>();
    const float pixel = 1.0f / cam->pixelsPerUnit();
    const float hw = cam->halfWidth();
    // Layers 1 to 3 share one measured width, and layer 4 has its own. A sprite 16 wide measures
    // 15.9 and a tree group spanning 16 measures 15, so neighbours overlap slightly.
    const float width[] = {s.spawner->_width_layer1, s.spawner->_width_layer1, s.spawner->_width_layer1,
                           s.spawner->_width_layer4};
    ASSERT_NEAR(width[0], 15.9f, 1e-4);
    ASSERT_NEAR(width[3], 15.0f, 1e-4);

    std::vector<float> moves;
    // The steps run from 0.02 to 0.17 in a mixed order, because 7 and 11 have no common factor and
    // every remainder comes up. The 400 steps add up to 38 units.
    for (int i = 0; i < 400; ++i) moves.push_back(0.02f + 0.15f * static_cast<float>((i * 7) % 11) / 10);
    for (int i = 0; i < 30; ++i) moves.push_back(0);
    for (int i = 0; i < 250; ++i) moves.push_back(-0.06f - 0.04f * static_cast<float>(i % 3));
    moves.push_back(0);
    // One frame carries the camera nearly three times the length of a whole row (3 × 15.9 = 47.7).
    // The checks follow that same frame, so the row gets no extra frames to catch up.
    moves.push_back(137.3f);
    for (int i = 0; i < 5; ++i) moves.push_back(0);
    moves.push_back(-301.7f);
    for (int i = 0; i < 120; ++i) moves.push_back(0.11f);

    // Twelve slots hold four layers of three pieces: piece k of layer n is at (n - 1) * 3 + k, so
    // piece 1 of layer 3 is at 7.
    std::vector<float> before(12), xs;
    for (size_t step = 0; step < moves.size(); ++step) {
        for (int n = 1; n <= 4; ++n)
            for (size_t k = 0; k < 3; ++k) before[(n - 1) * 3 + k] = X(s.layer(n), k);
        s.MoveCamera(moves[step]);
        float c = s.camera->transform().position().x;
        for (int n = 1; n <= 4; ++n) {
            xs.clear();
            for (size_t k = 0; k < 3; ++k) {
                float x = X(s.layer(n), k);
                xs.push_back(x);
                if (moves[step] == 0) {
                    // The comparison is exact, so even a rounding-sized slide on a standing frame
                    // fails.
                    ASSERT_EQ(x, before[(n - 1) * 3 + k]) << "layer " << n << " slid at step " << step;
                }
            }
            // Recycling changes which piece is leftmost, so neighbours are known only after
            // sorting. The standing check above needs the unsorted order to match each piece with
            // its own earlier x.
            std::sort(xs.begin(), xs.end());
            for (size_t k = 1; k < xs.size(); ++k)
                ASSERT_NEAR(xs[k] - xs[k - 1], width[n - 1], pixel)
                    << "seam on layer " << n << " at step " << step;
            // Pieces are centred on their x here: the row must reach past both edges of the view.
            const float half = 8.0f;
            // With the 2520 × 1080 view the half width is 4 × 2520 / 1080 = 9.33, so the leftmost
            // piece must be centred at least 1.33 left of the camera.
            ASSERT_LE(xs.front() - half, c - hw) << "hole on the left, layer " << n << " at step " << step;
            ASSERT_GE(xs.back() + half, c + hw) << "hole on the right, layer " << n << " at step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BackgroundTiling,
                         ::testing::Values(Shape{"tablet_4x3", 1440, 1080}, Shape{"wide_16x9", 1280, 720},
                                           Shape{"phone_19_5x9", 2340, 1080},
                                           Shape{"ultrawide_21x9", 2520, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

TEST(BackgroundParallax, EachLayerKeepsItsShareOfTheCameraMoveAndNoneMovesWhileItStands) {
    Scenery s(1280, 720);
    // The follow is on but has nothing to follow: the camera stands, and so must every layer.
    s.camera->AddComponent<mc::CameraFollow>();
    // Piece 1 of each layer serves as the baseline twice: for the two seconds of standing, and for
    // the single move after it.
    std::vector<float> held;
    for (int n = 1; n <= 4; ++n) held.push_back(X(s.layer(n), 1));
    for (int i = 0; i < 120; ++i) s.host.Frame(1.0 / 60);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(X(s.layer(n), 1), held[static_cast<size_t>(n - 1)]) << n;

    s.spawner->follow_4 = 0.25f;
    const float share[] = {s.spawner->follow_1, s.spawner->follow_2, s.spawner->follow_3, 0.25f};
    // A larger share means less movement on screen, since a layer with a share of 1 would stay
    // fixed in the view.
    EXPECT_GT(share[0], share[1]) << "the far layer keeps more of the camera's move than the mid one";
    EXPECT_GT(share[1], share[2]);
    // Half a unit is too little to send piece 1 round to the other end, so its whole change is the
    // share: 0.25 × 0.5 = 0.125 for layer 4.
    s.MoveCamera(0.5f);
    for (int n = 1; n <= 4; ++n)
        EXPECT_NEAR(X(s.layer(n), 1), held[static_cast<size_t>(n - 1)] + share[n - 1] * 0.5f, 1e-4) << n;
}

TEST(BackgroundSetUp, MeasuresTheSpritesAndLaysTheSegmentsFromTheCamera) {
    Scenery s(1280, 720, 20);
    float c = s.camera->transform().position().x;
    EXPECT_NEAR(s.spawner->_width_layer1, 19.9f, 1e-4);
    // The wider sprites change only layers 1 to 3; the tree groups keep their span and so their
    // width of 15.
    EXPECT_NEAR(s.spawner->_width_layer4, 15.0f, 1e-4);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(s.spawner->layers1[k]->transform().parent()->position().x,
                    c + 19.9f * static_cast<float>(k), 1e-4);
        EXPECT_NEAR(X(s.layer(2), k), c + 19.9f * static_cast<float>(k), 1e-4) << "layers share the segment";
        EXPECT_NEAR(X(s.layer(4), k), c + 15.0f * static_cast<float>(k), 1e-4) << k;
    }
    // On a view wider than a piece from the camera, the last piece starts on the left instead.
    Scenery wide(2520, 1080, 16);
    float cw = wide.camera->transform().position().x;
    // Half the view is 9.33 but piece 0, centred on the camera, reaches only 8, so piece 2 has to
    // fill the left. In the narrower view above, 7.11 lies within the piece's 10.
    EXPECT_NEAR(X(wide.layer(1), 2), cw - 15.9f, 1e-4);
    EXPECT_NEAR(X(wide.layer(1), 1), cw + 15.9f, 1e-4);
}

class Background : public ::testing::Test {
protected:
    void SetUp() override {
        mctest::FreshProfile();
        f = std::make_unique<LevelFixture>();
        ASSERT_TRUE(f->gc) << f->error;
        f->Frame();
        f->pc->forceStop = true;  // the camera follow stays as the test sets it
        // Added after the level's first frame, the spawner does not start until the test runs its
        // own, which leaves time to fill the layers and set the flags.
        spawner = &f->host.CreateObject("Scenery").AddComponent<BackgroundSpawner>();
        px = f->body->position().x;
    }
    mc::GameObject& Piece(Layer& layer, float x) {
        mc::GameObject& o = f->host.CreateObject("Piece");
        o.transform().SetPosition({x, 2, 0});
        layer.push_back(&o);
        return o;
    }
    // With the follow off, it cannot pull the camera back after MoveCamera has shifted it.
    void Follow(bool on) { f->camera->GetComponent<mc::CameraFollow>()->SetEnabled(on); }
    void MoveCamera(float dx) {
        f->camera->transform().Translate({dx, 0, 0});
        f->Frame();
    }

    std::unique_ptr<LevelFixture> f;
    BackgroundSpawner* spawner = nullptr;
    float px = 0;
};

// A piece goes ahead when it is more than 21 behind the player, or 24 on layer 3. Its new x is
// counted from the player and not from where it was: 58.8 ahead on layer 1, 54.6 on layer 2 and
// 57.6 on layer 3.
TEST_F(Background, FixedLayoutLeapfrogsPiecesLeftFarBehindThePlayer) {
    auto& s = *spawner;
    Piece(s.layers1, px - 30);  // more than 21 behind
    Piece(s.layers1, px + 5);
    Piece(s.layers1, px - 20);  // within 21: stays
    Piece(s.layers2, px - 22);
    Piece(s.layers2, px + 22);  // far but ahead: stays
    Piece(s.layers3, px - 25);
    Piece(s.layers3, px - 23);  // 23 < 24: stays
    Piece(s.layers4, px - 40);  // layer 4 is never recycled
    Follow(false);
    f->Frame();  // Start; the camera stands: one recycle pass for the stop
    EXPECT_TRUE(s._isStop);
    // The player's x is read again after the frame: recycled pieces are measured from it, while
    // untouched ones still stand at their offsets from px.
    float p = f->body->position().x;
    EXPECT_NEAR(X(s.layers1, 0), p + 2.8f * 21, 1e-3);
    EXPECT_FLOAT_EQ(X(s.layers1, 1), px + 5);
    EXPECT_FLOAT_EQ(X(s.layers1, 2), px - 20);
    EXPECT_NEAR(X(s.layers2, 0), p + 2.6f * 21, 1e-3);
    EXPECT_FLOAT_EQ(X(s.layers2, 1), px + 22);
    EXPECT_NEAR(X(s.layers3, 0), p + 2.4f * 24, 1e-3);
    EXPECT_FLOAT_EQ(X(s.layers3, 1), px - 23);
    EXPECT_FLOAT_EQ(X(s.layers4, 0), px - 40);
    EXPECT_FLOAT_EQ(s.layers1[0]->transform().position().y, 2) << "moves change x only";

    // Only one pass per stop; a moving camera recycles again.
    s.layers1[1]->transform().SetPosition({p - 30, 2, 0});
    f->Frame(5);
    EXPECT_FLOAT_EQ(X(s.layers1, 1), p - 30);
    MoveCamera(0.5f);
    EXPECT_GT(X(s.layers1, 1), p + 50);
    Follow(true);
    f->Frame();
    EXPECT_FALSE(s._isStop);
}

TEST_F(Background, AutoMoveDriftsAllFourLayersWhateverTheCamera) {
    auto& s = *spawner;
    s.isAutoMove = true;
    for (auto* layer : {&s.layers1, &s.layers2, &s.layers3, &s.layers4}) Piece(*layer, px + 3);
    Follow(false);
    f->Frame(11);  // Start on the first frame, then ten ticks
    const float speeds[] = {0.05f, 0.1f, 0.15f, 0.15f};
    Layer* layers[] = {&s.layers1, &s.layers2, &s.layers3, &s.layers4};
    // The drift goes left and covers all eleven frames at 0.02 s each: layer 1 moves 0.05 × 0.02 ×
    // 11 = 0.011. One frame more or less would be 0.001, ten times the tolerance.
    for (int n = 0; n < 4; ++n) EXPECT_NEAR(X(*layers[n], 0), px + 3 - speeds[n] * 0.02f * 11, 1e-4) << n;
}

}  // namespace
