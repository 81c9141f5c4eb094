/*
 * Checks how a property name becomes a live target on an object. Resolve turns text such as
 * "scale.x" or "Gauge.level" into a target, Set and Get then work through it, and the tests
 * compare the results with the object's own state. Failed lookups and targets whose component has
 * been destroyed are covered too.
 */
#include <gtest/gtest.h>

#include "engine/anim/Properties.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Host.h"
#include "engine/render/Renderer2D.h"

namespace {

// Four different channel values make it visible if a write to one channel disturbs another.
class Glow : public mc::Component, public mc::Colored {
public:
    mc::Color value{0.1f, 0.2f, 0.3f, 0.4f};
    mc::Color color() const override { return value; }
    void SetColor(mc::Color c) override { value = c; }
};

// One field for each registered type: float, int and bool.
class Gauge : public mc::Component {
public:
    float level = 0;
    int notches = 0;
    bool lit = false;
};

// Each test that needs these names calls this itself, so it can run alone; repeated registration
// must therefore be harmless.
void RegisterGauge() {
    mc::ComponentTypes::Register<Gauge>("Gauge");
    mc::AnimProperties::RegisterField<Gauge>("Gauge", "level", &Gauge::level);
    mc::AnimProperties::RegisterField<Gauge>("Gauge", "notches", &Gauge::notches);
    mc::AnimProperties::RegisterField<Gauge>("Gauge", "lit", &Gauge::lit);
}

TEST(Properties, NamedTargetsReadAndWrite) {
    RegisterGauge();
    mc::Host host;
    mc::GameObject& o = host.CreateObject("o");
    Glow& glow = o.AddComponent<Glow>();
    Gauge& gauge = o.AddComponent<Gauge>();

    struct Case {
        const char* property;
        float write;
        float readBack;
        bool discrete;
    };
    // Floats come back as written, while discrete targets convert: 2.6 rounds to 3 notches, 0.6
    // turns `lit` on and 0.2 turns `enabled` off.
    const Case cases[] = {
        {"position.x", 2, 2, false},        {"position.y", -3, -3, false},
        {"position.z", 4, 4, false},        {"scale.x", 0.5f, 0.5f, false},
        {"scale.y", 2, 2, false},           {"rotation", 90, 90, false},
        {"alpha", 0.25f, 0.25f, false},     {"color.g", 0.75f, 0.75f, false},
        {"Gauge.level", 0.3f, 0.3f, false}, {"Gauge.notches", 2.6f, 3, true},
        {"Gauge.lit", 0.6f, 1, true},       {"Gauge.enabled", 0.2f, 0, true},
    };
    for (const Case& c : cases) {
        mc::PropertyTarget t;
        std::string error;
        ASSERT_TRUE(t.Resolve(o, c.property, error)) << c.property << ": " << error;
        t.Set(c.write);
        EXPECT_FLOAT_EQ(t.Get(), c.readBack) << c.property;
        EXPECT_EQ(t.discrete(), c.discrete) << c.property;
    }
    EXPECT_EQ(o.transform().localPosition(), (mc::Vec3{2, -3, 4}));
    // Only green and alpha were written, so red and blue keep their starting values.
    EXPECT_EQ(glow.value, (mc::Color{0.1f, 0.75f, 0.3f, 0.25f}));
    EXPECT_EQ(gauge.notches, 3);
    EXPECT_TRUE(gauge.lit);
    EXPECT_FALSE(gauge.enabled());

    mc::PropertyTarget active;
    std::string error;
    ASSERT_TRUE(active.Resolve(o, "active", error));
    active.Set(0);
    EXPECT_FALSE(o.activeSelf());
}

TEST(Properties, UnknownNamesSayWhy) {
    RegisterGauge();
    mc::Host host;
    mc::GameObject& plain = host.CreateObject("plain");
    struct Case {
        const char* property;
        const char* reason;
    };
    // The object has no components, so "alpha" finds nothing to colour and the registered Gauge is
    // absent; "Engine" was never registered at all.
    const Case cases[] = {{"wobble", "unknown property"},
                          {"alpha", "nothing coloured"},
                          {"Gauge.level", "has no component Gauge"},
                          {"Engine.thrust", "no animatable property"}};
    for (const Case& c : cases) {
        mc::PropertyTarget t;
        std::string error;
        EXPECT_FALSE(t.Resolve(plain, c.property, error)) << c.property;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.property << ": " << error;
        EXPECT_FALSE(t.alive());
    }
}

TEST(Properties, TargetDiesWithItsComponent) {
    mc::Host host;
    mc::GameObject& o = host.CreateObject("o");
    Glow& glow = o.AddComponent<Glow>();
    mc::PropertyTarget t;
    std::string error;
    ASSERT_TRUE(t.Resolve(o, "alpha", error));
    host.Destroy(&glow);
    // An empty frame lets the host finish the removal before the target is checked.
    host.Frame(0);
    EXPECT_FALSE(t.alive());
    t.Set(1);  // ignored, no crash
    // A dead target reads as 0, not as the last value it held.
    EXPECT_FLOAT_EQ(t.Get(), 0);
}

}  // namespace
