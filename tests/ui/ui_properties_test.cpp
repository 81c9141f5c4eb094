// The UI's animatable properties, as clips and property tweens reach them by name.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/anim/Properties.h"
#include "engine/core/Host.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

TEST(UiProperties, GroupAlphaAndImageFillAreNamedTargets) {
    mc::RegisterEngineComponents();
    mc::Host host;
    mc::GameObject& o = host.CreateObject("Panel");
    mc::Image& image = o.AddComponent<mc::Image>();
    mc::CanvasGroup& group = o.AddComponent<mc::CanvasGroup>();

    struct Case {
        const char* property;
        float write;
        float readBack;
    };
    // The rows run in order on one object, so the values checked after the loop are the last ones
    // written: 0.6 for the group's alpha and the clamped 1.0 for the fill.
    const Case cases[] = {
        {"CanvasGroup.alpha", 0.4f, 0.4f},
        {"Image.fillAmount", 0.3f, 0.3f},
        {"Image.fillAmount", 1.7f, 1.0f},  // the image clamps its fill
        {"alpha", 0.6f, 0.6f},             // a group's alpha comes before the image's colour
    };
    for (const Case& c : cases) {
        mc::PropertyTarget t;
        std::string error;
        ASSERT_TRUE(t.Resolve(o, c.property, error)) << c.property << ": " << error;
        t.Set(c.write);
        EXPECT_FLOAT_EQ(t.Get(), c.readBack) << c.property;
        EXPECT_FALSE(t.discrete()) << c.property;
    }
    EXPECT_FLOAT_EQ(group.alpha, 0.6f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    // The image's own alpha is still 1, which shows that the short name wrote to the group alone.
    EXPECT_FLOAT_EQ(image.color().a, 1.0f);

    // Without a group, "alpha" is the image's colour again.
    mc::GameObject& bare = host.CreateObject("Bare");
    mc::Image& only = bare.AddComponent<mc::Image>();
    mc::PropertyTarget t;
    std::string error;
    ASSERT_TRUE(t.Resolve(bare, "alpha", error)) << error;
    t.Set(0.25f);
    EXPECT_FLOAT_EQ(only.color().a, 0.25f);
    // A name that asks for a component the object lacks must fail to resolve and not fall back to
    // the image's alpha.
    EXPECT_FALSE(t.Resolve(bare, "CanvasGroup.alpha", error));
}

TEST(UiProperties, PropertyTweensFadeAGroupAndSweepAFill) {
    mc::RegisterEngineComponents();
    mc::Host host;
    // Tween::Property is given no runner, yet advancing this object moves the tweens, so it is
    // created before they are started.
    mc::Tweens tweens(host);
    mc::GameObject& o = host.CreateObject("Ring");
    mc::Image& image = o.AddComponent<mc::Image>();
    mc::CanvasGroup& group = o.AddComponent<mc::CanvasGroup>();
    // Both tweens run from the value found on the component to 1, so the starting zeros matter to
    // the numbers below.
    group.alpha = 0;
    image.SetFillAmount(0);
    mc::Tween::Property(o, "CanvasGroup.alpha", 1, 1).SetEase(mc::Ease::Linear);
    // Two yoyo loops of 2 seconds make 4 seconds in all, up to 1 and back to 0.
    mc::Tween::Property(o, "Image.fillAmount", 1, 2)
        .SetEase(mc::Ease::Linear)
        .SetLoops(2, mc::LoopType::Yoyo);
    tweens.Advance(0.5f, 0.5f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(image.fillAmount(), 0.25f, 1e-5f);
    // At 2.5 seconds the fade has long ended and holds 1. The fill is 0.5 seconds into its way
    // back: 1 - 0.5 / 2 = 0.75.
    tweens.Advance(2.0f, 2.0f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_NEAR(image.fillAmount(), 0.75f, 1e-5f);  // on its way back
    // This step goes to 4.5 seconds, past the end. The fill must stop at exactly 0, and both
    // finished tweens must have left the active count.
    tweens.Advance(2.0f, 2.0f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace
