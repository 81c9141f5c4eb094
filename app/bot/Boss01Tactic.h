#pragma once
// The first boss, a war machine with two aiming guns and a cannon. The bot knows its rhythm as a
// player learns it: each gun fires bursts of three shots half a second apart at the feet, a burst
// every few seconds (the period learnt from the first shots of two bursts); the cannon fires
// three shells straight left, each a second and a half after its attack pose starts.
#include "app/bot/BossTactic.h"

namespace app::bot {

class Boss01Tactic final : public BossTactic {
public:
    bool Fights(const game::BaseEnemy& boss) const override;
    void Reset() override;
    void Forecast(game::BaseEnemy& boss, mc::Vec2 me, float gameTime, std::vector<Shot>& shots,
                  ShotForecast& out) override;

private:
    /// A gun as watched: when its shots came, to tell its rhythm.
    struct GunWatch {
        float lastFire = -100;
        int count = 0;
        float burstFirst = -100;
        float period = 0;
        mc::Vec2 muzzle{};
    };
    /// The shots a watched gun is due to fire, from its rhythm.
    void EmitFires(const GunWatch& g, int gun, float between, float gameTime, ShotForecast& out) const;

    GunWatch _guns[3];           // the two small guns and the cannon
    bool _cannonAttack = false;  // its attack pose was showing last frame
    mc::Vec2 _turret{};
    float _shotSpeed = 8.5f;  // of the guns, as last seen
};

}  // namespace app::bot
