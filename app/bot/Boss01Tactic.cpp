#include "app/bot/Boss01Tactic.h"

#include <cmath>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "game/bosses/Boss_01.h"

namespace app::bot {
namespace {

/// The cannon: its shells' speed and the time between the shells of a burst.
constexpr float kShellSpeed = 10, kCannonBetween = 1.5f;
/// The watched guns: the two small guns, then the cannon; each fires three shots a burst.
constexpr int kCannon = 2;
constexpr int kBurst = 3;
/// The small guns' shots in a burst are this far apart.
constexpr float kBetween = 0.5f;

}  // namespace

bool Boss01Tactic::Fights(const game::BaseEnemy& boss) const {
    return dynamic_cast<const game::Boss_01*>(&boss) != nullptr;
}

void Boss01Tactic::Reset() {
    for (GunWatch& g : _guns) g = {};
    _cannonAttack = false;
}

void Boss01Tactic::Forecast(game::BaseEnemy& enemy, mc::Vec2 me, float gameTime, std::vector<Shot>& shots,
                            ShotForecast& out) {
    auto* boss = dynamic_cast<game::Boss_01*>(&enemy);
    out.due.clear();
    if (!boss || !boss->gun) return;
    _turret = boss->gun->transform().position().xy();
    // Its guns fire bursts of three shots half a second apart, aimed from the turret at the feet;
    // a burst starts again every few seconds, learnt from the first shots of two bursts.
    const mc::GameObject* muzzles[2] = {boss->bullet_1.get(), boss->bullet_2.get()};
    for (int i = 0; i < 2; ++i) {
        GunWatch& g = _guns[i];
        if (!muzzles[i]) continue;
        const mc::Vec2 muzzle = muzzles[i]->transform().position().xy();
        g.muzzle = muzzle;
        for (Shot& s : shots) {
            // A shot just out of this barrel (and nearer it than the other's).
            const mc::Vec2 d = s.at - muzzle;
            const float d2 = d.x * d.x + d.y * d.y;
            if (d2 > 0.4f * 0.4f) continue;
            if (const mc::GameObject* other = muzzles[1 - i]) {
                const mc::Vec2 o = s.at - other->transform().position().xy();
                if (o.x * o.x + o.y * o.y < d2) continue;
            }
            // Not pushed yet: it will fly from the turret towards the feet, as fast as the last.
            const float speed = std::sqrt(s.vel.x * s.vel.x + s.vel.y * s.vel.y);
            if (speed > 1) _shotSpeed = speed;
            if (speed < 0.1f) {
                mc::Vec2 u = me - _turret;
                const float len = std::sqrt(u.x * u.x + u.y * u.y);
                if (len > 0.1f) s.vel = u * (_shotSpeed / len);
            }
            if (d2 > 0.25f * 0.25f || gameTime - g.lastFire < 0.3f) continue;
            if (gameTime - g.lastFire < kBetween + 0.3f) {
                ++g.count;
            } else {
                if (g.burstFirst > -100) g.period = gameTime - g.burstFirst;
                g.burstFirst = gameTime;
                g.count = 1;
            }
            g.lastFire = gameTime;
        }
        EmitFires(g, i, kBetween, gameTime, out);
    }
    // The cannon: each shell leaves its muzzle (straight to the left) a second and a half after
    // the attack pose starts, three to a burst.
    GunWatch& c = _guns[kCannon];
    if (const mc::GameObject* muzzle = boss->bullet_3.get()) {
        c.muzzle = muzzle->transform().position().xy();
        for (Shot& s : shots) {
            const mc::Vec2 d = s.at - c.muzzle;
            if (d.x * d.x + d.y * d.y > 0.3f * 0.3f) continue;
            if (std::fabs(s.vel.x) + std::fabs(s.vel.y) < 0.1f) s.vel = {-kShellSpeed, 0};
            if (gameTime - c.lastFire < 0.5f) continue;
            c.count = gameTime - c.lastFire < kCannonBetween + 0.3f ? c.count + 1 : 1;
            c.lastFire = gameTime;
        }
        const mc::SkeletonAnimation* skin = boss->skeletonAnim.get();
        const std::string_view pose = skin ? skin->currentAnimationName() : std::string_view{};
        const bool attack = pose == game::Boss_01::kNormalAttack || pose == game::Boss_01::kHurtAttack;
        if (attack && !_cannonAttack && gameTime - c.lastFire > kCannonBetween + 0.3f) {
            // A new burst: its first shell is due.
            c.count = 0;
            c.lastFire = gameTime;
        }
        _cannonAttack = attack;
        if (attack || (c.count > 0 && c.count < kBurst && gameTime - c.lastFire < kCannonBetween + 0.3f))
            for (int k = c.count + 1; k <= kBurst; ++k) {
                const float t = c.lastFire + kCannonBetween * static_cast<float>(k - c.count) - gameTime;
                if (t > 0) out.due.push_back({t, kCannon});
            }
    }
    // The small guns aim at the feet from the turret; the cannon's shells fly straight left (the
    // turret still decides whether a shell can reach feet that near).
    for (int i = 0; i <= kCannon; ++i) {
        ShotForecast::Gun& gun = out.guns[static_cast<size_t>(i)];
        gun.muzzle = _guns[i].muzzle;
        gun.aimFrom = _turret;
        gun.aimed = i != kCannon;
        gun.speed = _shotSpeed;
        gun.vel = {-kShellSpeed, 0};
        gun.radius = i == kCannon ? 0.14f : 0.1f;
    }
}

void Boss01Tactic::EmitFires(const GunWatch& g, int gun, float between, float gameTime,
                             ShotForecast& out) const {
    for (int k = g.count + 1; k <= kBurst && g.count > 0; ++k) {
        const float t = g.lastFire + between * static_cast<float>(k - g.count) - gameTime;
        if (t > 0) out.due.push_back({t, gun});
    }
    if (g.period > 0)
        for (float first = g.burstFirst + g.period; first < gameTime + kDodgeHorizon; first += g.period)
            for (int k = 0; k < kBurst; ++k) {
                const float t = first + between * static_cast<float>(k) - gameTime;
                if (t > 0) out.due.push_back({t, gun});
            }
}

}  // namespace app::bot
