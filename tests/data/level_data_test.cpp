// The level data checker run on every gameplay scene the game ships, and on small broken scenes
// that it must refuse with the file, the object and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/core/Host.h"
#include "engine/data/DataFiles.h"
#include "engine/data/SceneLoader.h"
#include "game/GameRegistry.h"
#include "tests/data/LevelCheck.h"

namespace {

using nlohmann::json;

// Hands scene documents to the level checker and judges the lines it reports. The fixture
// registers the engine's and the game's components and installs the scene loader on one host,
// which the checks then share. Shipped scenes are read from disk and must give an empty report.
// The faulty ones start from GoodLevel, which borrows its bullet and effect lists from a shipped
// scene; a small function then damages the copy through Named, or the rules are made stricter. A
// fault counts as reported when a single line holds all the expected fragments.
class LevelData : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration runs again for each test in the process, so it has to tolerate being
        // repeated.
        mc::RegisterEngineComponents();
        game::RegisterGameComponents();
        mc::SceneLoader::Install(host);
    }
    void TearDown() override { host.DestroyAll(); }
    // The file name is only a label here, nothing is read from it; the cases look for it in the
    // report to prove that the checker passes it on.
    std::vector<std::string> Check(const json& doc, const mctest::LevelRules& rules = {}) {
        return mctest::CheckLevel(host, doc, "scenes/Broken.json", rules);
    }
    // Each entry is put on a new line of its own, so an empty report adds nothing to a failure
    // message.
    static std::string Lines(const std::vector<std::string>& v) {
        std::string s;
        for (const std::string& l : v) s += "\n  " + l;
        return s;
    }
    mc::Host host;
};

TEST_F(LevelData, EveryShippedGameplaySceneKeepsTheRules) {
    struct Case {
        const char* scene;
        mctest::LevelRules rules;
    };
    // The rules are the least number of checkpoints, the least number of fight zones, and whether
    // a last-enemy trigger is required. MainGame, for example, needs 3 checkpoints, 4 fight zones
    // and a last enemy.
    const Case cases[] = {
        {"TestLevel", {2, 1, false}},
        {"MainGame", {3, 4, true}},
        {"MainGame_zone2", {5, 5, true}},
        {"MainGame_zone3", {5, 5, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::string file = std::string("scenes/") + c.scene + ".json";
        json doc = mc::DataFiles::ReadJson(file);
        // A scene that does not read as an object ends the whole test, while problems in a
        // readable scene are only recorded, so the scenes after it are still checked.
        ASSERT_TRUE(doc.is_object()) << file;
        std::vector<std::string> problems = mctest::CheckLevel(host, doc, file, c.rules);
        EXPECT_TRUE(problems.empty()) << Lines(problems);
    }
}

TEST_F(LevelData, TheTestLevelTriesEveryEnemyKind) {
    json doc = mc::DataFiles::ReadJson("scenes/TestLevel.json");
    std::set<std::string> asked;
    // If the document has no "objects", the subscript yields null and the loop runs zero times;
    // every kind below is then reported as missing.
    for (const json& o : doc["objects"])
        for (const json& comp : o.value("components", json::array()))
            if (comp.value("type", "") == "EnableEnemy") asked.insert(comp.value("name", ""));
    for (const char* kind :
         {"Soldier01", "Soldier03", "Soldier05", "Captain", "FrogMan", "Masknell", "Shobu", "Dog", "Bug_1",
          "FlyWorm", "UFO1", "Girida", "D-Cokka", "Tara", "Predator", "Turret"}) {
        bool found = false;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "Soldier01_Rifle" counts for "Soldier01", but a name with the kind further in does
        // not.
        for (const std::string& a : asked) found = found || a.rfind(kind, 0) == 0;
        EXPECT_TRUE(found) << kind;
    }
}

// A small level that passes: one trigger in a fight zone, the pools of the real game, two grounds.
json GoodLevel() {
    // Taking the bullet and effect lists from a shipped scene keeps this level in step with the
    // templates that guns and enemies ask for, with no second list to maintain.
    json guns = mc::DataFiles::ReadJson("scenes/TestLevel.json");
    json bullets, effects;
    for (const json& o : guns["objects"]) {
        // Reads the first component, so the pooler must stay first on both objects. If an object
        // is renamed, its list stays null and the check of the undamaged level is where that
        // shows.
        if (o.value("name", "") == "bulletPooler") bullets = o["components"][0]["pooledObjects"];
        if (o.value("name", "") == "effectPooler") effects = o["components"][0]["pooledObjects"];
    }
    // The doubled braces matter: nlohmann turns a brace list into an object only when each item is
    // a pair starting with a string, so the extra level makes "components" an array holding one
    // object.
    auto pool = [](const char* name, json templates) {
        return json{
            {"name", name},
            {"position", {0, -20}},
            {"components", {{{"type", "ObjectPooler"}, {"pooledObjects", templates}, {"numberObject", 0}}}}};
    };
    // The offset makes x the left edge and the object's y the top of the ground. Ground1 at -10
    // with width 30 spans -10 to 20, and its top is -2.6 - 1.5 + 1.5 = -2.6.
    auto ground = [](const char* name, float x, float w) {
        return json{
            {"name", name},
            {"layer", "Ground"},
            {"position", {x, -2.6}},
            {"components", {{{"type", "BoxCollider2D"}, {"size", {w, 3}}, {"offset", {w / 2, -1.5}}}}}};
    };
    // With no offset the trigger is centred on x: at 5 and 0.6 wide it covers 4.7 to 5.3. Only the
    // flag tells a checkpoint from a fight zone.
    auto zone = [](const char* name, float x, bool checkpoint) {
        return json{{"name", name},
                    {"position", {x, -2.6}},
                    {"components",
                     {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {0.6, 8}}},
                      {{"type", "CheckHeadPlayer"}, {"isCheckPoint", checkpoint}}}}};
    };
    // The positions depend on each other. The spawner at 15 lies between the fight zone at 10 and
    // the checkpoint at 25, and the grounds leave a pit from 20 to 22.5 that still passes; the
    // cases below shift these numbers.
    return json{
        {"settings", json::object()},
        {"objects",
         {{{"name", "Main Camera"},
           {"components",
            {{{"type", "GameController"},
              {"gundataBase", "Guns"},
              {"enemyPooler", "@enemyPooler"},
              {"bulletPooler", "@bulletPooler"},
              {"effectPooler", "@effectPooler"}}}}},
          pool("enemyPooler", {"Enemies/Soldier01_Rifle", "Enemies/Masknell"}),
          pool("bulletPooler", bullets),
          pool("effectPooler", effects),
          ground("Ground1", -10, 30),
          ground("Ground2", 22.5, 30),
          zone("CheckPoint1", 5, true),
          zone("CheckPoint2", 25, true),
          zone("FightZone1", 10, false),
          {{"name", "Spawner"},
           {"position", {15, -2.6}},
           {"components", {{{"type", "EnableEnemy"}, {"name", "Soldier01_Rifle"}, {"number", 1}}}}}}}};
}

// Returns a reference into the document, so callers edit the level in place. The first object with
// the name wins, and adding to "objects" may leave the reference dangling.
json& Named(json& doc, const std::string& name) {
    for (json& o : doc["objects"])
        if (o.value("name", "") == name) return o;
    // A wrong name is recorded as a failure and the caller gets this shared null to write into.
    // Subscripting null builds objects and arrays as needed, so a plain assignment such as the one
    // to the spawner's name still runs.
    static json none;
    ADD_FAILURE() << "no " << name;
    return none;
}

TEST_F(LevelData, TheCheckerPassesASoundLevelAndNamesTheFileAndFieldOfEachFault) {
    // The undamaged level must pass first, otherwise a line found below might come from the base
    // level and not from the fault. The second Check runs only when the first one fails, to fill
    // the message.
    ASSERT_TRUE(Check(GoodLevel(), {2, 1, false}).empty()) << Lines(Check(GoodLevel(), {2, 1, false}));
    struct Case {
        const char* fault;
        void (*breakIt)(json&);
        mctest::LevelRules rules;
        std::vector<std::string> report;  // all of these in one line of the report
    };
    const Case cases[] = {
        {"a trigger asks for a kind the pool lacks",
         [](json& d) { Named(d, "Spawner")["components"][0]["name"] = "Shobu"; },
         {},
         {"scenes/Broken.json", "Spawner", "EnableEnemy.name", "'Shobu'", "enemyPooler"}},
        {"a trigger's key is contained in two template names",
         [](json& d) {
             // Two pooled names now contain "Soldier01". With only the rifle template pooled, the
             // same key gives the different report that the next case expects.
             Named(d, "enemyPooler")["components"][0]["pooledObjects"].push_back("Enemies/Soldier01_Grenade");
             Named(d, "Spawner")["components"][0]["name"] = "Soldier01";
         },
         {},
         {"scenes/Broken.json", "EnableEnemy.name", "ambiguous", "Soldier01_Rifle", "Soldier01_Grenade"}},
        {"a trigger's key is only part of a template name",
         [](json& d) { Named(d, "Spawner")["components"][0]["name"] = "Soldier01"; },
         {},
         {"scenes/Broken.json", "EnableEnemy.name", "only matches Soldier01_Rifle"}},
        {"a gun level has no bullet",
         [](json& d) {
             json& list = Named(d, "bulletPooler")["components"][0]["pooledObjects"];
             // Removes every entry equal to the name. If the shipped list no longer held it,
             // nothing would change and the case would fail for want of a report.
             list.erase(std::remove(list.begin(), list.end(), json("Bullets/BulletC_3")), list.end());
         },
         {},
         {"scenes/Broken.json", "Main Camera", "GameController.gundataBase", "'BulletC_3'", "bulletPooler"}},
        {"a bullet key matches two templates",
         [](json& d) {
             // One added entry is enough to make the key ambiguous only because the borrowed list
             // already has an entry that matches it.
             Named(d, "bulletPooler")["components"][0]["pooledObjects"].push_back("Bullets/BulletM_1");
         },
         {},
         {"scenes/Broken.json", "GameController.gundataBase", "'BulletM_1'", "ambiguous"}},
        {"an enemy's crash effect is not pooled",
         [](json& d) {
             json& list = Named(d, "effectPooler")["components"][0]["pooledObjects"];
             list.erase(std::remove(list.begin(), list.end(), json("Effects/UnitExplosion")), list.end());
         },
         {},
         {"scenes/Broken.json", "Masknell", "Masknell.particleExplosion", "'UnitExplosion'", "effectPooler"}},
        {"a tank's death effect is not pooled",
         [](json& d) {
             // The good level pools only Soldier01_Rifle and Masknell, so the tank has to be
             // added. Masknell asks for the same effect, which is why the expected line must name
             // Girida.
             Named(d, "enemyPooler")["components"][0]["pooledObjects"].push_back("Enemies/Girida");
             json& list = Named(d, "effectPooler")["components"][0]["pooledObjects"];
             list.erase(std::remove(list.begin(), list.end(), json("Effects/UnitExplosion")), list.end());
         },
         {},
         {"scenes/Broken.json", "Girida", "Girida.particleExplosion", "'UnitExplosion'", "effectPooler"}},
        {"the gun tank's death effect is not pooled",
         [](json& d) {
             Named(d, "enemyPooler")["components"][0]["pooledObjects"].push_back("Enemies/D-Cokka");
             json& list = Named(d, "effectPooler")["components"][0]["pooledObjects"];
             list.erase(std::remove(list.begin(), list.end(), json("Effects/UnitExplosion")), list.end());
         },
         {},
         {"scenes/Broken.json", "D-Cokka", "DCokka.particleExplosion", "'UnitExplosion'"}},
        {"the missile car's death effect is not pooled",
         [](json& d) {
             Named(d, "enemyPooler")["components"][0]["pooledObjects"].push_back("Enemies/Tara");
             json& list = Named(d, "effectPooler")["components"][0]["pooledObjects"];
             list.erase(std::remove(list.begin(), list.end(), json("Effects/UnitExplosion")), list.end());
         },
         {},
         {"scenes/Broken.json", "Tara", "Tara.particleExplosion", "'UnitExplosion'"}},
        {"a creature's shot's impact effect is not pooled",
         [](json& d) {
             // The soldier's shot uses the same effect, so the full path Turret/Gun/Bullet is what
             // tells this report from the one in the next case.
             Named(d, "enemyPooler")["components"][0]["pooledObjects"].push_back("Enemies/Turret");
             json& list = Named(d, "effectPooler")["components"][0]["pooledObjects"];
             list.erase(std::remove(list.begin(), list.end(), json("Effects/NormalExplosion")), list.end());
         },
         {},
         {"scenes/Broken.json", "Turret/Gun/Bullet", "Bullet.particleExplosion", "'NormalExplosion'"}},
        {"a shot's impact effect is not pooled",
         [](json& d) {
             json& list = Named(d, "effectPooler")["components"][0]["pooledObjects"];
             list.erase(std::remove(list.begin(), list.end(), json("Effects/NormalExplosion")), list.end());
         },
         {},
         {"scenes/Broken.json", "Soldier01_Rifle/Bullet", "Bullet.particleExplosion", "'NormalExplosion'"}},
        {"a pool entry names no template",
         [](json& d) {
             Named(d, "enemyPooler")["components"][0]["pooledObjects"].push_back("Enemies/Nobody");
         },
         {},
         {"scenes/Broken.json", "enemyPooler", "pooledObjects"}},
        {"checkpoints out of order",
         [](json& d) {
             // Moves it from 25 to 2, which is left of CheckPoint1 at 5.
             Named(d, "CheckPoint2")["position"] = {2, -2.6};
         },
         {},
         {"scenes/Broken.json", "CheckPoint2", "CheckHeadPlayer.isCheckPoint", "not right of"}},
        {"too few checkpoints and fight zones for the rules",
         [](json&) {},
         {3, 2, false},
         {"scenes/Broken.json", "2 checkpoints, fewer than 3"}},
        {"no last monster where one is needed",
         [](json&) {},
         {0, 0, true},
         {"scenes/Broken.json", "EnableEnemy.isLastEnemy", "0 triggers"}},
        {"a fight zone with nothing to fight",
         [](json& d) {
             // Moves the only spawner from 15 to 40, beyond CheckPoint2 at 25, so nothing is left
             // for the fight zone at 10.
             Named(d, "Spawner")["position"] = {40, -2.6};
         },
         {},
         {"scenes/Broken.json", "FightZone1", "CheckHeadPlayer", "no encounter trigger"}},
        {"a pit wider than a jump",
         [](json& d) {
             // The first ground still ends at 20, so the pit grows from 2.5 to 4.5 wide; the
             // checker's limit has to lie between those two.
             Named(d, "Ground2")["position"] = {24.5, -2.6};
         },
         {},
         {"scenes/Broken.json", "BoxCollider2D", "pit from x 20", "wider than a jump"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case damages a fresh level, so no fault carries over to the next.
        json doc = GoodLevel();
        c.breakIt(doc);
        std::vector<std::string> problems = Check(doc, c.rules);
        bool found = false;
        for (const std::string& line : problems) {
            bool all = true;
            // All the parts must be in the same line; parts spread over several lines do not
            // count. Further lines in the report are allowed, since one change can cause more than
            // one problem.
            for (const std::string& part : c.report) all = all && line.find(part) != std::string::npos;
            found = found || all;
        }
        EXPECT_TRUE(found) << "report:" << Lines(problems);
    }
}

}  // namespace
