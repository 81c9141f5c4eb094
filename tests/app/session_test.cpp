// A session installs the renderer's sprite lookups for as long as it lives, and puts back what was
// there when it goes: they are process-wide, and a later test (or session) must not find its own.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "engine/anim/SpriteSource.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiSprites.h"

namespace {

const mc::Sprite* NoSprite(std::string_view, std::string&) {
    return nullptr;
}
mc::Vec2 UnitSize(const mc::Sprite*) {
    return {1, 1};
}
const mc::Sprite* FindNone(std::string_view) {
    return nullptr;
}

TEST(SessionLookups, InstalledWhileItLivesAndPutBackAfter) {
    const mc::UiSprites::Loader oldLoader = mc::UiSprites::loader();
    const mc::UiSprites::Sizer oldSizer = mc::UiSprites::sizer();
    const mc::SpriteSource oldSource = mc::GetSpriteSource();
    mc::UiSprites::SetLoader(&NoSprite);
    mc::UiSprites::SetSizer(&UnitSize);
    mc::SetSpriteSource({&FindNone, &UnitSize});
    {
        app::SessionConfig config;
        config.loadSounds = false;
        app::Session session(config);
        EXPECT_EQ(mc::UiSprites::loader(), &mc::Sprite::LoadAsset);
        EXPECT_NE(mc::UiSprites::sizer(), &UnitSize);
        EXPECT_EQ(mc::GetSpriteSource().find, &mc::Sprite::Find);
    }
    EXPECT_EQ(mc::UiSprites::loader(), &NoSprite);
    EXPECT_EQ(mc::UiSprites::sizer(), &UnitSize);
    EXPECT_EQ(mc::GetSpriteSource().find, &FindNone);
    EXPECT_EQ(mc::GetSpriteSource().size, &UnitSize);
    mc::UiSprites::SetLoader(oldLoader);
    mc::UiSprites::SetSizer(oldSizer);
    mc::SetSpriteSource(oldSource);
}

}  // namespace
