/*
 * Feeds sprite documents to the parser, the asset loader and the scene builder, checking the
 * values read and the text of the errors. Inline documents go straight to Parse; the file tests
 * write documents into a temporary data folder and load them by name. The data root is shared by
 * the whole process, so the fixture must put the old one back, or later tests such as the one over
 * the shipped sprites would search a deleted folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/data/DataFiles.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using nlohmann::json;

// Each document is valid JSON with one fault in its content. The error must give the path to the
// field, with the index of the shape, as in shapes[1].rect for the second shape.
TEST(Sprite, BrokenDocumentsAreRefusedNamingTheField) {
    struct Case {
        const char* doc;
        const char* mentions;
    };
    // Some cases turn on a limit: a polygon of two points is too few, and a border of 6 + 6 = 12
    // does not fit a canvas 10 wide.
    const Case cases[] = {
        {R"({"size": [1, 1]})", "'shapes'"},
        {R"({"size": [0, 1], "shapes": []})", "'size'"},
        {R"({"size": "big", "shapes": []})", "'size'"},
        {R"({"shapes": [], "colour": "#FF0000"})", "unknown field 'colour'"},
        {R"({"shapes": [{"type": "blob"}]})", "'shapes[0].type'"},
        {R"({"shapes": [{"type": "circle", "center": [1, 1]}]})", "'shapes[0].radius'"},
        {R"({"shapes": [{"type": "circle", "center": [1, 1], "radius": -2}]})", "'shapes[0].radius'"},
        {R"({"shapes": [{"type": "rect", "rect": [0, 0, 1, 1]}, {"type": "rect", "rect": [0, 0, 1]}]})",
         "'shapes[1].rect'"},
        {R"({"shapes": [{"type": "polygon", "points": [[0, 0], [1, 1]]}]})", "'shapes[0].points'"},
        {R"({"shapes": [{"type": "line", "points": [[0, 0], [1, "x"]]}]})", "shapes[0].points"},
        {R"({"shapes": [{"type": "rect", "rect": [0, 0, 1, 1], "fill": "red"}]})", "'shapes[0].fill'"},
        {R"({"shapes": [{"type": "rect", "rect": [0, 0, 1, 1], "wobble": 2}]})", "unknown field 'wobble'"},
        {R"({"shapes": [{"type": "rect", "rect": [0, 0, 1, 1], "gradient": {"colors": ["#FFFFFF"]}}]})",
         "'shapes[0].gradient.colors'"},
        {R"({"shapes": [{"type": "rect", "rect": [0, 0, 1, 1], "gradient": {"type": "radial", "colors": ["#FFFFFF", "#000000"], "center": [0, 0]}}]})",
         "'shapes[0].gradient.radius'"},
        {R"({"canvas": [10, 10], "border": [6, 0, 6, 0], "shapes": []})", "'border'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        std::string error;
        auto sprite = mc::Sprite::Parse(json::parse(c.doc), "Test", error);
        EXPECT_EQ(sprite, nullptr);
        // Only a fragment is looked for, so the rest of the message may change freely.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(Sprite, ReadsSizePivotAndDefaults) {
    std::string error;
    auto s = mc::Sprite::Parse(json::parse(R"({"size": [2, 1], "pivot": [0.5, 0],
        "shapes": [{"type": "circle", "center": [50, 50], "radius": 40, "fill": "#FF0000"}]})"),
                               "Ball", error);
    ASSERT_NE(s, nullptr) << error;
    EXPECT_EQ(s->size(), (mc::Vec2{2, 1}));
    EXPECT_EQ(s->canvas(), (mc::Vec2{200, 100}));  // default: 100 design units a world unit
    // The pivot is a share of the size measured from the lower left: 0.5 x 2 puts the left edge at
    // -1, and 0 puts the bottom at 0.
    EXPECT_EQ(s->localBounds(), (mc::Rect{-1, 0, 2, 1}));
    ASSERT_EQ(s->shapes().size(), 1u);
    // A circle's single radius fills both axes.
    EXPECT_EQ(s->shapes()[0].radii, (mc::Vec2{40, 40}));
    EXPECT_FALSE(s->hasBorder());
}

class SpriteFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before SetRoot replaces it.
        _oldRoot = mc::DataFiles::Root();
        _dir = std::filesystem::temp_directory_path() / ("mc_sprites_" + std::to_string(::getpid()));
        // Props has to exist up front, because opening an output file does not create folders.
        std::filesystem::create_directories(_dir / "sprites" / "Props");
        mc::DataFiles::SetRoot(_dir.string());
    }
    void TearDown() override {
        mc::DataFiles::SetRoot(_oldRoot);
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a test loads it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(_dir / rel) << text; }
    std::filesystem::path _dir;
    std::string _oldRoot;
};

TEST_F(SpriteFiles, LoadErrorsNameTheFileAndTheField) {
    Write("sprites/Props/BadBox.json", R"({"shapes": [{"type": "roundRect", "rect": [0, 0, 10, 10]}]})");
    // Cut off in the middle of the array: a syntax error must also come back as null with a
    // message.
    Write("sprites/Props/Broken.json", R"({"shapes": [)");
    std::string error;
    // An asset name gains sprites/ in front and .json behind. Each load here expects a different
    // file name, so text left in error by an earlier call cannot satisfy a later check.
    EXPECT_EQ(mc::Sprite::LoadAsset("Props/BadBox", error), nullptr);
    EXPECT_NE(error.find("sprites/Props/BadBox.json"), std::string::npos) << error;
    EXPECT_NE(error.find("shapes[0].radius"), std::string::npos) << error;
    EXPECT_EQ(mc::Sprite::LoadAsset("Props/Broken", error), nullptr);
    EXPECT_NE(error.find("sprites/Props/Broken.json"), std::string::npos) << error;
    EXPECT_EQ(mc::Sprite::LoadAsset("Props/Missing", error), nullptr);
    EXPECT_NE(error.find("sprites/Props/Missing.json"), std::string::npos) << error;
}

TEST_F(SpriteFiles, LoadsOnceAndSceneFieldsReferToIt) {
    Write("sprites/Props/Tile.json",
          R"({"size": [3, 1], "shapes": [{"type": "rect", "rect": [0, 0, 300, 100], "fill": "#00FF00"}]})");
    std::string error;
    const mc::Sprite* a = mc::Sprite::LoadAsset("Props/Tile", error);
    ASSERT_NE(a, nullptr) << error;
    // The same pointer comes back, so renderers may share and compare sprites by address.
    EXPECT_EQ(mc::Sprite::LoadAsset("Props/Tile", error), a);

    mc::Host host;
    // EndBuild is called whether or not the scene was accepted, as it closes the build and hands
    // back the roots; these are then activated on success or discarded on failure.
    auto build = [&](const char* doc, std::string& err) {
        host.BeginBuild();
        bool ok = mc::SceneLoader::BuildScene(host, json::parse(doc), "scenes/Test.json", err);
        auto roots = host.EndBuild();
        if (ok)
            host.ActivateBuilt(roots);
        else
            host.DiscardBuild(roots);
        return ok;
    };
    ASSERT_TRUE(build(R"({"objects": [{"name": "Floor", "scale": [2, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "Props/Tile", "sortingLayer": "Background", "color": "#FF000080"}]}]})",
                      error))
        << error;
    auto* r = host.Find("Floor")->GetComponent<mc::SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetSprite(), a);
    // Sprite size (3, 1) times object scale (2, 1).
    EXPECT_EQ(r->size(), (mc::Vec2{6, 1}));  // world width of the sprite, scale included
    EXPECT_EQ(r->sortingLayer, "Background");
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_NEAR(r->color().a, 128 / 255.0f, 1e-6f);

    // The message must join both levels: the scene field that made the reference and the sprite
    // file it led to.
    EXPECT_FALSE(build(
        R"({"objects": [{"name": "X", "components": [{"type": "SpriteRenderer", "sprite": "Props/Nope"}]}]})",
        error));
    EXPECT_NE(error.find("'sprite'"), std::string::npos) << error;
    EXPECT_NE(error.find("sprites/Props/Nope.json"), std::string::npos) << error;
    // Scene data refuses an unknown layer, whereas a name set directly on the renderer is accepted
    // and draws on Default.
    EXPECT_FALSE(build(
        R"({"objects": [{"name": "Y", "components": [{"type": "SpriteRenderer", "sortingLayer": "Sky"}]}]})",
        error));
    EXPECT_NE(error.find("'sortingLayer'"), std::string::npos) << error;
    EXPECT_NE(error.find("Characters"), std::string::npos) << error;  // the known names are listed
    host.DestroyAll();
}

TEST(Sprite, EveryShippedSpriteLoads) {
    // The game's own sprite files parse and rasterise.
    auto files = mc::DataFiles::List("sprites", ".json");
    // With an empty list the loop below would pass without checking a single sprite.
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files) {
        // For sprites/Props/Tile.json, 23 characters, this keeps the 10 after the first 8:
        // Props/Tile.
        std::string name = f.substr(8, f.size() - 8 - 5);  // strip "sprites/" and ".json"
        std::string error;
        const mc::Sprite* s = mc::Sprite::LoadAsset(name, error);
        // Does not stop at the first failure, so one run reports every sprite that fails to load.
        EXPECT_NE(s, nullptr) << f << ": " << error;
    }
}

}  // namespace
