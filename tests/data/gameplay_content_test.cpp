// The shipped gameplay content: the player's skeleton, templates, projectiles, HUD and the first
// level, checked against the rules the game's code relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/anim/Animations.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Host.h"
#include "engine/data/DataFiles.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Sprite.h"
#include "game/GameRegistry.h"
#include "game/level/ObjectPooler.h"
#include "profile/CharacterDatabase.h"
#include "profile/Context.h"
#include "profile/GunDatabase.h"
#include "tests/core/ShippedAsset.h"

namespace {

using nlohmann::json;

// The names the player's controller plays, in its enumeration order.
const char* const kPlayerAnimations[] = {"die",
                                         "die2",
                                         "jump",
                                         "jump_bot",
                                         "jump_melee",
                                         "jump_shoot",
                                         "jump_shootR",
                                         "jump_shoot_bot",
                                         "jump_shoot_botR",
                                         "jump_shoot_top",
                                         "jump_shoot_topR",
                                         "jump_throw",
                                         "jump_top",
                                         "melee",
                                         "run",
                                         "run_melee",
                                         "run_shoot",
                                         "run_shootR",
                                         "run_shoot_top",
                                         "run_shoot_topR",
                                         "run_throw",
                                         "run_top",
                                         "sit_idle",
                                         "sit_melee",
                                         "sit_move",
                                         "sit_move_melee",
                                         "sit_move_shoot",
                                         "sit_move_shootR",
                                         "sit_move_throw",
                                         "sit_shoot",
                                         "sit_shootR",
                                         "sit_throw",
                                         "stand_idle",
                                         "stand_idle_top",
                                         "stand_shoot",
                                         "stand_shootR",
                                         "stand_shoot_top",
                                         "stand_shoot_topR",
                                         "stand_throw_grenade"};
// Played once: they must come to rest; everything else loops.
const char* const kOnce[] = {"jump",           "jump_melee",          "jump_throw", "run_throw", "sit_throw",
                             "sit_move_throw", "stand_throw_grenade", "die",        "die2"};
// Substrings of a character id that mean "this character has a template of its own".
const char* const kOwnTemplateMarks[] = {"8", "7", "9", "10", "11", "12"};

// Catalogue entries must name this same asset in skeletonDataAsset, so their skins are looked up
// in the skeleton they declare.
const mc::SkeletonData& PlayerSkeleton() {
    return mctest::ShippedAsset<mc::SkeletonData>("Player");
}

const game::CharacterDatabase& Characters() {
    return mctest::ShippedAsset<game::CharacterDatabase>("Characters");
}

const game::GunDatabase& Guns() {
    return mctest::ShippedAsset<game::GunDatabase>("Guns");
}

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// can hold for bytes above 127.
std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Matches by substring, so an id that contains "18" counts because of the "8", while one whose
// only digit is 1 does not.
bool OwnTemplate(const std::string& id) {
    std::string low = Lower(id);
    for (const char* m : kOwnTemplateMarks)
        if (low.find(m) != std::string::npos) return true;
    return false;
}

/// A sprite name resolves through the sprite loader.
::testing::AssertionResult SpriteExists(const std::string& name) {
    // The loader's own message is carried into the failure, so a missing sprite reports both its
    // name and the reason.
    std::string error;
    if (mc::Sprite::LoadAsset(name, error)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "sprite '" << name << "': " << error;
}

// ------------------------------------------------------------------ skeleton

TEST(PlayerSkeleton, HasEveryAnimationTheControllerPlays) {
    // Looks up the controller's names one by one, then compares totals, so a missing animation and
    // a surplus one both fail.
    const mc::SkeletonData& d = PlayerSkeleton();
    // Guards the name table itself: dropping a row would otherwise just shrink the test.
    ASSERT_EQ(std::size(kPlayerAnimations), 39u);
    for (const char* name : kPlayerAnimations) {
        const mc::BoneAnimation* a = d.FindAnimation(name);
        ASSERT_NE(a, nullptr) << name;
        // Catches an animation that exists but is practically empty, for which the lookup alone
        // would pass.
        EXPECT_GT(a->duration, 0.05f) << name;
        EXPECT_FALSE(a->timelines.empty()) << name << " moves nothing";
    }
    // The 39 names are distinct and were all found above, so an equal total leaves no room for
    // another animation.
    EXPECT_EQ(d.animations.size(), 39u) << "no stray animations";
    // The tests below measure shots from "muzzle" to "aim". FindBone gives a negative index for an
    // unknown bone.
    for (const char* bone : {"muzzle", "aim", "hand", "melee"}) EXPECT_GE(d.FindBone(bone), 0) << bone;
}

// Turns each skin into one string and compares the strings, so two catalogue entries that would
// look the same on screen are caught.
TEST(PlayerSkeleton, EveryCatalogueSkinExistsAndEachLooksDifferent) {
    const mc::SkeletonData& d = PlayerSkeleton();
    const auto& db = Characters();
    ASSERT_GE(db.Count(), 8);
    std::map<std::string, std::string> looks;  // skin -> its attachments and colours, flattened
    for (const game::SkinData& s : db.skinList) {
        SCOPED_TRACE(s.SkinName);
        EXPECT_EQ(s.skeletonDataAsset, "Player");
        const mc::Skin* skin = d.FindSkin(s.skinState);
        ASSERT_NE(skin, nullptr) << "no skin '" << s.skinState << "'";
        std::string look;
        // The skin's slot lists run parallel to the skeleton's slots, so one index serves both.
        for (size_t slot = 0; slot < skin->bySlot.size(); ++slot)
            for (const auto& e : skin->bySlot[slot]) {
                // Each attachment adds slot name, sprite and packed colour. Colour is part of the
                // string, so a skin that merely recolours the same sprites still counts as
                // different.
                look += d.slots[slot].name + ":" + e.attachment.sprite + "/" +
                        std::to_string(e.attachment.color.ToRGBA8()) + ";";
                EXPECT_TRUE(SpriteExists(e.attachment.sprite));
            }
        // A skin may leave other slots bare, but without one of these a visible part of the body
        // would be gone.
        for (const char* slot : {"head", "torso", "legFront", "armFront", "bootFront"}) {
            int i = d.FindSlot(slot);
            // Stops before the index is cast to size_t, where -1 would become a huge value.
            ASSERT_GE(i, 0);
            EXPECT_FALSE(skin->bySlot[static_cast<size_t>(i)].empty()) << "skin dresses " << slot;
        }
        // Compared before the skin's own string is stored, so it doesn't meet itself. Two entries
        // sharing a skinState do meet here and fail.
        for (const auto& [other, otherLook] : looks) EXPECT_NE(look, otherLook) << "looks like " << other;
        looks[s.skinState] = look;
    }
    // The default skin is not in the catalogue, so its sprites need a pass of their own.
    const mc::Skin* def = d.defaultSkin();
    ASSERT_NE(def, nullptr);
    for (const auto& entries : def->bySlot)
        for (const auto& e : entries) EXPECT_TRUE(SpriteExists(e.attachment.sprite));
}

// The skeleton posed by the real animation service, facing right or mirrored.
struct PosedPlayer {
    // Declared before the animation service, which is constructed with it and therefore has to be
    // destroyed first.
    mc::Host host;
    mc::Animations animations{host};
    mc::SkeletonAnimation* anim = nullptr;

    // `facing` becomes the x scale: 1 faces right and -1 mirrors the whole skeleton, so one
    // document serves both directions.
    explicit PosedPlayer(float facing) {
        mc::RegisterEngineComponents();
        std::string doc = R"({"objects": [{"name": "P", "scale": [)" + std::to_string(facing) +
                          R"(, 1], "components": [{"type": "SkeletonAnimation", "skeletonData": "Player",
                          "initialSkinName": "rook", "animationName": "stand_idle"}]}]})";
        std::string error;
        // Follows the order a build needs: begin, build, end, and then activate the roots so that
        // frames reach them.
        host.BeginBuild();
        bool ok = mc::SceneLoader::BuildScene(host, json::parse(doc), "scenes/Pose.json", error);
        auto roots = host.EndBuild();
        EXPECT_TRUE(ok) << error;
        host.ActivateBuilt(roots);
        anim = host.Find("P")->GetComponent<mc::SkeletonAnimation>();
        // Runs a very short frame so that the bones are posed before a test reads them, with
        // hardly any animation time spent.
        host.Frame(0.001);
    }
    // Objects go while the animation service still exists; the members are destroyed after this
    // body has run.
    ~PosedPlayer() { host.DestroyAll(); }
    mc::Vec3 Bone(const char* name) const { return anim->GetBone(anim->FindBoneIndex(name)).position; }
    /// Degrees of the shot direction (aim point minus muzzle).
    float ShotAngle() const {
        // The direction is that of the vector from muzzle to aim. atan2 returns radians from -pi
        // to pi, and 57.29578 is 180 / pi, so straight down reads as -90.
        mc::Vec3 m = Bone("muzzle"), a = Bone("aim");
        return std::atan2(a.y - m.y, a.x - m.x) * 57.29578f;
    }
    float ShotLength() const {
        mc::Vec3 m = Bone("muzzle"), a = Bone("aim");
        return std::hypot(a.x - m.x, a.y - m.y);
    }
};

// Gives the shorter way round between two angles, from 0 to 180. For 179 and -179 the difference
// 358 becomes 2; for 270 and -90 it is 360, which fmod reduces to 0.
float AngleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

// Measures each pose twice: right after it starts, when the first shot may leave, and then through
// one second of looping, when recoil may move the barrel.
TEST(PlayerSkeleton, ShotsGoWhereEachPoseAimsFacingEitherWay) {
    struct Case {
        const char* animation;
        float degrees;  // facing right
        float kick;     // recoil may lift the barrel this much during the loop
    };
    // The allowed drift depends on the kind of pose: 0.5 degrees when not firing, 3 for the plain
    // shooting animations and 8 for those ending in R.
    const Case cases[] = {
        {"stand_idle", 0, 0.5f},
        {"stand_shoot", 0, 3},
        {"stand_shootR", 0, 8},
        {"stand_idle_top", 90, 0.5f},
        {"stand_shoot_top", 90, 3},
        {"stand_shoot_topR", 90, 8},
        {"run", 0, 0.5f},
        {"run_shoot", 0, 3},
        {"run_shootR", 0, 8},
        {"run_top", 45, 0.5f},
        {"run_shoot_top", 45, 3},
        {"run_shoot_topR", 45, 8},
        {"sit_idle", 0, 0.5f},
        {"sit_move", 0, 0.5f},
        {"sit_shoot", 0, 3},
        {"sit_shootR", 0, 8},
        {"sit_move_shoot", 0, 3},
        {"sit_move_shootR", 0, 8},
        {"jump", 0, 0.5f},
        {"jump_shoot", 0, 3},
        {"jump_shootR", 0, 8},
        {"jump_top", 90, 0.5f},
        {"jump_shoot_top", 90, 3},
        {"jump_shoot_topR", 90, 8},
        {"jump_bot", -90, 0.5f},
        {"jump_shoot_bot", -90, 3},
        {"jump_shoot_botR", -90, 8},
        {"melee", 0, 0.5f},
        {"run_melee", 0, 0.5f},
        {"sit_melee", 0, 0.5f},
        {"stand_throw_grenade", 0, 0.5f},
        {"run_throw", 0, 0.5f},
        {"jump_throw", 0, 0.5f},
    };
    for (float facing : {1.0f, -1.0f}) {
        // A new skeleton for each direction; the cases within one direction share it and replace
        // each other on track 0.
        PosedPlayer p(facing);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.animation) + (facing > 0 ? " facing right" : " facing left"));
            // Looped even for animations the game plays once, so that the samples below don't run
            // past the end.
            ASSERT_TRUE(p.anim->SetAnimation(0, c.animation, true));
            p.host.Frame(0.001);
            // Mirroring in x turns an angle into 180 minus itself: 0 becomes 180, 45 becomes 135
            // and 90 stays. For -90 this gives 270, which AngleGap treats as equal to -90.
            float want = facing > 0 ? c.degrees : 180 - c.degrees;
            EXPECT_LT(AngleGap(p.ShotAngle(), want), 0.5f) << "first shot: " << p.ShotAngle();
            // Muzzle and aim have to keep this distance in all poses, because code that uses the
            // vector's length would otherwise push a shot harder in some of them.
            EXPECT_NEAR(p.ShotLength(), 0.5f, 1e-3f) << "the push depends on it";
            float worst = 0;
            // Sixty steps of 1/60 second cover one second. The largest deviation is kept, so a
            // brief swing in the middle is not missed.
            for (int i = 0; i < 60; ++i) {
                p.host.Frame(1.0 / 60);
                worst = std::max(worst, AngleGap(p.ShotAngle(), want));
            }
            EXPECT_LE(worst, c.kick) << "aim wanders during the loop";
            // the muzzle is in front of the body, at a height a standing enemy can be hit at
            mc::Vec3 m = p.Bone("muzzle");
            // Applies to level poses alone: aiming up or down puts the muzzle above or below the
            // body. Multiplying x by facing makes "in front" positive in both directions.
            if (c.degrees == 0) {
                EXPECT_GT(m.x * facing, 0.4f);
                EXPECT_GT(m.y, 0.55f);
                EXPECT_LT(m.y, 1.3f);
            }
        }
    }
}

// Plays without looping for 90 steps of 1/60 second, so a one-shot has 1.5 seconds to finish.
TEST(PlayerSkeleton, OneShotsComeToRestAndDeathsEndLyingDown) {
    PosedPlayer p(1);
    for (const char* name : kOnce) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(p.anim->SetAnimation(0, name, false));
        for (int i = 0; i < 90; ++i) p.host.Frame(1.0 / 60);
        EXPECT_TRUE(p.anim->IsComplete(0));
    }
    for (const char* name : {"die", "die2"}) {
        SCOPED_TRACE(name);
        // Played again from the start, because the loop above has moved on since the first death
        // animation and the bones must be read in this one's last pose.
        ASSERT_TRUE(p.anim->SetAnimation(0, name, false));
        for (int i = 0; i < 90; ++i) p.host.Frame(1.0 / 60);
        mc::Vec3 head = p.Bone("head"), hip = p.Bone("hip");
        // Head and hip at nearly the same height means the body is flat; the two hip limits below
        // then place it on the ground.
        EXPECT_LT(std::fabs(head.y - hip.y), 0.2f) << "head level with the hip";
        EXPECT_LT(hip.y, 0.4f);
        EXPECT_GT(hip.y, 0.1f) << "lying on the ground, not in it";
    }
}

TEST(PlayerSkeleton, CrouchingFitsTheCrouchedHitBox) {
    // Crouched the head circle drops to 0.8 (radius 0.3) and the box tops out at 1.05.
    PosedPlayer p(1);
    for (const char* name : {"sit_idle", "sit_shoot", "sit_move", "sit_move_shoot"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(p.anim->SetAnimation(0, name, true));
        // Checks each of twenty frames, a third of a second, since a bob in the motion could lift
        // the head above the box for a moment.
        for (int i = 0; i < 20; ++i) {
            p.host.Frame(1.0 / 60);
            EXPECT_LT(p.Bone("head").y, 1.05f);
            EXPECT_LT(p.Bone("muzzle").y, 0.85f) << "a crouched shot goes under a standing one";
        }
    }
}

// ------------------------------------------------------------------ data files

// Every "type" in a document, and every template it instances.
void Walk(const json& j, std::set<std::string>& types, std::set<std::string>& instances) {
    // Recurses through objects and arrays and adds to both sets; plain values end the recursion.
    if (j.is_object()) {
        // An object that also has a "name" is skipped, since its "type" is then not taken as a
        // component type.
        if (auto t = j.find("type"); t != j.end() && t->is_string() && !j.contains("name"))
            types.insert(t->get<std::string>());
        if (auto t = j.find("template"); t != j.end() && t->is_string())
            instances.insert(t->get<std::string>());
        // Goes on into the values even after a match, because components and children can be
        // nested at any depth.
        for (auto& [k, v] : j.items()) Walk(v, types, instances);
    } else if (j.is_array()) {
        for (auto& v : j) Walk(v, types, instances);
    }
}

// Returns paths in the form the template loader and the pools use, without folder and extension.
std::vector<std::string> TemplatePaths() {
    std::vector<std::string> out;
    // The 15 is "templates/" (10) plus ".json" (5). "templates/Players/NewPlayer.json" has 32
    // characters, so 17 are kept from position 10: "Players/NewPlayer".
    for (const std::string& file : mc::DataFiles::List("templates", ".json", true))
        out.push_back(file.substr(std::string("templates/").size(), file.size() - 15));
    return out;
}

// Bullet pool of the first level as the scene file lists it: template paths.
std::vector<std::string> ScenePool(const char* pool) {
    // Reads the raw file instead of building the scene, so the pool can be checked without any
    // registered component. The pool object has to be at the top level of the scene.
    json scene = mc::DataFiles::ReadJson("scenes/MainGame.json");
    for (const json& o : scene["objects"])
        if (o.value("name", "") == pool)
            for (const json& comp : o["components"])
                if (comp.value("type", "") == "ObjectPooler")
                    return comp["pooledObjects"].get<std::vector<std::string>>();
    // FAIL would return from a function without giving a value, so the failure is added here and
    // the caller goes on with an empty list.
    ADD_FAILURE() << "no " << pool << " in MainGame";
    return {};
}

// A pool matches on the object's name, which comes from inside the template and may differ from
// its file name. A template without one gives "".
std::string TemplateName(const std::string& path) {
    return mc::DataFiles::ReadJson("templates/" + path + ".json").value("name", "");
}

// Builds the list of keys from the gun catalogue and holds it against the names in the scene's
// pool, so adding a gun level without its template fails here.
TEST(GameplayData, EveryGunLevelHasItsOwnBulletTemplateInTheLevelPool) {
    std::vector<std::string> pool = ScenePool("bulletPooler");
    std::vector<std::string> names;
    for (const std::string& path : pool) names.push_back(TemplateName(path));
    const auto& guns = Guns();
    ASSERT_EQ(guns.Count(), 7);
    // The casing is no gun level but is asked of the same pool, so it starts the list.
    std::vector<std::string> keys{"Cartouche"};
    // One key per level, counted from 0: a gun with three levels asks for its id followed by _0,
    // _1 and _2.
    for (const game::GunData& g : guns.gunList)
        for (size_t i = 0; i < g.gunList.size(); ++i) keys.push_back(g.id + "_" + std::to_string(i));
    // The casing plus 35 levels over the seven guns. A new level has to be reflected in this
    // number.
    EXPECT_EQ(keys.size(), 36u);
    for (const std::string& key : keys) {
        // The pool hands out the first member whose name contains the key: exactly one template may.
        int matches = 0;
        // Each comparison adds 0 or 1. Since matching is by substring, a key ending in _1 would
        // also match a name ending in _10, and one gun's id at the end of another's would clash
        // too.
        for (const std::string& n : names) matches += n.find(key) != std::string::npos;
        EXPECT_EQ(matches, 1) << key;
    }
    // Compares totals after the matching, so a surplus template makes the pool longer than the key
    // list.
    EXPECT_EQ(names.size(), keys.size()) << "nothing in the pool no gun asks for";
}

// Collects sprites and sounds per gun from the bullet files first and compares guns pairwise
// afterwards; levels of the same gun may share them.
TEST(GameplayData, EveryGunShotLooksAndSoundsItsOwn) {
    // Per gun (all its levels): the sprites and fire sounds it uses; no two guns share either.
    std::map<std::string, std::set<std::string>> sprites, sounds;
    for (const game::GunData& g : Guns().gunList)
        for (size_t i = 0; i < g.gunList.size(); ++i) {
            std::string key = g.id + "_" + std::to_string(i);
            // A std::function and not plain auto, because the lambda has to call itself by name.
            std::function<void(const json&)> visit = [&](const json& j) {
                if (j.is_object()) {
                    if (j.value("type", "") == "SpriteRenderer") sprites[g.id].insert(j.value("sprite", ""));
                    // A bullet may lack a fireSound, for example at one level, as long as its gun
                    // has a sound at some level.
                    if (j.value("type", "") == "Bullet" && j.contains("fireSound"))
                        sounds[g.id].insert(j["fireSound"].get<std::string>());
                    for (auto& [k, v] : j.items()) visit(v);
                } else if (j.is_array()) {
                    for (auto& v : j) visit(v);
                }
            };
            // Here the key is the file name in the Bullets folder, so the file has to be named
            // after the gun level as well.
            visit(mc::DataFiles::ReadJson("templates/Bullets/" + key + ".json"));
        }
    // A gun gets an entry only when a SpriteRenderer was found, so a total of seven means that no
    // gun is without one.
    ASSERT_EQ(sprites.size(), 7u);
    for (auto& [gun, set] : sprites) {
        EXPECT_FALSE(set.empty()) << gun;
        // The index operator creates an empty set for a gun with no sound, which this line then
        // reports.
        EXPECT_FALSE(sounds[gun].empty()) << gun << " is silent";
        for (auto& [other, otherSet] : sprites) {
            // A gun naturally shares everything with itself, so that pair is left out.
            if (other == gun) continue;
            for (const std::string& s : set)
                EXPECT_EQ(otherSet.count(s), 0u) << gun << " and " << other << ": " << s;
        }
        for (auto& [other, otherSounds] : sounds) {
            if (other == gun) continue;
            for (const std::string& s : sounds[gun])
                EXPECT_EQ(otherSounds.count(s), 0u) << gun << " and " << other;
        }
        for (const std::string& s : set) EXPECT_TRUE(SpriteExists(s));
    }
}

// Characters whose id carries one of the marks need a template of their own; for the others it is
// enough here that NewPlayer exists.
TEST(GameplayData, EveryCharacterHasAPlayerTemplate) {
    std::set<std::string> have;
    for (const std::string& p : TemplatePaths()) have.insert(p);
    EXPECT_TRUE(have.count("Players/NewPlayer"));
    for (const game::SkinData& s : Characters().skinList) {
        // The catalogue stores a product id, while template files are named after the shorter id
        // taken from it.
        std::string id = game::Context::IdFromProductId(s.inApp.id);
        if (!OwnTemplate(id)) continue;
        EXPECT_TRUE(have.count("Players/" + id)) << s.SkinName << " (" << id << ") has no template";
        json t = mc::DataFiles::ReadJson("templates/Players/" + id + ".json");
        std::string skin;
        // Reads the first component of the child called "character", so the one holding
        // initialSkinName has to stay first in the list. If there is no such child, the skin stays
        // empty and the comparison below fails.
        for (const json& child : t["children"])
            if (child.value("name", "") == "character")
                skin = child["components"][0].value("initialSkinName", "");
        EXPECT_EQ(skin, s.skinState) << "its own template wears its own skin";
    }
}

// Finds sprites by field name anywhere in the templates and the level, so a new component is
// covered without a change here as long as it uses one of these names.
TEST(GameplayData, HudAndLevelSpritesAllExist) {
    std::function<void(const json&, const std::string&)> visit = [&](const json& j, const std::string& file) {
        if (j.is_object()) {
            for (const char* field : {"sprite", "texture"}) {
                auto it = j.find(field);
                // A field of the same name may hold something other than text, which is not a
                // sprite name and is passed over.
                if (it == j.end() || !it->is_string()) continue;
                EXPECT_TRUE(SpriteExists(it->get<std::string>())) << file;
            }
            // These fields hold lists of names, so each entry is checked separately.
            for (const char* field : {"_gunSpri", "musicBtnSprites"}) {
                auto it = j.find(field);
                if (it == j.end()) continue;
                for (const json& s : *it) EXPECT_TRUE(SpriteExists(s.get<std::string>())) << file;
            }
            for (auto& [k, v] : j.items()) visit(v, file);
        } else if (j.is_array()) {
            for (auto& v : j) visit(v, file);
        }
    };
    for (const std::string& p : TemplatePaths())
        visit(mc::DataFiles::ReadJson("templates/" + p + ".json"), p);
    visit(mc::DataFiles::ReadJson("scenes/MainGame.json"), "MainGame");
    // Icons are named in the catalogues and not in the level or its templates, so the walk above
    // does not reach them.
    for (const game::GunData& g : Guns().gunList) EXPECT_TRUE(SpriteExists(g.previewIcon)) << g.id;
    for (const game::SkinData& s : Characters().skinList)
        EXPECT_TRUE(SpriteExists(s.bulletIcon)) << s.SkinName;
}

// ------------------------------------------------------------------ loaded with the real registries

class LoadedContent : public ::testing::Test {
protected:
    // Registration comes first, because both the loader and the KnownName check below depend on
    // it. The data is then read as plain JSON to compare its type names with the registry.
    void SetUp() override {
        mc::RegisterEngineComponents();
        game::RegisterGameComponents();
        mc::SceneLoader::Install(host);
        std::set<std::string> types, instances;
        for (const std::string& p : TemplatePaths())
            Walk(mc::DataFiles::ReadJson("templates/" + p + ".json"), types, instances);
        Walk(mc::DataFiles::ReadJson("scenes/MainGame.json"), types, instances);
        // Gathers all unknown names into one text, so a single run shows the full list. The tests
        // assert that it is empty before they load anything.
        for (const std::string& t : types)
            if (!mc::ComponentTypes::KnownName(t)) missing += (missing.empty() ? "" : ", ") + t;
    }
    // Clears the objects explicitly while the host is still whole, and also after a test that
    // stopped at a failed assertion.
    void TearDown() override { host.DestroyAll(); }
    mc::Host host;
    std::string missing;  // component types the content names that no code registers
};

// Loads each template by itself, so one that no scene uses yet is checked as well.
TEST_F(LoadedContent, EveryTemplateLoadsWithoutADataError) {
    ASSERT_TRUE(missing.empty()) << "the data names component types no code registers: " << missing;
    std::vector<std::string> paths = TemplatePaths();
    // Without a lower limit, an empty or misplaced data folder would make the loop run zero times
    // and the test pass.
    ASSERT_GE(paths.size(), 40u);
    for (const std::string& p : paths) {
        std::string error;
        mc::GameObject* t = host.templates().Load(p, error);
        EXPECT_NE(t, nullptr) << p << ": " << error;
        // Checked besides the pointer, since an object together with an error text is a failure
        // too.
        EXPECT_TRUE(error.empty()) << error;
    }
}

// Repeats the pool check on built objects: the JSON tests see paths and names, while this one
// shows that the references really resolve to loaded templates.
TEST_F(LoadedContent, MainGameBuildsAndItsPoolsHoldEveryKey) {
    ASSERT_TRUE(missing.empty()) << "the data names component types no code registers: " << missing;
    std::string error;
    host.BeginBuild();
    bool ok = mc::SceneLoader::BuildScene(host, mc::DataFiles::ReadJson("scenes/MainGame.json"),
                                          "scenes/MainGame.json", error);
    auto roots = host.EndBuild();
    ASSERT_TRUE(ok) << error;
    mc::GameObject* pool = nullptr;
    // Searches the built roots and not the host, because the scene is never activated.
    for (mc::GameObject* r : roots)
        if (r->name() == "bulletPooler") pool = r;
    ASSERT_NE(pool, nullptr);
    auto* pooler = pool->GetComponent<game::ObjectPooler>();
    ASSERT_NE(pooler, nullptr);
    std::set<std::string> names;
    for (auto& t : pooler->pooledObjects) {
        // A null handle has to stop the test here, as the next line reads through it.
        ASSERT_TRUE(t) << "a pooled template did not load";
        names.insert(t->name());
    }
    // Compares whole names, which is stricter than the substring match in the JSON test.
    for (const game::GunData& g : Guns().gunList)
        for (size_t i = 0; i < g.gunList.size(); ++i)
            EXPECT_TRUE(names.count(g.id + "_" + std::to_string(i))) << g.id << i;
    EXPECT_TRUE(names.count("Cartouche"));
    // Roots that are not handed to ActivateBuilt must be given back this way.
    host.DiscardBuild(roots);
}

}  // namespace
