/*
 * Turns LevelOptions into JSON templates and a scene document, builds them with the engine's
 * loader on a host of its own, and keeps raw pointers to the objects tests ask for most. The
 * templates and their key lists come first, because the pools in the scene name them and the host
 * loads them by path. Tests then step the host frame by frame, and bullets report their activation
 * through static pointers in ShotProbe to the fixture's list. Those pointers, the screen size and
 * the time scale are process-wide, so two fixtures alive at once would disturb each other.
 */
#pragma once
// A headless gameplay scene built in code and data: the level controller on the main camera with a
// HUD, a ground strip, a bullet pool holding a template for every gun level key, a gun catalogue
// made in code, and the player created by the controller from the "Players/NewPlayer" template.
// Shared by the player and level tests and the player benchmark (no test framework in here).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.h"
#include "engine/anim/Animations.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameRegistry.h"
#include "game/core/GameLayers.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/GameController.h"
#include "game/level/ObjectPooler.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "profile/Context.h"
#include "profile/GunDatabase.h"
#include "profile/Prefs.h"
#include "profile/SaveKeys.h"

namespace mctest {

/// One bullet object switched on, in the order they came out of the pool.
struct Shot {
    std::string name;   // the pool member's name ("BulletM_0(Clone)")
    uint64_t tick;      // physics steps taken before it came out
    mc::Vec3 position;  // where it was placed
};

/// Writes each activation of its bullet into `log` (the fixture points it at its list).
class ShotProbe : public mc::Component {
public:
    // Static because the loader creates probes from JSON by type name, which leaves no point at
    // which a test could hand each one its list. Null means that nothing is recorded.
    static inline std::vector<Shot>* log = nullptr;
    static inline const mc::Physics2D* physics = nullptr;
    void OnEnable() override {
        // Name, step count and world position are read at the moment of activation, so a bullet
        // has to be placed before it is switched on for `position` to show its start. Without a
        // physics world the tick is 0.
        if (log)
            log->push_back({gameObject().name(), physics ? physics->stepCount() : 0, transform().position()});
    }
};

/// The gun catalogue of the fixture. Caps are distinct per gun and level, ranges long enough that no
/// bullet returns to the pool during a test unless asked.
inline game::GunDatabase MakeGuns() {
    game::GunDatabase db;
    auto gun = [&](const char* id, std::vector<int> caps, float range) {
        game::GunData g;
        g.id = id;
        // The third value is 100 on each level but the last, where it is 0: the caps 30, 40, 50,
        // 60, 70 give 100 four times and then 0.
        for (size_t i = 0; i < caps.size(); ++i)
            g.gunList.push_back({caps[i], range, i + 1 < caps.size() ? 100 : 0});
        db.gunList.push_back(g);
    };
    // Each gun gets five caps to match levels 0 to 4, for which MakeTemplates builds one bullet
    // template per gun. A sixth cap would be a level without a template.
    gun("BulletM", {30, 40, 50, 60, 70}, 5);
    gun("BulletS", {20, 25, 30, 35, 40}, 5);
    gun("BulletD", {25, 30, 35, 40, 50}, 5);
    gun("Geranade", {3, 4, 5, 6, 8}, 5);
    gun("BulletN", {50, 55, 60, 65, 70}, 5);
    gun("BulletL", {15, 20, 25, 30, 40}, 5);
    gun("BulletC", {10, 12, 14, 16, 2}, 5);
    return db;
}

struct LevelOptions {
    std::string zoneName = "zone1";
    /// Extra objects for the scene document, added before the pools.
    std::vector<nlohmann::json> extraObjects;
    /// Overrides for the player's PlayerControl fields.
    nlohmann::json playerControl = nlohmann::json::object();
    // When false, `_skeleton` stays null and the template loader leaves the player's "character"
    // child without a SkeletonAnimation.
    bool withSkeleton = true;
    // Becomes `numberObject` of the bullet pool, which lists 36 templates: 7 guns times 5 levels,
    // plus the cartouche.
    int bulletCopies = 40;
    /// Further resource paths that hold the same player template ("Players/hero17").
    std::vector<std::string> playerPaths;
    /// Templates of the effect pool by resource path ("Effects/Dollar"), and the copies of each.
    std::map<std::string, nlohmann::json> effectTemplates;
    // Applies to the whole effect pool, so one number covers each path in `effectTemplates`.
    int effectCopies = 0;
    /// The project's layer matrix instead of every layer colliding.
    bool projectPhysics = false;
};

class LevelFixture {
public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 720;
    // Each name is joined with a level to form a template key. The order is not that of MakeGuns,
    // where Geranade comes fourth, so an index into one list does not fit the other.
    static constexpr const char* kGuns[] = {"BulletM", "BulletS", "BulletD", "BulletN",
                                            "BulletL", "BulletC", "Geranade"};

    // Read by the member initialisers, which run before the constructor body changes the screen
    // size; the destructor puts these values back.
    int oldWidth = mc::Camera::screenWidth();
    int oldHeight = mc::Camera::screenHeight();
    // Declared ahead of the systems below because each of them takes a reference to it while being
    // constructed. Members are destroyed in reverse, so the host also outlives them.
    mc::Host host;
    mc::Physics2D physics{host, mc::PhysicsSettings{}};
    mc::Input input{host};
    mc::Tweens tweens{host};
    mc::Animations animations{host};
    game::GunDatabase guns = MakeGuns();
    std::vector<Shot> shots;

    // These pointers own nothing: the objects belong to the host and are gone after DestroyAll.
    // They stay null when the scene fails to build, so a test should check `gc` or `player` before
    // it goes on.
    mc::GameObject* camera = nullptr;
    game::GameController* gc = nullptr;
    game::ObjectPooler* bulletPool = nullptr;
    mc::GameObject* player = nullptr;
    game::PlayerControl* pc = nullptr;
    game::PlayerHealth* health = nullptr;
    mc::Rigidbody2D* body = nullptr;
    // Filled by the scene loader when the build fails. The constructor does not throw, so this
    // text is what tells a test why `gc` is null.
    std::string error;

    LevelFixture() : LevelFixture(LevelOptions{}) {}
    explicit LevelFixture(const LevelOptions& o)
        : physics(host, o.projectPhysics ? mc::PhysicsSettings::Project() : mc::PhysicsSettings{}) {
        // Set before anything is built, so that the camera and the HUD meet the fixture's screen
        // size from their first moment.
        mc::Camera::SetScreenSize(kScreenWidth, kScreenHeight);
        mc::RegisterEngineComponents();
        game::RegisterGameComponents();
        mc::ComponentTypes::Register<ShotProbe>("ShotProbe");
        // Recording stays off until RecordShots, so bullets switched on while the scene starts do
        // not reach the list.
        ShotProbe::log = nullptr;
        ShotProbe::physics = &physics;
        // Virtual axes are set through static calls, so a stick held over by an earlier test would
        // otherwise move this player.
        mc::Input::SetVirtualAxis("Horizontal", 0);
        mc::Input::SetVirtualAxis("Vertical", 0);
        // Has to precede Build, which copies the key lists filled here into the pools'
        // `pooledObjects`.
        MakeTemplates(o);
        // Serves resource paths from `_templates` in place of files. The lambda keeps `this` and
        // looks at the map and `_skeleton` only when called, so both may still change after this
        // line. An unknown path gives a null object and leaves the error text untouched.
        host.templates().SetLoader([this](mc::Host& h, std::string_view path, std::string& e) {
            auto it = _templates.find(std::string(path));
            if (it == _templates.end()) return std::unique_ptr<mc::GameObject>();
            auto root =
                mc::SceneLoader::BuildTemplate(h, it->second, "templates/" + std::string(path) + ".json", e);
            // The skeleton is attached in code because its data exists only in `_skeleton`. The
            // prefix test also covers the copies from `playerPaths`, provided they start with
            // "Players/"; a template without a "character" child is returned as it is.
            if (root && path.starts_with("Players/") && _skeleton)
                if (mc::Transform* c = root->transform().Find("character")) {
                    auto& skel = c->gameObject().AddComponent<mc::SkeletonAnimation>();
                    skel.skeletonData = mc::AssetRef<mc::SkeletonData>(_skeleton.get(), "testRig");
                }
            return root;
        });
        // Must be ready before Build, since the player template is loaded while the scene is
        // activated and would otherwise get no skeleton.
        if (o.withSkeleton) _skeleton = MakeSkeleton();
        Build(o);
        if (!gc) return;
        // A reference to the fixture's own `guns`, not a copy, so a test can change the catalogue
        // through that member and the controller sees it.
        gc->gundataBase = mc::AssetRef<game::GunDatabase>(&guns, "TestGuns");
        // The player recorded by the controller is preferred; the search by tag steps in when that
        // reference is empty.
        player = gc->_playerTrans.get() ? gc->_playerTrans.get() : host.FindWithTag("Player");
        if (player) {
            pc = player->GetComponent<game::PlayerControl>();
            health = player->GetComponent<game::PlayerHealth>();
            body = player->GetComponent<mc::Rigidbody2D>();
        }
    }
    ~LevelFixture() {
        // The probes are unhooked before the scene is torn down, so nothing that happens during
        // DestroyAll can write to the list.
        ShotProbe::log = nullptr;
        ShotProbe::physics = nullptr;
        // Done here and not left to the host's destructor: members go in reverse order, so the
        // skeleton, the catalogue and the physics world would be freed before the host, while
        // scene components still point at them.
        host.DestroyAll();
        // A test may end with the game paused or slowed, and the scale would carry over into the
        // next one.
        mc::Time::SetTimeScale(1);
        mc::Camera::SetScreenSize(oldWidth, oldHeight);
    }
    // Copying is ruled out because the template loader holds `this`, and the catalogue reference
    // and ShotProbe point into this very object.
    LevelFixture(const LevelFixture&) = delete;
    LevelFixture& operator=(const LevelFixture&) = delete;

    /// One frame of exactly one physics tick.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) host.Frame(0.02);
    }
    /// Frames of 1/64 s, exact in binary, for timings of waits.
    void FineFrame(int n = 1) {
        // Sixty-four of these add up to exactly one second, with no rounding to push the end of a
        // wait into the next frame.
        for (int i = 0; i < n; ++i) host.Frame(1.0 / 64);
    }
    /// Starts recording bullets from now on.
    void RecordShots() {
        // The list is emptied first, so a second call in the same test starts counting from zero
        // again.
        shots.clear();
        ShotProbe::log = &shots;
    }
    int ShotsNamed(std::string_view prefix) const {
        int n = 0;
        // `rfind(prefix, 0) == 0` is a starts-with test, and its result adds 0 or 1. "BulletM"
        // counts the shots of all its levels, "BulletM_0" those of level 0 alone.
        for (auto& s : shots) n += s.name.rfind(prefix, 0) == 0;
        return n;
    }

    /// A scene object by its path of names from the root ("HUD/Pause/Music"); null when absent.
    mc::GameObject* Find(std::string_view path) const {
        // Without a slash `find` gives npos and `first` is the whole path, which the size
        // comparison below recognises as a request for the root itself.
        std::string_view first = path.substr(0, path.find('/'));
        for (auto& r : host.roots()) {
            if (r->name() != first) continue;
            if (first.size() == path.size()) return r.get();
            // For "HUD/Pause/Music" the root takes 3 characters and the slash 1, so the search
            // below it is for "Pause/Music". When it fails the loop goes on, so several roots may
            // share a name.
            if (mc::Transform* t = r->transform().Find(path.substr(first.size() + 1)))
                return &t->gameObject();
        }
        return nullptr;
    }
    mc::Text* Label(std::string_view path) const {
        // Null both when the path leads nowhere and when the object has no Text, so a test cannot
        // tell the two apart from the result.
        mc::GameObject* o = Find(path);
        return o ? o->GetComponent<mc::Text>() : nullptr;
    }
    mc::Image* Picture(std::string_view path) const {
        mc::GameObject* o = Find(path);
        return o ? o->GetComponent<mc::Image>() : nullptr;
    }

    /// An enemy with a box collider on layer "Enemy".
    game::BaseEnemy& Enemy(const std::string& name, mc::Vec2 pos, int hp = 3, bool trigger = true) {
        mc::GameObject& o = host.CreateObject(name);
        o.SetLayer(game::Layer::Enemy);
        o.transform().SetPosition({pos.x, pos.y, 0});
        auto& box = o.AddComponent<mc::BoxCollider2D>();
        box.SetSize({0.8f, 1.6f});
        box.SetTrigger(trigger);
        auto& e = o.AddComponent<game::BaseEnemy>();
        // Written after the component has been added, so it replaces whatever value the component
        // came with.
        e.hp = hp;
        return e;
    }
    /// A static ground box.
    mc::GameObject& Ground(const std::string& name, mc::Vec2 centre, mc::Vec2 size,
                           int layer = game::Layer::Ground) {
        mc::GameObject& o = host.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition({centre.x, centre.y, 0});
        // No Rigidbody2D is added, which is what keeps the box static. `centre` is the middle of
        // the box: the fixture's floor at y -0.5 with height 1 reaches from -1 to 0, so its
        // walking surface is y = 0.
        o.AddComponent<mc::BoxCollider2D>().SetSize(size);
        return o;
    }

private:
    static std::unique_ptr<mc::SkeletonData> MakeSkeleton() {
        // The smallest rig that will do: one bone and an empty default skin. json::array is
        // spelled out so that the single bone becomes a list of one.
        nlohmann::json doc = {{"bones", nlohmann::json::array({{{"name", "root"}}})},
                              {"skins", {{"default", nlohmann::json::object()}}}};
        nlohmann::json anims = nlohmann::json::object();
        // Names come from PlayerControl itself, so a new animation enters the rig without a change
        // here. The cast requires the enum to run from 0 to `kAnimationCount` - 1 without gaps.
        // Each animation lasts 0.5 s.
        for (int i = 0; i < game::PlayerControl::kAnimationCount; ++i)
            anims[std::string(game::PlayerControl::Name(
                static_cast<game::PlayerControl::AnimationName>(i)))] = {{"duration", 0.5}};
        doc["animations"] = anims;
        std::string e;
        return mc::SkeletonData::FromJson(doc, "testRig", "skeletons/testRig.json", e);
    }

    void MakeTemplates(const LevelOptions& o) {
        // An "@" path in a template starts below the template's root, so "@character/muzzle" is a
        // grandchild of the player. In the scene document such paths start with the name of a root
        // object.
        nlohmann::json control = {{"type", "PlayerControl"},
                                  {"speed", 4},
                                  {"jumpForce", 1000},
                                  {"character", "@character"},
                                  {"bulletPos", "@character/muzzle"},
                                  {"directionFirePos", "@character/aim"},
                                  {"Hand", "@character/hand"},
                                  {"HandMelee", "@character/melee"},
                                  {"gunFireEffect", "@character/flash"},
                                  {"defaultBullet", "BulletN"},
                                  {"maxBullet", 30},
                                  {"fireSpeed", 500},
                                  {"shootForce", 2000},
                                  {"MeleeRange", 1}};
        // Overrides replace whole values key by key and may add new keys: {"maxBullet", 5} leaves
        // everything but that field as set above. This has to happen before `control` is copied
        // into the player document.
        for (auto& [k, v] : o.playerControl.items()) control[k] = v;
        // The reference stays valid while more templates are added below, because inserting into a
        // std::map does not move existing entries.
        nlohmann::json& playerDoc = _templates["Players/NewPlayer"];
        // The origin lies at the feet. The circles span y 0 to 0.6 and 0.95 to 1.55, and the box
        // fills the gap with 0.33 to 1.27. "groundCheck" at -0.15 therefore sits just below the
        // lowest collider.
        playerDoc = {{"name", "NewPlayer"},
                     {"tag", "Player"},
                     {"layer", "Character"},
                     {"components",
                      {{{"type", "Rigidbody2D"}, {"freezeRotation", true}, {"mass", 1}},
                       {{"type", "BoxCollider2D"}, {"offset", {0, 0.8}}, {"size", {0.63, 0.94}}},
                       {{"type", "CircleCollider2D"}, {"offset", {0, 1.25}}, {"radius", 0.3}},
                       {{"type", "CircleCollider2D"}, {"offset", {0, 0.3}}, {"radius", 0.3}},
                       control,
                       {{"type", "PlayerHealth"}}}},
                     {"children",
                      {{{"name", "groundCheck"}, {"position", {0, -0.15}}},
                       {{"name", "character"},
                        {"children",
                         {{{"name", "muzzle"}, {"position", {0.6, 1.0}}},
                          {{"name", "aim"}, {"position", {1.6, 1.0}}},
                          {{"name", "hand"}, {"position", {0.3, 1.1}}},
                          {{"name", "melee"}, {"position", {0.4, 0.9}}},
                          {{"name", "flash"},
                           {"active", false},
                           {"position", {0.7, 1.0}},
                           {"components", {{{"type", "AutoDisable"}, {"autoDisableTime", 0.05}}}}}}}}}}};
        // The document is copied whole, so these players are also named "NewPlayer" and carry the
        // same overrides.
        for (const std::string& path : o.playerPaths) _templates[path] = playerDoc;
        for (const auto& [path, doc] : o.effectTemplates) {
            _templates[path] = doc;
            _effectKeys.push_back(path);
        }
        auto bullet = [](int lifetime) {
            return nlohmann::json{
                {"type", "Bullet"}, {"particleExplosion", ""}, {"autoDestroyTime", lifetime}};
        };
        for (const char* gun : kGuns)
            for (int level = 0; level < 5; ++level) {
                std::string key = std::string(gun) + "_" + std::to_string(level);
                // Templates are switched off, so turning a pooled copy on is what runs the probe's
                // OnEnable and makes it count as a shot.
                nlohmann::json t = {{"name", key}, {"active", false}, {"layer", "PlayerBullet"}};
                // Holds for "BulletN_4" alone. There the body, the Bullet and the SinBullet sit on
                // the child "half", while the probe stays on the root, so the recorded name and
                // position are still those of the pool member.
                bool weaving = std::string(gun) == "BulletN" && level >= 4;
                if (weaving) {
                    t["components"] = {{{"type", "AddForceToBullet"}}, {{"type", "ShotProbe"}}};
                    t["children"] = {{{"name", "half"},
                                      {"components",
                                       {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                                        bullet(5),
                                        {{"type", "SinBullet"}}}}}};
                } else {
                    t["components"] = {
                        {{"type", "Rigidbody2D"}, {"gravityScale", 0}}, bullet(5), {{"type", "ShotProbe"}}};
                    if (std::string(gun) == "BulletD")
                        t["children"] = {{{"name", "tail"}, {"active", false}}};
                }
                // The path carries the "Bullets/" prefix but the object's name does not, which is
                // why ShotsNamed is given "BulletM" and not "Bullets/BulletM".
                _templates["Bullets/" + key] = t;
                _bulletKeys.push_back("Bullets/" + key);
            }
        // Has no ShotProbe, so cartouches leave the shot list alone although they come from the
        // same pool.
        _templates["Bullets/Cartouche"] = {
            {"name", "Cartouche"},
            {"active", false},
            {"layer", "Fragment"},
            {"components",
             {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
              {{"type", "CircleCollider2D"}, {"radius", 0.05}, {"isTrigger", true}}}}};
        _bulletKeys.push_back("Bullets/Cartouche");
    }

    /// The lose panel with the shipped "Show"/"Hide" animator: the continue board (countdown digits, coin
    /// offer with its price label, heart offer in its group with its price label, video offer in its group,
    /// resume, like) and the failed board with three star images.
    static nlohmann::json LosePanelDoc() {
        using nlohmann::json;
        auto node = [](const char* name, json components, json children = json::array()) {
            json n = {{"name", name}, {"components", std::move(components)}};
            if (!children.empty()) n["children"] = std::move(children);
            return n;
        };
        // References are built as text from this prefix: c + "HeartBuy/Heart" is
        // "@HUD/Lose/Continue/HeartBuy/Heart". Renaming or moving a node below means changing its
        // strings too.
        const std::string c = "@HUD/Lose/Continue/";
        json starImages = json::array();
        for (int i = 0; i < 3; ++i)
            starImages.push_back(node(("Star" + std::to_string(i)).c_str(), {{{"type", "Image"}}}));
        json noVideo = node("NoVideo", {{{"type", "Text"}}});
        noVideo["active"] = false;
        // Only the video button has its click action written into the document. The coin, heart,
        // resume and like buttons carry none and are handed to the LosePanel as fields.
        json continueBoard =
            node("Continue", json::array(),
                 {node("Digits", {{{"type", "Text"}}}),
                  node("Coin", {{{"type", "Button"}}},
                       {node("CoinPrice", {{{"type", "Text"}}, {{"type", "UpdatePriceText"}}})}),
                  node("HeartBuy", json::array(),
                       {node("Heart", {{{"type", "Button"}}},
                             {node("HeartPrice", {{{"type", "Text"}}, {{"type", "UpdatePriceHeart"}}})})}),
                  node("VideoBuy", json::array(),
                       {node("Video", {{{"type", "Button"},
                                        {"onClick",
                                         {{{"target", c + "VideoBuy/Video"},
                                           {"component", "ContinueVideoOffer"},
                                           {"call", "ShowRewardedAd"}}}}},
                                       {{"type", "ContinueVideoOffer"},
                                        {"_panel", "@HUD/Lose"},
                                        {"netWorkErrorText", c + "VideoBuy/NoVideo"}}}),
                        noVideo}),
                  node("Resume", {{{"type", "Button"}}}), node("Like", {{{"type", "Button"}}})});
        json failedBoard = node("Failed", json::array(), {node("Stars", json::array(), starImages)});
        json lose = node("Lose",
                         {{{"type", "CanvasGroup"}},
                          {{"type", "Animator"}, {"controller", "Panel"}, {"unscaledTime", true}},
                          {{"type", "LosePanel"},
                           {"continueGroup", "@HUD/Lose/Continue"},
                           {"failedGroup", "@HUD/Lose/Failed"},
                           {"continueText", c + "Digits"},
                           {"buyLifeButton", c + "Coin"},
                           {"HeartLifeBtn", c + "HeartBuy/Heart"},
                           {"ShowVideoBtn", c + "VideoBuy/Video"},
                           {"resumeButton", c + "Resume"},
                           {"likeButton", c + "Like"},
                           {"VideoRewardBuy", c + "VideoBuy"},
                           {"HeartBuy", c + "HeartBuy"},
                           {"StarPanel", "@HUD/Lose/Failed/Stars"}}},
                         {continueBoard, failedBoard});
        lose["active"] = false;
        return lose;
    }

    void Build(const LevelOptions& o) {
        nlohmann::json hud = nlohmann::json::array();
        for (const char* n : {"Jump", "Grenade", "AmmoIcon", "Fade", "Blood"})
            hud.push_back({{"name", n}, {"components", {{{"type", "Image"}}}}});
        // Picks "Blood" by its place in the list above, so a name inserted before it would switch
        // off a different image.
        hud[4]["active"] = false;
        for (const char* n : {"GrenadeCount", "Ammo", "Coins", "Hearts"})
            hud.push_back({{"name", n}, {"components", {{{"type", "Text"}}}}});
        nlohmann::json hearts = nlohmann::json::array();
        for (int i = 0; i < 6; ++i) {
            std::string n = "Heart" + std::to_string(i);
            // Object and reference are added in the same pass, so `heartSprites` has the hearts in
            // the order of their numbers.
            hud.push_back({{"name", n}, {"components", {{{"type", "Image"}}}}});
            hearts.push_back("@HUD/" + n);
        }
        nlohmann::json stars = nlohmann::json::array();
        for (int i = 0; i < 3; ++i)
            stars.push_back({{"name", "Star" + std::to_string(i)}, {"components", {{{"type", "Image"}}}}});
        hud.push_back(
            {{"name", "Stars"}, {"components", {{{"type", "GridLayoutGroup"}}}}, {"children", stars}});
        hud.push_back({{"name", "Stick"}});
        hud.push_back({{"name", "Controls"}, {"active", false}});
        hud.push_back({{"name", "Backdrop"}, {"active", false}});
        hud.push_back({{"name", "Win"}, {"active", false}});
        hud.push_back(LosePanelDoc());
        hud.push_back({{"name", "Pause"},
                       {"active", false},
                       {"children",
                        {{{"name", "Music"}, {"components", {{{"type", "Image"}}}}},
                         {{"name", "Sound"}, {"components", {{{"type", "Image"}}}}}}}});

        // Many references point forward: the camera is the first object of the document and the
        // pools are the last. `_gunSpri` follows the order of MakeGuns, with "gun_g" fourth like
        // Geranade, and not the order of kGuns.
        nlohmann::json controller = {
            {"type", "GameController"},
            {"zoneName", o.zoneName},
            {"leftBounder", "@Left"},
            {"rightBounder", "@Right"},
            {"buttonImages", {"@HUD/Jump", "@HUD/Grenade"}},
            {"grenadeLbl", "@HUD/GrenadeCount"},
            {"armorLbl", "@HUD/Ammo"},
            {"moneyLbl", "@HUD/Coins"},
            {"HeartText", "@HUD/Hearts"},
            {"heartSprites", hearts},
            {"bloodyScreen", "@HUD/Blood"},
            {"joyStickObj", "@HUD/Stick"},
            {"settingControlPanel", "@HUD/Controls"},
            {"enemyPooler", "@Enemies"},
            {"bulletPooler", "@Bullets"},
            {"effectPooler", "@Effects"},
            {"_AmmoSprt", "@HUD/AmmoIcon"},
            {"_gunSpri", {"gun_m", "gun_s", "gun_d", "gun_g", "gun_n", "gun_l", "gun_c"}},
            {"BackPanel", "@HUD/Fade"},
            {"musicBtnSprites", {"music_on", "music_off"}},
            {"musicBtnImage", "@HUD/Pause/Music"},
            {"soundBtnImage", "@HUD/Pause/Sound"},
            {"pausePanel", "@HUD/Pause"},
            {"pauseBackground", "@HUD/Backdrop"},
            {"winPanel", "@HUD/Win"},
            {"failedPanel", "@HUD/Lose"},
            {"_tableSpr", "sign"},
            {"StarsPanel", "@HUD/Stars"},
            {"background", "@Background"}};
        nlohmann::json objects = nlohmann::json::array();
        objects.push_back({{"name", "Main Camera"},
                           {"tag", "MainCamera"},
                           {"position", {0, 1, -10}},
                           {"components",
                            {{{"type", "Camera"}, {"orthographicSize", 5}},
                             {{"type", "CameraFollow"}, {"followY", false}},
                             {{"type", "AudioSource"}, {"playOnAwake", false}},
                             controller}}});
        // With a half-height of 5 on a 1280 by 720 screen the camera shows 5 * 1280 / 720, about
        // 8.9 units, to each side. Bounds at -11 and 11 thus start just outside the view.
        objects.push_back({{"name", "Left"}, {"position", {-11, 0}}});
        objects.push_back({{"name", "Right"}, {"position", {11, 0}}, {"active", false}});
        objects.push_back({{"name", "Background"}, {"components", {{{"type", "BackgroundSpawner"}}}}});
        objects.push_back({{"name", "HUD"}, {"children", hud}});
        for (auto& extra : o.extraObjects) objects.push_back(extra);
        objects.push_back({{"name", "Bullets"},
                           {"components",
                            {{{"type", "ObjectPooler"},
                              {"pooledObjects", _bulletKeys},
                              {"numberObject", o.bulletCopies}}}}});
        objects.push_back({{"name", "Effects"},
                           {"components",
                            {{{"type", "ObjectPooler"},
                              {"pooledObjects", _effectKeys},
                              {"numberObject", o.effectCopies}}}}});
        objects.push_back(
            {{"name", "Enemies"}, {"components", {{{"type", "ObjectPooler"}, {"numberObject", 0}}}}});
        nlohmann::json doc = {{"objects", objects}};

        // Objects made between BeginBuild and EndBuild are held back until ActivateBuilt. EndBuild
        // runs even after a failure, because it returns the roots that DiscardBuild then has to
        // remove.
        host.BeginBuild();
        bool ok = mc::SceneLoader::BuildScene(host, doc, "scenes/LevelFixture.json", error);
        auto roots = host.EndBuild();
        if (!ok) {
            host.DiscardBuild(roots);
            return;
        }
        // The controller creates the player on creation, so its catalogue must be there first.
        ground = &Ground("Floor", {0, -0.5f}, {400, 1});
        // From here the components come alive, with the floor already in place under the player.
        // The lookups below must follow, as they search the live scene.
        host.ActivateBuilt(roots);
        camera = host.FindWithTag("MainCamera");
        gc = camera ? camera->GetComponent<game::GameController>() : nullptr;
        mc::GameObject* pool = host.Find("Bullets");
        bulletPool = pool ? pool->GetComponent<game::ObjectPooler>() : nullptr;
    }

public:
    mc::GameObject* ground = nullptr;

private:
    // Keyed by resource path. The loader reads it whenever something is loaded, also in the middle
    // of a test, so entries must remain for the life of the fixture.
    std::map<std::string, nlohmann::json> _templates;
    std::vector<std::string> _bulletKeys;
    std::vector<std::string> _effectKeys;
    std::unique_ptr<mc::SkeletonData> _skeleton;
};

/// Clears the save and the shared selection before a test.
inline void FreshProfile() {
    // All of this is process-wide and LevelFixture does not reset it, so a test has to call this
    // itself, before it sets its own save values.
    game::Prefs::DeleteAll();
    game::Context::Id.clear();
    game::Context::skinState.clear();
    game::Context::shieldAmount = 0;
    game::Context::currentScene.clear();
}

}  // namespace mctest
