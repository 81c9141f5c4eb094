/*
 * Checks the game's catalogues of guns and characters, the smaller records beside them and the
 * registry of templates, from plain values up to whole scenes. The gun and character tests fill
 * records in code, write preferences into a memory store and check the answers derived from both,
 * so each depends on the store starting empty. The document tests parse small JSON texts and look
 * for the file and field in the refusal. The scene tests go the longest way: a document is
 * registered as a scene, loaded at once, and its components are then read back from the host.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/data/Fields.h"
#include "engine/data/SceneLoader.h"
#include "profile/CatalogueAsset.h"
#include "profile/CharacterDatabase.h"
#include "profile/DefaultSkinData.h"
#include "profile/GunDatabase.h"
#include "profile/ItemInfor.h"
#include "profile/ListItem.h"
#include "profile/MoneyDatabase.h"
#include "profile/Prefs.h"
#include "profile/RandomNumber.h"
#include "profile/TemplateRegistry.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using json = nlohmann::json;
using game::GunData;
using game::GunDatabase;
using game::Prefs;

// Builds a gun with rising levels: level i has cap 10 * (i + 1) and price 100 * (i + 1), so index
// 2 has cap 30. At least one level must be asked for, because the last one is changed afterwards.
GunData Gun(const char* id, int levels) {
    GunData g;
    g.id = id;
    for (int i = 0; i < levels; ++i)
        g.gunList.push_back({10 * (i + 1), 0.5f + 0.1f * static_cast<float>(i), 100 * (i + 1)});
    // The price is what the step up from a level costs, and nothing lies above the top.
    g.gunList.back().money = 0;
    return g;
}

// The base opens a new memory store for each test, so an absent key really is absent.
class Catalogue : public mctest::ProfileTest {};

// Three rules apply in order. "max" equal to 1 puts every gun at its top; otherwise the gun named
// by "DefaultBullet" is at its top, except BulletN, which keeps its stored level; otherwise the
// stored level counts, limited to the levels that exist.
TEST_F(Catalogue, GunIndexFollowsMaxDefaultBulletAndStoredLevels) {
    const GunData guns[] = {Gun("BulletS", 5), Gun("BulletN", 5), Gun("BulletM", 5)};
    struct Case {
        const char* what;
        int max;                        // -1: key absent
        const char* defaultBullet;      // null: key absent
        int storedS, storedN, storedM;  // -99: key absent
        int indexS, indexN, indexM;
    };
    // All guns have five levels, so the top index is 4. In the last row 99 comes down to 4 and -5
    // up to 0. The lower-case "bullets" does not match BulletS, which therefore stays at its
    // stored 1.
    const Case cases[] = {
        {"empty save", -1, nullptr, -99, -99, -99, 0, 0, 0},
        {"stored levels", 0, "None", 2, 1, 3, 2, 1, 3},
        {"max", 1, "None", 2, 1, 3, 4, 4, 4},
        {"max beats everything", 1, "BulletN", 0, 0, 0, 4, 4, 4},
        {"max other than 1", 2, "None", 2, 1, 3, 2, 1, 3},
        {"default gun at its top", 0, "BulletS", 1, 1, 1, 4, 1, 1},
        {"basic default gun keeps its level", 0, "BulletN", 1, 2, 3, 1, 2, 3},
        {"default bullet compared exactly", 0, "bullets", 1, 2, 3, 1, 2, 3},
        {"stored beyond the top", 0, "None", 99, -5, 4, 4, 0, 4},
    };
    for (const Case& c : cases) {
        // Keys a case leaves out must be absent and not left over from the case before.
        store.DeleteAll();
        if (c.max >= 0) Prefs::SetInt("max", c.max);
        if (c.defaultBullet) Prefs::SetString("DefaultBullet", c.defaultBullet);
        if (c.storedS != -99) Prefs::SetInt("GUN_LEVEL_BulletS", c.storedS);
        if (c.storedN != -99) Prefs::SetInt("GUN_LEVEL_BulletN", c.storedN);
        if (c.storedM != -99) Prefs::SetInt("GUN_LEVEL_BulletM", c.storedM);
        EXPECT_EQ(guns[0].Index(), c.indexS) << c.what;
        EXPECT_EQ(guns[1].Index(), c.indexN) << c.what;
        EXPECT_EQ(guns[2].Index(), c.indexM) << c.what;
        // Comparing addresses shows that the current level is the entry in the list itself and not
        // a copy of it.
        EXPECT_EQ(&guns[0].CurrentLevel(), &guns[0].gunList[static_cast<size_t>(c.indexS)]) << c.what;
    }
}

// Nothing about the level is cached in the gun, so a change in the preferences shows at the next
// call. "max" only hides the stored level: once it is back at 0, the index is 2 again.
TEST_F(Catalogue, GunIndexIsReadOnEveryAccess) {
    GunData gun = Gun("BulletC", 5);
    EXPECT_EQ(gun.Index(), 0);
    Prefs::SetInt("GUN_LEVEL_BulletC", 2);
    EXPECT_EQ(gun.Index(), 2);
    EXPECT_EQ(gun.CurrentLevel().cap, 30);
    Prefs::SetInt("max", 1);
    EXPECT_EQ(gun.Index(), 4);
    EXPECT_EQ(&gun.CurrentLevel(), &gun.MaxLevel());
    Prefs::SetInt("max", 0);
    EXPECT_EQ(gun.Index(), 2);
    EXPECT_EQ(gun.MaxIndex(), 4);
}

// With three levels the stored index goes from absent to 1 and then 2. The third call returns
// false and leaves the stored 2 alone. The store is read directly, which shows that the level was
// written and not just remembered.
TEST_F(Catalogue, UpgradeStoresTheNextLevelWithoutFlushAndStopsAtTheTop) {
    GunData gun = Gun("BulletD", 3);
    ASSERT_TRUE(gun.Upgrade());
    EXPECT_EQ(store.GetInt("GUN_LEVEL_BulletD", -1), 1);
    ASSERT_TRUE(gun.Upgrade());
    EXPECT_EQ(gun.Index(), 2);
    EXPECT_FALSE(gun.Upgrade());
    EXPECT_EQ(store.GetInt("GUN_LEVEL_BulletD", -1), 2);

    // An empty level list gives a top index of -1 while the current index stays 0, so callers must
    // not use that index on the list themselves. A refused upgrade writes no key.
    GunData none;
    none.id = "BulletX";
    EXPECT_EQ(none.MaxIndex(), -1);
    EXPECT_EQ(none.Index(), 0);
    EXPECT_EQ(none.CurrentLevel().cap, 0) << "a gun without levels answers a level of zeros";
    EXPECT_EQ(none.MaxLevel().money, 0);
    EXPECT_FALSE(none.Upgrade());
    EXPECT_FALSE(store.HasKey("GUN_LEVEL_BulletX"));
}

// "BulletM" is contained in entries 0 and 2, and the later one wins, so the order of the list
// matters to this lookup. The search by id compares whole names and gives entry 0. An index
// outside the list gives null.
TEST_F(Catalogue, PlayerFindsTheLastGunContainingTheName) {
    GunDatabase db;
    db.gunList = {Gun("BulletM", 2), Gun("BulletN", 2), Gun("BulletMM", 2), Gun("Geranade", 2)};
    EXPECT_EQ(db.FindContaining("BulletM"), &db.gunList[2]);
    EXPECT_EQ(db.FindContaining("Geranade"), &db.gunList[3]);
    EXPECT_EQ(db.FindContaining("BulletZ"), nullptr);
    EXPECT_EQ(db.FindById("BulletM"), &db.gunList[0]);
    EXPECT_EQ(db.At(1), &db.gunList[1]);
    EXPECT_EQ(db.At(4), nullptr);
    EXPECT_EQ(db.At(-1), nullptr);
}

// Three things make a character free: its own flag, a stored key of "Free" plus the full product
// id, or one of "Free" plus only the last part of that id. The third skin's id has no prefix, so
// both keys are the same for it.
TEST_F(Catalogue, CharacterIsFreeFromTheStartOrOnceGranted) {
    game::CharacterDatabase db;
    db.skinList.resize(3);
    db.skinList[0].isFree = true;
    db.skinList[0].inApp = game::Inapp("com.quillfen.marrowcrest.character1");
    db.skinList[1].inApp = game::Inapp("com.quillfen.marrowcrest.character2");
    db.skinList[2].inApp = game::Inapp("character3");
    EXPECT_TRUE(db.skinList[0]._isFree());
    EXPECT_FALSE(db.skinList[1]._isFree());
    EXPECT_FALSE(db.skinList[2]._isFree());

    Prefs::SetInt("Free" + db.skinList[1].inApp.id, 1);
    EXPECT_TRUE(db.skinList[1]._isFree()) << "\"Free\" + product id";
    Prefs::SetInt("Freecharacter3", 0);
    EXPECT_TRUE(db.skinList[2]._isFree()) << "a presence flag: any value counts";

    // Removes the grants made above; without this the second skin would still be free by its full
    // id and the short key would prove nothing.
    Prefs::DeleteAll();
    Prefs::SetInt("Freecharacter2", 1);  // what the zone-target reward writes
    EXPECT_TRUE(db.skinList[1]._isFree()) << "the grant names the character without the product prefix";
    EXPECT_FALSE(db.skinList[2]._isFree());

    EXPECT_EQ(db.FindById("com.quillfen.marrowcrest.character2"), &db.skinList[1]);
    EXPECT_EQ(db.FindById("COM.QUILLFEN.MARROWCREST.CHARACTER2"), nullptr) << "exact ordinal comparison";
    EXPECT_EQ(db.IndexOf("character3"), 2);
    EXPECT_EQ(db.At(3), nullptr);
    EXPECT_EQ(db.skinList[1].inApp.Id(), "com.quillfen.marrowcrest.character2");
}

// These are the values of records nobody has filled in. isSetParentFirst matters again in the
// scene test below, where a row leaves it out and must still read true.
TEST(CatalogueRecords, DefaultsAndSavedSelection) {
    game::SkinData skin;
    EXPECT_EQ(skin.coinPrice, -1);
    EXPECT_EQ(skin.numberStar, 1);
    EXPECT_EQ(skin.bulletType, game::BulletType::Basic);
    EXPECT_EQ(game::MoneyDatabase{}.freeCoin, 200);
    EXPECT_TRUE(game::ItemInfor{}.isSetParentFirst);
    game::DefaultSkinData saved;
    saved.Set("character4", "tamsin", 2, game::BulletType::DType);
    EXPECT_EQ(saved.id, "character4");
    EXPECT_EQ(saved._skinstate, "tamsin");
    EXPECT_EQ(saved.numberSheild, 2);
    EXPECT_EQ(saved._bullet, game::BulletType::DType);
}

// The lower bound is included and the upper one is not, so 5 to 10 gives 5 to 9. Equal bounds are
// allowed and give that one value, as 7 to 7 does.
TEST(CatalogueRecords, RandomNumberStaysWithinItsRange) {
    // A fixed seed makes the draws repeatable. The widest range has five values, so 2000 draws
    // leave practically no chance of missing one.
    mc::Random random(42);
    struct Case {
        int min, max, lowest, highest;
    };
    const Case cases[] = {{5, 10, 5, 9}, {-3, 2, -3, 1}, {0, 1, 0, 0}, {7, 7, 7, 7}};
    for (const Case& c : cases) {
        game::RandomNumber range{c.min, c.max};
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(range.Number(random));
        // The set is sorted, so its ends are the smallest and largest draw. With both ends right,
        // a size of highest - lowest + 1 means there is no gap between them.
        EXPECT_EQ(*seen.begin(), c.lowest) << c.min << ".." << c.max;
        EXPECT_EQ(*seen.rbegin(), c.highest) << c.min << ".." << c.max;
        EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1)
            << "every value in the range comes up";
    }
    // No generator is passed here, so the draws do not come from the seeded one and only the
    // bounds are checked.
    game::RandomNumber global{5, 10};
    for (int i = 0; i < 200; ++i) {
        int n = global.Number();
        EXPECT_TRUE(n >= 5 && n < 10) << n;
    }
}

// Refusals name the file and the field.
TEST(CatalogueFiles, BrokenDocumentsAreRefusedWithFileAndField) {
    struct Case {
        const char* doc;
        // A part of the expected message, matched anywhere in it. Where it has an index, such as
        // skinList[1], the refusal must also point at the right entry.
        const char* mentions;
    };
    // After the cases about the list and the free first character, most rows take an acceptable
    // character and spoil one thing. A repeated id is blamed on the second entry, a bullet type
    // may fail as a name or as a number, and the misspelt "coinPrise" shows that unknown fields
    // are refused and not skipped.
    const Case characters[] = {
        {R"({"skinList": []})", "skinList"},
        {R"({"skinList": {}})", "skinList"},
        {R"({"skinList": [{"SkinName": "A", "skinState": "a", "skeletonDataAsset": "Player", "coinPrice": 100,
                           "inApp": {"id": "x"}}]})",
         "first character must be free"},
        {R"({"skinList": [{"skinState": "a", "skeletonDataAsset": "Player", "isFree": true, "inApp": {"id": "x"}},
                          {"skinState": "b", "skeletonDataAsset": "Player", "inApp": {"id": "x"}}]})",
         "skinList[1].field 'inApp.id'"},
        {R"({"skinList": [{"skinState": "a", "skeletonDataAsset": "Player", "isFree": true, "inApp": {"id": "x"},
                           "bulletType": "ZType"}]})",
         "bulletType"},
        {R"({"skinList": [{"skinState": "a", "skeletonDataAsset": "Player", "isFree": true, "inApp": {"id": "x"},
                           "bulletType": 9}]})",
         "bulletType"},
        {R"({"skinList": [{"skinState": "a", "skeletonDataAsset": "Player", "isFree": "yes", "inApp": {"id": "x"}}]})",
         "isFree"},
        {R"({"skinList": [{"skinState": "a", "skeletonDataAsset": "Player", "isFree": true, "inApp": {"id": ""}}]})",
         "inApp.id"},
        {R"({"skinList": [{"skinState": "a", "skeletonDataAsset": "Player", "isFree": true, "inApp": {"id": "x"},
                           "coinPrise": 5}]})",
         "coinPrise"},
        {R"({"skinList": [{"skinState": "a", "skeletonDataAsset": "Player", "isFree": true, "inApp": {"id": "x"},
                           "SellOfPercent": 1.5}]})",
         "SellOfPercent"},
        {R"([1, 2])", "object"},
    };
    for (const Case& c : characters) {
        std::string error;
        auto db = game::CatalogueAsset<game::CharacterDatabase>::FromJson(json::parse(c.doc),
                                                                          "catalogue/Bad.json", error);
        EXPECT_FALSE(db) << c.doc;
        EXPECT_NE(error.find("catalogue/Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // In the third case the first of two levels has price 0. That is fit only for a top level, so
    // the refusal names gunList[0].money. A fractional cap is refused rather than rounded, and an
    // id used twice is reported at its second use.
    const Case guns[] = {
        {R"({"gunList": [{"id": "BulletM", "gunList": []}]})", "gunList[0].field 'gunList'"},
        {R"({"gunList": [{"id": "", "gunList": [{"cap": 1}]}]})", "field 'id'"},
        {R"({"gunList": [{"id": "BulletM", "gunList": [{"cap": 1, "money": 0}, {"cap": 2}]}]})",
         "gunList[0].money"},
        {R"({"gunList": [{"id": "BulletM", "gunList": [{"cap": 1, "money": -4}]}]})", "money"},
        {R"({"gunList": [{"id": "BulletM", "gunList": [{"cap": 1.5}]}]})", "cap"},
        {R"({"gunList": [{"id": "A", "gunList": [{"cap": 1}]}, {"id": "A", "gunList": [{"cap": 1}]}]})",
         "gunList[1].field 'id'"},
    };
    for (const Case& c : guns) {
        std::string error;
        auto db =
            game::CatalogueAsset<GunDatabase>::FromJson(json::parse(c.doc), "catalogue/Guns.json", error);
        EXPECT_FALSE(db) << c.doc;
        EXPECT_NE(error.find("catalogue/Guns.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(game::CatalogueAsset<game::MoneyDatabase>::FromJson(json::parse(R"({"freeCoin": -1})"),
                                                                     "m.json", error));
    EXPECT_NE(error.find("freeCoin"), std::string::npos);
    // A catalogue that cannot be found gives null, with the name asked for in the message.
    EXPECT_EQ(game::CharacterDatabase::LoadAsset("NoSuchCatalogue", error), nullptr);
    EXPECT_NE(error.find("NoSuchCatalogue"), std::string::npos) << error;
}

// Records read inside scene data: reward rows and tutorial steps with their object references.
class Rows : public mc::Component {
public:
    std::vector<game::ListItem> _listItem;
    std::vector<game::ItemInfor> _ItemInfor;
    std::vector<game::RandomNumber> _bonusCoin;
    // These strings are the keys the scene documents below use, and have to match them exactly.
    void Bind(mc::FieldIO& io) override {
        io("_listItem", _listItem);
        io("_ItemInfor", _ItemInfor);
        io("_bonusCoin", _bonusCoin);
    }
};

// Adds scene loading to the profile fixture. The type is registered under "CatalogueRows", which
// is the name the documents use, not the class name.
class SceneRecords : public mctest::ProfileTest {
protected:
    SceneRecords() { mc::ComponentTypes::Register<Rows>("CatalogueRows"); }
    /// Builds the document as a scene and switches to it now.
    bool Load(const json& doc, std::string& error) {
        // The number gives every load in a test its own scene name and index: the first is Scene0
        // with index 0, the next Scene1 with index 1.
        std::string name = "Scene" + std::to_string(_next);
        mc::SceneSource source;
        // Document and name are captured by value, so the builder does not depend on Load's locals
        // whenever the scene list runs it.
        source.build = [doc, name](mc::Host& h, const json*, std::string& e) {
            return mc::SceneLoader::BuildScene(h, doc, "scenes/" + name + ".json", e);
        };
        host.scenes().Register(name, _next++, source);
        bool ok = host.scenes().LoadNow(name);
        // Assigned after a success too, so the text never stems from an earlier load.
        error = host.scenes().lastError();
        return ok;
    }

private:
    int _next = 0;
};

// An item may be written by name or by number: 9 reads as addS. Object references are paths from a
// root, so "@Hud/Joystick" must end up as the very object the host finds by name.
TEST_F(SceneRecords, RowsAndStepsReadFromSceneData) {
    json doc = json::parse(R"({"objects": [
        {"name": "Hud", "children": [{"name": "Joystick"}, {"name": "Fire"}]},
        {"name": "Table", "components": [{"type": "CatalogueRows",
            "_listItem": [{"percent": 30, "_item": "add500", "_image": "ui/coin"}, {"percent": 5, "_item": 9}],
            "_ItemInfor": [{"ItemStep": "@Hud/Joystick", "TextShow": "Drag to move", "Zpos": 45, "DelayTime": 0.5},
                           {"ItemStep": "@Hud/Fire", "isSetParentFirst": false, "isIndexNotFather": true}],
            "_bonusCoin": [{"minNumber": 10, "maxNumber": 20}]}]}]})");
    std::string error;
    ASSERT_TRUE(Load(doc, error)) << error;
    mc::GameObject* table = host.Find("Table");
    ASSERT_NE(table, nullptr);
    Rows* rows = table->GetComponent<Rows>();
    ASSERT_EQ(rows->_listItem.size(), 2u);
    EXPECT_EQ(rows->_listItem[0]._item, game::ItemVRType::add500);
    EXPECT_EQ(rows->_listItem[0].percent, 30);
    EXPECT_EQ(rows->_listItem[1]._item, game::ItemVRType::addS);
    ASSERT_EQ(rows->_ItemInfor.size(), 2u);
    EXPECT_EQ(rows->_ItemInfor[0].ItemStep.get(), host.Find("Joystick"));
    EXPECT_FLOAT_EQ(rows->_ItemInfor[0].Zpos, 45);
    EXPECT_TRUE(rows->_ItemInfor[0].isSetParentFirst);
    EXPECT_FALSE(rows->_ItemInfor[1].isSetParentFirst);
    EXPECT_TRUE(rows->_ItemInfor[1].isIndexNotFather);
    EXPECT_EQ(rows->_bonusCoin[0].maxNumber, 20);

    // Fire lies outside the copied table, so the copy's reference must go on pointing at the same
    // object.
    mc::GameObject* copy = host.Instantiate(*table);
    EXPECT_EQ(copy->GetComponent<Rows>()->_ItemInfor[1].ItemStep.get(), host.Find("Fire"));
    EXPECT_EQ(copy->GetComponent<Rows>()->_listItem[1]._item, game::ItemVRType::addS);

    // 11 is not the number of an item, and the whole scene is refused because of it.
    json bad = json::parse(R"({"objects": [{"name": "T", "components": [{"type": "CatalogueRows",
        "_listItem": [{"percent": 10, "_item": 11}]}]}]})");
    EXPECT_FALSE(Load(bad, error));
    EXPECT_NE(error.find("_item"), std::string::npos) << error;
}

// Templates are created by path but looked up by object name. The twin has its own path and shares
// the name "BulletTrail", which makes the duplicate.
TEST_F(SceneRecords, TemplateRegistryAnswersByNameAndTheLastOneWokenIsShared) {
    mc::GameObject& trail = host.templates().Create("Arena/BulletTrail");
    trail.SetName("BulletTrail");
    mc::GameObject& spark = host.templates().Create("Arena/Spark");
    spark.SetName("Spark");
    mc::GameObject& twin = host.templates().Create("Arena/OtherTrail");
    twin.SetName("BulletTrail");
    mc::GameObject& flash = host.templates().Create("Arena/Flash");
    flash.SetName("Flash");

    mc::GameObject& first = host.CreateObject("Registry A");
    // Kept inactive while the component is added and its list filled, because the names are
    // registered when the object wakes. On an active object that would happen at once, with an
    // empty list.
    first.SetActive(false);
    auto& a = first.AddComponent<game::TemplateRegistry>();
    // Five entries leave three names: the null is skipped and the twin's name is already taken.
    // Flash comes last to show that neither one stops the loop.
    a.PrebObj = {&trail, &spark, nullptr, &twin, &flash};
    first.SetActive(true);
    EXPECT_EQ(game::TemplateRegistry::ins.get(), &a);
    EXPECT_EQ(a.GetObject("BulletTrail"), &trail) << "the first template keeps a name taken twice";
    EXPECT_EQ(a.GetObject("Spark"), &spark);
    EXPECT_EQ(a.GetObject("Flash"), &flash) << "registration goes on after a duplicate";
    EXPECT_EQ(a.GetObject("Missing"), nullptr);
    EXPECT_EQ(a.ListTemplates.size(), 3u);

    mc::GameObject& second = host.CreateObject("Registry B");
    // This object is active, so the registry wakes straight away with no templates and takes over
    // the shared pointer.
    auto& b = second.AddComponent<game::TemplateRegistry>();
    EXPECT_EQ(game::TemplateRegistry::ins.get(), &b);
    EXPECT_EQ(b.GetObject("BulletTrail"), nullptr);
    // The frame after it lets the destruction take effect. The shared pointer then becomes null
    // and does not go back to the first registry, though that one still exists.
    host.Destroy(&second);
    host.Frame(0.02);
    EXPECT_EQ(game::TemplateRegistry::ins.get(), nullptr) << "no dangling registry";

    // In scene data the templates are given by path, while the lookup afterwards still uses the
    // object's name.
    json doc = json::parse(R"({"objects": [{"name": "Pool", "components": [{"type": "TemplateRegistry",
        "PrebObj": ["Arena/BulletTrail", "Arena/Spark"]}]}]})");
    std::string error;
    ASSERT_TRUE(Load(doc, error)) << error;
    ASSERT_NE(game::TemplateRegistry::ins.get(), nullptr);
    EXPECT_EQ(game::TemplateRegistry::ins->GetObject("BulletTrail"), &trail);
}

}  // namespace
