#pragma once
// The arena's pieces in a bare host: physics for the hit-scan rays, a save in a scratch folder,
// frames of 1/50 s so cool-downs and burn ticks land on whole frames, and helpers that build a
// shooter and targets on the floor in code.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "arena/BaseGun.h"
#include "arena/CharacterHealthSlant.h"
#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/store/KeyValueStore.h"

namespace mctest {

/// A gun that only notes where its lines struck characters.
class ProbeGun final : public NewMode::BaseGun {
public:
    struct Hit {
        std::string name;
        float y;
    };
    std::vector<Hit> hits;
    void OnHitCharacter(mc::Collider2D& collider, float hitY) override {
        if (Target(collider, hitY)) hits.push_back({collider.gameObject().name(), hitY});
    }
};

class ArenaTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 50;

    ArenaTest() {
        char folder[] = "/tmp/mc-arena-XXXXXX";
        if (mkdtemp(folder)) _folder = folder;
        store.Open(_folder + "/profile.db");
        host.SetStore(&store);
        mc::Time::SetTimeScale(1);
        mc::Random::Global().Seed(11);
    }
    ~ArenaTest() override {
        host.DestroyAll();
        store.Close();
        std::error_code ec;
        if (!_folder.empty()) std::filesystem::remove_all(_folder, ec);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Frame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 50 + 0.5)); }

    /// A character standing with its feet at `ground`, 1.8 tall, hit box as a trigger.
    NewMode::CharacterHealthSlant& Target(const std::string& name, mc::Vec2 ground, int maxHealth = 100) {
        mc::GameObject& o = host.CreateObject(name);
        o.transform().SetPosition({ground.x, ground.y, 0});
        auto& box = o.AddComponent<mc::BoxCollider2D>();
        box.SetSize({0.7f, 1.8f});
        box.SetOffset({0, 0.9f});
        box.SetTrigger(true);
        auto& h = o.AddComponent<NewMode::CharacterHealthSlant>();
        h.MaxHealth = maxHealth;
        h.SetEnabled(false);
        h.SetEnabled(true);
        return h;
    }

    /// A shooter whose feet are at `ground`, holding a gun of type G with its muzzle 0.9 up and the
    /// aim point 12 units to the right at the same height.
    /// `dress` adds to the gun's object what the gun finds when it wakes (its flame, its beam).
    template <class G>
    G& Shooter(mc::Vec2 ground, int damage = 10, float rate = 0.2f, float init = 0, float accuracy = 1,
               const std::function<void(mc::GameObject&)>& dress = {}) {
        mc::GameObject& o = host.CreateObject("Shooter");
        o.transform().SetPosition({ground.x, ground.y, 0});
        auto& self = o.AddComponent<NewMode::CharacterHealthSlant>();
        mc::GameObject& g = host.CreateObject("Gun", &o.transform());
        mc::GameObject& muzzle = host.CreateObject("Muzzle", &g.transform());
        muzzle.transform().SetLocalPosition({0.5f, 0.9f, 0});
        mc::GameObject& aim = host.CreateObject("Aim", &g.transform());
        aim.transform().SetLocalPosition({12, 0.9f, 0});
        if (dress) dress(g);
        G& gun = g.AddComponent<G>();
        gun.Damage = damage;
        gun.AttackRate = rate;
        gun.InitTime = init;
        gun.Accuracy = accuracy;
        gun._StartPos = &muzzle;
        gun.EndPos = &aim;
        gun.UpdateDelta(self.GetGround());
        return gun;
    }

    mc::KeyValueStore store;
    mc::Host host;
    mc::Physics2D physics{host};
    mc::Input input{host};
    std::string _folder;
};

}  // namespace mctest
