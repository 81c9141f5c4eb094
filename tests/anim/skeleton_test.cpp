/*
 * Exercises the skeleton runtime against one small in-memory rig: key sampling, track queues,
 * events, skins, tints, bone lookup, UI painting and the refusal of malformed JSON. A typical test
 * builds a World, starts an animation on track 0, steps the Animations in quarter-second ticks and
 * then reads bone poses, the event log or the sprites a fake context recorded. The parsed rig is
 * shared between tests, so they change the component and leave the data alone. Tests about paused
 * clocks step the Host's frames instead, because that is where the clock's time scale comes in.
 * The expected numbers follow by hand from the rig's keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/anim/Animations.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SpriteSource.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Host.h"
#include "engine/data/DataFiles.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/UiPainter.h"

namespace {

using mc::SkeletonEventType;
using nlohmann::json;

// Many expectations are worked out from these numbers, so a change here means redoing them. At
// rest the arm is 1 unit from the root, the hand 2 and the gun 2.5. "swing" turns the arm 90
// degrees in one second, so its angle is 90 times the track time. "jump" takes its half-second
// length from its last key, while "idle" states its length because its last key is at 0.5. The red
// skin has only a body, and that body has no width or height, which covers both the fallback to
// the default skin and the fallback to the sprite's size.
const char* kRig = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}, {"name": "hand", "parent": "arm", "x": 1}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"},
            {"name": "gun", "bone": "hand", "attachment": "gun", "color": "#FFFFFF80"}],
  "skins": {"default": {"body": {"body": {"sprite": "box", "width": 2, "height": 1}},
                        "gun": {"gun": {"sprite": "pistol", "x": 0.5}}},
            "red": {"body": {"body": {"sprite": "box_red", "scaleX": 2}}}},
  "animations": {
    "swing": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
              "events": [{"time": 0.5, "name": "Ping", "int": 3}]},
    "idle": {"duration": 1, "slots": {"gun": {"attachment": [{"time": 0, "name": "gun"}, {"time": 0.5, "name": null}]}}},
    "jump": {"bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 2}]}}},
    "blink": {"slots": {"body": {"color": [{"time": 0, "color": "#FFFFFF", "curve": "stepped"},
                                           {"time": 1, "color": "#00000000"}]}}}
  }
})";

// Parsed on the first call and kept until the process ends, so the pointer given to
// SetSkeletonData stays valid for every component made here.
const mc::SkeletonData& Rig() {
    static std::unique_ptr<mc::SkeletonData> data = [] {
        std::string error;
        auto d = mc::SkeletonData::FromJson(json::parse(kRig), "rig", "skeletons/rig.json", error);
        EXPECT_TRUE(d) << error;
        return d;
    }();
    return *data;
}

// Collects the integer of each "Ping" event. The animation finds the method by the event's name,
// so the name in the call table has to match the one in the rig, and the component has to sit on
// the skeleton's own object.
class Pinger : public mc::Component {
public:
    std::vector<int> pings;
    void Ping(int n) { pings.push_back(n); }
    MC_CALLS(mc::Component, MC_CALL_ARG(Pinger, Ping, int))
};

// Hands out a distinct fake sprite per name and records draws.
class FakeContext : public mc::RenderContext {
public:
    std::vector<std::string> drawn;
    // Runs parallel to drawn, one entry per draw. Clearing only one of the two lists breaks the
    // pairing for later draws.
    std::vector<mc::Color> tints;
    const mc::Sprite* FindSprite(std::string_view name) override { return Fake(name); }
    void DrawSprite(const mc::Sprite* sprite, const mc::Affine&, mc::Color tint) override {
        drawn.push_back(NameOf(sprite));
        tints.push_back(tint);
    }
    static const mc::Sprite* Fake(std::string_view name) {
        static std::map<std::string, int, std::less<>> ids;
        static char storage[64];
        // An existing name keeps its number and a new one takes the current map size, so equal
        // names give equal pointers. The addresses serve purely as identities and are not read
        // through; storage has room for 64 names.
        auto it = ids.try_emplace(std::string(name), static_cast<int>(ids.size())).first;
        return reinterpret_cast<const mc::Sprite*>(&storage[it->second]);
    }
    // Works backwards by asking Fake for each known name and comparing pointers. A sprite added to
    // the rig must be added to this list too, or it is logged as "?".
    static std::string NameOf(const mc::Sprite* s) {
        for (const char* n : {"box", "box_red", "pistol"})
            if (Fake(n) == s) return n;
        return "?";
    }
};

// The host comes first because the animations and the object are built from it, and it must
// outlive them. The listener captures this, so a World has to stay where it was constructed.
struct World {
    mc::Host host;
    mc::Animations animations{host};
    mc::GameObject& obj = host.CreateObject("hero");
    mc::SkeletonAnimation& skel = obj.AddComponent<mc::SkeletonAnimation>();
    std::vector<std::string> log;
    World() {
        skel.SetSkeletonData(&Rig());
        skel.AddListener([this](const mc::SkeletonEventInfo& e) {
            // Indexed by the event type's value, so the order must match the enum. A line reads
            // "start swing", or "event swing Ping" when the event carries a name.
            static const char* kinds[] = {"start", "complete", "end", "event"};
            log.push_back(std::string(kinds[static_cast<int>(e.type)]) + " " + std::string(e.animation) +
                          (e.name.empty() ? "" : " " + std::string(e.name)));
        });
    }
    void Run(float seconds, float step = 0.25f) {
        // The small slack prevents an extra step when rounding leaves the sum just under the
        // target. A time that is no multiple of the step is rounded up: 0.6 s at 0.25 makes three
        // steps, 0.75 s in all.
        for (float t = 0; t + 1e-6f < seconds; t += step) animations.Advance(step, step);
    }
    // Reads the bone's local rotation. The index comes from the data, so the posed bones must keep
    // the data's order and the name must exist in the rig.
    float BoneRotation(const char* bone) { return skel.skeleton()->bones()[Rig().FindBone(bone)].rotation; }
};

TEST(Skeleton, OneShotCompletesOnceAndHoldsItsLastPose) {
    World w;
    ASSERT_TRUE(w.skel.SetAnimation(0, "swing", false));
    EXPECT_EQ(w.skel.currentAnimationName(), "swing");
    w.Run(0.5f);
    EXPECT_FLOAT_EQ(w.BoneRotation("arm"), 45);
    EXPECT_FALSE(w.skel.IsComplete());
    // Brings the track to 2.5 s, well past the one-second end, so the pose must stay at the last
    // key's 90 degrees and the completion must not be reported again.
    w.Run(2.0f);
    EXPECT_TRUE(w.skel.IsComplete());
    EXPECT_FLOAT_EQ(w.BoneRotation("arm"), 90);
    // There is no "end" line: an entry ends when it is replaced or cleared, not when its time runs
    // out.
    EXPECT_EQ(w.log, (std::vector<std::string>{"start swing", "event swing Ping", "complete swing"}));
    EXPECT_EQ(w.skel.currentAnimationName(), "swing");  // still current, held
}

TEST(Skeleton, LoopCompletesEachPassAndFiresItsEventsEachPass) {
    World w;
    Pinger& p = w.obj.AddComponent<Pinger>();
    w.skel.SetAnimation(0, "swing", true);
    // Two full passes and a half. The event falls at 0.5, 1.5 and 2.5 s, and the last one counts
    // because the final step lands exactly on its key.
    w.Run(2.5f);
    EXPECT_EQ(p.pings, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(w.log, (std::vector<std::string>{"start swing", "event swing Ping", "complete swing",
                                               "event swing Ping", "complete swing", "event swing Ping"}));
    // A loop reports each pass as complete, yet the entry itself never counts as finished.
    EXPECT_FALSE(w.skel.IsComplete());
    EXPECT_FLOAT_EQ(w.BoneRotation("arm"), 45);
}

TEST(Skeleton, QueuedAnimationStartsAfterTheCurrentOne) {
    struct Case {
        // Zero waits for the current entry's end, a positive delay is a track time of that entry,
        // and a negative one counts back from its end: 1 - 0.25 = 0.75.
        float delay;
        float switchAt;  // track time of the first entry when the second takes over
    };
    for (Case c : {Case{0, 1}, Case{0.5f, 0.5f}, Case{-0.25f, 0.75f}}) {
        World w;
        w.skel.SetAnimation(0, "swing", false);
        ASSERT_TRUE(w.skel.AddAnimation(0, "jump", false, c.delay));
        // Stops one step short of the switch. The two steps that follow reach the switch and then
        // go 0.25 s into the jump.
        w.Run(c.switchAt - 0.25f);
        EXPECT_EQ(w.skel.currentAnimationName(), "swing") << c.delay;
        w.Run(0.5f);
        EXPECT_EQ(w.skel.currentAnimationName(), "jump") << c.delay;
        // 0.25 s of leftover time went into the jump: y = 2 * 0.25 / 0.5.
        const auto& root = w.skel.skeleton()->bones()[0];
        EXPECT_FLOAT_EQ(root.y, 1.0f) << c.delay;
        EXPECT_FLOAT_EQ(w.BoneRotation("arm"), 0) << "the swing's keys are gone";
        // The order is part of the contract: the old entry's end is reported directly before its
        // successor's start.
        auto end = std::find(w.log.begin(), w.log.end(), "end swing");
        ASSERT_NE(end, w.log.end());
        EXPECT_EQ(*(end + 1), "start jump");
    }
}

TEST(Skeleton, AddOnAnEmptyTrackWaitsItsDelay) {
    World w;
    w.skel.AddAnimation(0, "jump", false, 0.5f);
    w.Run(0.5f);
    // The delay is just used up here, so the jump is at its own time 0. A quarter second later it
    // is halfway through its 0.5 s rise to 2, hence 1.
    EXPECT_FLOAT_EQ(w.skel.skeleton()->bones()[0].y, 0);
    w.Run(0.25f);
    EXPECT_FLOAT_EQ(w.skel.skeleton()->bones()[0].y, 1);
}

TEST(Skeleton, ClearAndReplaceReportTheEnd) {
    World w;
    w.skel.SetAnimation(0, "swing", true);
    w.skel.SetAnimation(0, "idle", true);
    w.skel.ClearTrack(0);
    // No time has passed, so these lines are written during the calls themselves. Replacing a loop
    // gives an end without a complete, and clearing the track ends the entry without starting
    // another.
    EXPECT_EQ(w.log, (std::vector<std::string>{"start swing", "end swing", "start idle", "end idle"}));
    EXPECT_EQ(w.skel.currentAnimationName(), "");
    EXPECT_FALSE(w.skel.SetAnimation(0, "moonwalk", true));  // unknown names are ignored
    // The name is valid here; it is the track number that is out of range.
    EXPECT_FALSE(w.skel.SetAnimation(99, "swing", true));
    EXPECT_EQ(w.skel.currentAnimationName(), "");
}

TEST(Skeleton, SkinSwitchChangesAttachments) {
    World w;
    FakeContext ctx;
    // Nothing has been played yet, so this draws the setup pose, in the order of the slots.
    w.skel.Draw(ctx);
    EXPECT_EQ(ctx.drawn, (std::vector<std::string>{"box", "pistol"}));
    EXPECT_EQ(w.skel.skinName(), "default");
    ASSERT_TRUE(w.skel.SetSkin("red"));
    ctx.drawn.clear();
    w.skel.Draw(ctx);
    // The red skin has its own body; the gun falls back to the default skin.
    EXPECT_EQ(ctx.drawn, (std::vector<std::string>{"box_red", "pistol"}));
    // A refused skin leaves the current one in place.
    EXPECT_FALSE(w.skel.SetSkin("purple"));
    EXPECT_EQ(w.skel.skinName(), "red");

    // The initial skin field and a rebuild, as the level start does.
    w.skel.initialSkinName = "red";
    w.skel.Initialize(true);
    ctx.drawn.clear();
    w.skel.Draw(ctx);
    EXPECT_EQ(ctx.drawn.front(), "box_red");
}

TEST(Skeleton, AttachmentKeysAndTheSetupPoseComeBack) {
    World w;
    FakeContext ctx;
    w.skel.SetAnimation(0, "idle", true);
    w.Run(0.75f);
    w.skel.Draw(ctx);
    EXPECT_EQ(ctx.drawn, (std::vector<std::string>{"box"}));  // gun keyed off at 0.5
    // "swing" has no attachment keys, so the gun can only return if the slot goes back to its
    // setup attachment. Without that reset the null key of "idle" would keep it hidden.
    w.skel.SetAnimation(0, "swing", true);
    w.Run(0.25f);
    ctx.drawn.clear();
    w.skel.Draw(ctx);
    EXPECT_EQ(ctx.drawn, (std::vector<std::string>{"box", "pistol"}));
}

TEST(Skeleton, TintMultipliesSlotAndKeyedColours) {
    World w;
    const mc::Color tint{1, 0, 0, 1};
    w.skel.SetColor(tint);
    EXPECT_EQ(w.skel.color(), tint);  // read back exactly
    w.skel.SetAnimation(0, "blink", false);
    FakeContext ctx;
    // The first colour key is stepped, so halfway to the next key the body is still plain white
    // and the tint alone shows. With a linear curve it would already be half faded.
    w.Run(0.5f);
    w.skel.Draw(ctx);
    ASSERT_EQ(ctx.tints.size(), 2u);
    EXPECT_EQ(ctx.tints[0], (mc::Color{1, 0, 0, 1}));
    EXPECT_NEAR(ctx.tints[1].a, 128.0f / 255.0f, 1e-6f);  // the gun slot's own colour
    // Reaches the key at 1 s, where the body's alpha is 0. Such a slot is skipped altogether
    // rather than drawn with a clear tint.
    w.Run(0.5f);
    ctx.drawn.clear();
    w.skel.Draw(ctx);
    EXPECT_EQ(ctx.drawn, (std::vector<std::string>{"pistol"}));  // body keyed transparent
}

TEST(Skeleton, BoneWorldPositionFollowsItsAnimatedParent) {
    struct Case {
        float scaleX;
        float time;
        float angle;
    };
    // The last case mirrors the object, which must flip the bone's x offset and leave y as it was.
    for (Case c : {Case{1, 0.5f, 45}, Case{1, 1, 90}, Case{-1, 0.5f, 45}}) {
        World w;
        w.obj.transform().SetLocalPosition({10, 0, 0});
        w.obj.transform().SetLocalScale({c.scaleX, 1, 1});
        mc::GameObject& muzzle = w.host.CreateObject("muzzle");
        auto& follower = muzzle.AddComponent<mc::BoneFollower>();
        follower.skeleton = &w.skel;
        follower.SetBone("hand");
        w.skel.SetAnimation(0, "swing", false);
        w.Run(c.time);
        float r = c.angle * mc::kDeg2Rad;
        // The arm's pivot stays 1 unit from the root and the hand circles it at radius 1. At 45
        // degrees that gives x = 10 + 1 + 0.707 = 11.707 and y = 0.707; mirrored, x is 10 - 1.707
        // = 8.293.
        mc::Vec3 expected{10 + c.scaleX * (1 + std::cos(r)), std::sin(r), 0};
        mc::BonePose hand = w.skel.FindBone("hand");
        ASSERT_TRUE(hand.found);
        EXPECT_NEAR(hand.position.x, expected.x, 1e-5f) << c.scaleX << " " << c.time;
        EXPECT_NEAR(hand.position.y, expected.y, 1e-5f) << c.scaleX << " " << c.time;
        // No host frame has run, so stepping the animations alone must have carried the follower
        // along.
        EXPECT_NEAR(muzzle.transform().position().x, expected.x, 1e-5f);
        EXPECT_NEAR(muzzle.transform().position().y, expected.y, 1e-5f);
        // Mirrored, the hand points along 135 degrees instead of the keyed 45, so the plain angle
        // is no longer the value to compare.
        if (c.scaleX > 0) {
            EXPECT_NEAR(muzzle.transform().rotation(), c.angle, 1e-4f);
        }
    }
    World w;
    EXPECT_FALSE(w.skel.FindBone("tail").found);
}

TEST(Skeleton, TimeScaleAndPausedClock) {
    World w;
    w.skel.timeScale = 0.5f;
    w.skel.SetAnimation(0, "swing", false);
    // One second at half speed is 0.5 s of track time, hence 45 degrees.
    w.Run(1.0f);
    EXPECT_FLOAT_EQ(w.BoneRotation("arm"), 45);
    w.host.clock().timeScale = 0;
    w.host.Frame(0.25);
    EXPECT_FLOAT_EQ(w.BoneRotation("arm"), 45);  // scaled time stands still
    w.skel.unscaledTime = true;
    w.host.Frame(0.25);
    // Unscaled time ignores the stopped clock but not the component's own half speed: 0.25 s
    // becomes 0.125 s, which adds 11.25 degrees.
    EXPECT_FLOAT_EQ(w.BoneRotation("arm"), 45 + 90 * 0.125f);
}

TEST(Skeleton, QueriesOnTheData) {
    World w;
    EXPECT_TRUE(w.skel.HasAnimation("jump"));
    // Names are matched with their case.
    EXPECT_FALSE(w.skel.HasAnimation("Jump"));
    EXPECT_FLOAT_EQ(w.skel.GetAnimationDuration("swing"), 1);
    EXPECT_FLOAT_EQ(w.skel.GetAnimationDuration("jump"), 0.5f);
    // An unknown name gives 0 instead of an error, so a zero length does not prove that the
    // animation exists.
    EXPECT_FLOAT_EQ(w.skel.GetAnimationDuration("nothing"), 0);
    std::vector<std::string_view> names;
    w.skel.GetAnimationNames(names);
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(w.skel.skeletonDataName(), "rig");
}

TEST(Skeleton, MalformedDataIsRefusedNamingFileAndField) {
    struct Case {
        const char* patch;  // JSON merged over the rig
        // The path of the offending value, with array indexes, as the message must quote it.
        const char* field;
    };
    const Case cases[] = {
        {R"({"bones": []})", "bones"},
        {R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "leg"}]})", "bones[1].parent"},
        {R"({"bones": [{"name": "root"}, {"name": "root", "parent": "root"}]})", "bones[1].name"},
        {R"({"slots": [{"name": "body", "bone": "spine"}]})", "slots[0].bone"},
        {R"({"skins": {"default": {"hat": {}}}})", "skins.default.hat"},
        {R"({"skins": {"default": {"body": {"body": {"sprite": null}}}}})", "skins.default.body.body.sprite"},
        {R"({"animations": {"swing": {"bones": {"arm": {"rotate": [{"time": 1}, {"time": 0}]}}}}})",
         "animations.swing.bones.arm.rotate[1].time"},
        {R"({"animations": {"swing": {"bones": {"arm": {"rotate": [{"time": 0, "curve": "wobbly"}]}}}}})",
         "animations.swing.bones.arm.rotate[0].curve"},
        {R"({"animations": {"swing": {"bones": {"arm": {"spin": []}}}}})", "animations.swing.bones.arm.spin"},
        {R"({"animations": {"idle": {"slots": {"gun": {"color": [{"time": 0, "color": "red"}]}}}}})",
         "animations.idle.slots.gun.color[0].color"},
        {R"({"animations": {"swing": {"events": [{"time": 0.5}]}}})", "animations.swing.events[0].name"},
        {R"({"colour": 1})", "colour"},
    };
    for (const Case& c : cases) {
        json doc = json::parse(kRig);
        // A merge patch joins objects key by key, replaces arrays whole and deletes a key whose
        // value is null. So the "sprite": null case tests a missing sprite, and a patched bones
        // array drops the bones that slots and animations still refer to; the message must name
        // the patched field even then.
        doc.merge_patch(json::parse(c.patch));
        std::string error;
        auto d = mc::SkeletonData::FromJson(doc, "bad", "skeletons/bad.json", error);
        EXPECT_FALSE(d) << c.patch;
        // Searching backwards from position 0 can only match at the start, so this checks a
        // prefix.
        EXPECT_EQ(error.rfind("skeletons/bad.json: ", 0), 0u) << error;
        // The quotes make the match exact: 'bones' is not satisfied by a message about
        // 'bones[1].parent'.
        EXPECT_NE(error.find(std::string("'") + c.field + "'"), std::string::npos)
            << error << " / " << c.field;
    }
}

TEST(Skeleton, BrokenFileOnDiskIsRefusedByTheLoader) {
    // The data root is shared by the whole process. It has to be put back, since the humanoid test
    // loads from it.
    const std::string saved = mc::DataFiles::Root();
    // The process id keeps test processes running side by side out of each other's folders.
    auto dir = std::filesystem::temp_directory_path() / ("mc_skel_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "skeletons");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader reads it.
    std::ofstream(dir / "skeletons" / "broken.json") << R"({"bones": [{"name": "root", "x": "far"}]})";
    std::ofstream(dir / "skeletons" / "garbled.json") << R"({"bones": [)";
    mc::DataFiles::SetRoot(dir.string());
    std::string error;
    EXPECT_EQ(mc::SkeletonData::LoadAsset("broken", error), nullptr);
    EXPECT_NE(error.find("skeletons/broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("bones[0].x"), std::string::npos) << error;
    EXPECT_EQ(mc::SkeletonData::LoadAsset("garbled", error), nullptr);
    EXPECT_NE(error.find("skeletons/garbled.json"), std::string::npos) << error;
    EXPECT_EQ(mc::SkeletonData::LoadAsset("absent", error), nullptr);
    EXPECT_NE(error.find("skeletons/absent.json"), std::string::npos) << error;
    mc::DataFiles::SetRoot(saved);
    std::filesystem::remove_all(dir);
}

// Keeps the arguments of each sprite draw for checking. Clips, fills and text are ignored, and
// measured text has no size.
class RecordingPainter : public mc::UiPainter {
public:
    struct Call {
        const mc::Sprite* sprite;
        mc::Rect rect;
        mc::Color tint;
        float degrees;
    };
    std::vector<Call> calls;
    void PushClip(const mc::Rect&) override {}
    void PopClip() override {}
    void FillRect(const mc::Rect&, mc::Color) override {}
    void DrawSprite(const mc::Sprite* s, const mc::Rect& r, mc::Color tint, float degrees,
                    const mc::ImageFill*) override {
        calls.push_back({s, r, tint, degrees});
    }
    void DrawText(std::string_view, const mc::Rect&, const mc::TextStyle&) override {}
    mc::Vec2 MeasureText(std::string_view, const mc::TextStyle&, float) override { return {}; }
};

TEST(SkeletonGraphic, PaintsInTheUiAndSwapsDataAndSkinAtRunTime) {
    mc::Host host;
    mc::Animations animations(host);
    mc::GameObject& view = host.CreateObject("graphic");
    auto& g = view.AddComponent<mc::SkeletonGraphic>();
    // Multiplied by the scale given to Paint: 10 times 2 makes 20 canvas units per skeleton unit
    // in the first paint.
    g.unitsToCanvas = 10;
    g.SetSkeletonData(&Rig(), "red");
    EXPECT_EQ(g.skinName(), "red");
    // A process-wide hook: the first function finds a sprite by name, the second gives its size,
    // here 0.5 x 0.5 for every sprite. It is emptied further down, so later tests do not inherit
    // it.
    mc::SetSpriteSource({[](std::string_view n) { return FakeContext::Fake(n); },
                         [](const mc::Sprite*) {
                             return mc::Vec2{0.5f, 0.5f};
                         }});
    RecordingPainter p;
    g.Paint(p, {100, 50}, 2);
    ASSERT_EQ(p.calls.size(), 2u);
    // Red body: no size of its own, so the sprite's 0.5 x 0.5, scaled 2 x 1 by the attachment, at the root.
    EXPECT_EQ(p.calls[0].sprite, FakeContext::Fake("box_red"));
    EXPECT_FLOAT_EQ(p.calls[0].rect.w, 0.5f * 2 * 20);
    EXPECT_FLOAT_EQ(p.calls[0].rect.h, 0.5f * 20);
    EXPECT_FLOAT_EQ(p.calls[0].rect.Center().x, 100);
    // The gun sits on the hand, 2.5 units right of the root.
    EXPECT_FLOAT_EQ(p.calls[1].rect.Center().x, 100 + 2.5f * 20);

    // Alpha 0 shows nothing (an "off" preview).
    g.SetColor({1, 1, 1, 0});
    p.calls.clear();
    g.Paint(p, {0, 0}, 1);
    EXPECT_TRUE(p.calls.empty());

    // Swapped back to the default skin; the UI clock runs while the game is paused.
    g.SetColor({1, 1, 1, 1});
    g.SetSkeletonData(&Rig());
    host.clock().timeScale = 0;
    g.SetAnimation(0, "swing", true);
    // The game clock is stopped, so these 45 degrees can only come from unscaled time.
    host.Frame(0.5);
    EXPECT_NEAR(g.skeleton()->bones()[1].rotation, 45, 1e-4f);
    mc::SetSpriteSource({});
    p.calls.clear();
    g.Paint(p, {0, 0}, 1);
    ASSERT_EQ(p.calls.size(), 2u);
    // Without a source the sprite is null, but the call is still made, with a rectangle taken from
    // the attachment's own size.
    EXPECT_EQ(p.calls[0].sprite, nullptr);
    EXPECT_FLOAT_EQ(p.calls[0].rect.w, 2 * 10);  // the attachment's own width
    // The gun has no rotation of its own; it inherits the arm's through the hand.
    EXPECT_NEAR(p.calls[1].degrees, 45, 1e-4f);
}

TEST(Skeleton, ExampleHumanoidLoadsAndRuns) {
    std::string error;
    const mc::SkeletonData* d = mc::SkeletonData::LoadAsset("humanoid", error);
    ASSERT_TRUE(d) << error;
    EXPECT_GT(d->AnimationDuration("idle"), 0);
    EXPECT_GT(d->AnimationDuration("run"), 0);
    EXPECT_TRUE(d->FindSkin("default"));
    EXPECT_GE(d->skins.size(), 2u);
    EXPECT_GE(d->FindBone("muzzle"), 0);

    mc::Host host;
    mc::Animations animations(host);
    // The template below names its component by this string, so the type is registered before the
    // template is built.
    mc::ComponentTypes::Register<mc::SkeletonAnimation>("SkeletonAnimation");
    json doc = json::parse(R"({"name": "Hero", "components": [{"type": "SkeletonAnimation",
        "skeletonData": "humanoid", "initialSkinName": "ember", "animationName": "run", "loop": true}]})");
    auto tmpl = mc::SceneLoader::BuildTemplate(host, doc, "templates/Hero.json", error);
    ASSERT_TRUE(tmpl) << error;
    mc::GameObject* hero = host.Instantiate(*tmpl);
    auto* s = hero->GetComponent<mc::SkeletonAnimation>();
    ASSERT_TRUE(s && s->valid());
    // No frame has run yet: instantiating alone must apply the skin and start the animation.
    EXPECT_EQ(s->skinName(), "ember");
    EXPECT_EQ(s->currentAnimationName(), "run");
    mc::Vec3 before = s->FindBone("muzzle").position;
    for (int i = 0; i < 5; ++i) host.Frame(0.05);
    EXPECT_NE(s->FindBone("muzzle").position, before);  // the arm swings
    FakeContext ctx;
    s->Draw(ctx);
    EXPECT_GE(ctx.drawn.size(), 6u);

    // A bad asset name fails when the template is built, before any object exists, and the message
    // names both the scene field and the file.
    doc["components"][0]["skeletonData"] = "nobody";
    EXPECT_FALSE(mc::SceneLoader::BuildTemplate(host, doc, "templates/Hero.json", error));
    EXPECT_NE(error.find("skeletonData"), std::string::npos) << error;
    EXPECT_NE(error.find("skeletons/nobody.json"), std::string::npos) << error;
}

}  // namespace
