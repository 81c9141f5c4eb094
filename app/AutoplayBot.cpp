#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/bosses/Boss_01.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/Captain.h"
#include "game/level/CheckHeadPlayer.h"
#include "game/level/DirtyBomb.h"
#include "game/level/ElectricTrap.h"
#include "game/level/EnableEnemy.h"
#include "game/level/GameController.h"
#include "game/level/Laze.h"
#include "game/level/LosePanel.h"
#include "game/player/PlayerControl.h"
#include "game/player/PlayerHealth.h"
#include "game/projectiles/Bullet.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// An enemy with this much health left is worth a grenade.
constexpr int kToughHp = 15;
/// Horizontal distances a grenade lands within (it flies about 4 units).
constexpr float kGrenadeMin = 1.8f, kGrenadeMax = 5.5f;
constexpr float kGrenadeEvery = 1.2f;
/// Sight: enemies this far past the right screen bound are not shot at yet.
constexpr float kSightMargin = 0.5f;
/// Lose panel or death shown this long without a way on: the run is lost.
constexpr float kGiveUpSeconds = 30;
/// Heights of the line of fire above the feet, standing and crouched.
constexpr float kStandShotHeight = 1.15f, kCrouchShotHeight = 0.65f;
/// A low enemy is shot crouching still from this close.
constexpr float kCrouchStandOff = 2.5f;
/// A melee press needs the shot pose to have settled: fire is let go this long before it.
constexpr float kMeleeGap = 0.55f, kMeleeHold = 0.3f;
/// Shooting this long without hurting the target: go and strike it.
constexpr float kNoDamageSeconds = 1.5f;
/// How long the fresh line of fire is looked for before aiming as usual again.
constexpr float kUnstickSeconds = 0.8f;
/// Ground enemies nearer than this are fought crouched and still.
constexpr float kEngageDistance = 6.5f;
/// The diagonal's line of fire starts this high above the feet.
constexpr float kDiagShotHeight = 1.46f;
/// Encounter markers with enemies to come are not walked nearer than this.
constexpr float kSpawnHold = 4.5f;
constexpr float kTraceEvery = 1;
// The player as a shot sees it: half width, standing and crouched heights above the feet.
constexpr float kBodyHalf = 0.32f, kStandHeight = 1.57f, kCrouchHeight = 1.12f;
constexpr float kRunSpeed = 4, kCrouchSpeed = 2;
/// A jump's take-off speed and the player's fall (its gravity scale times the world's).
constexpr float kJumpSpeed = 11.2f, kPlayerGravity = 9.81f * 2.2f;
/// How far ahead moves are tried against shots, and the room kept around a shot.
constexpr float kDodgeHorizon = 2.2f, kShotMargin = 0.1f;
constexpr float kNever = 1e9f;
/// A way that does not jump gives way to the next after this long.
constexpr float kSwitchAfter = 0.35f;
/// The boss's cannon: its shells' speed and the time between the shells of a burst.
constexpr float kShellSpeed = 10, kCannonBetween = 1.5f;
/// A boss's front is never come nearer than kBossKeepOff; it is fought from kBossFar off it, or
/// from kBossNear while grenades are left (they land on it from there).
constexpr float kBossKeepOff = 1.0f, kBossFar = 4.0f, kBossNear = 3.0f;
/// The watched guns: the boss's two small guns, then its cannon; each fires three shots a burst.
constexpr int kCannon = 2;
constexpr int kBurst = 3;

bool BindsCall(const mc::DataEvent& e, std::string_view call) {
    for (const mc::BoundCall& b : e.bound)
        if (b.call == call) return true;
    return false;
}

float AimDegrees(const game::PlayerControl& pc) {
    const mc::GameObject* m = pc.bulletPos.get();
    const mc::GameObject* a = pc.directionFirePos.get();
    if (!m || !a) return 0;
    mc::Vec2 d = a->transform().position().xy() - m->transform().position().xy();
    return std::atan2(d.y, d.x) * 57.29578f;
}

float MuzzleHeight(const game::PlayerControl& pc, mc::Vec2 me) {
    const mc::GameObject* m = pc.bulletPos.get();
    return m ? m->transform().position().y - me.y : 0;
}

bool Live(const game::BaseEnemy* e) {
    return e && !e->isDeath && e->enabled() && e->gameObject().activeInHierarchy();
}

float BoundX(const mc::Handle<mc::GameObject>& o, float fallback) {
    const mc::GameObject* g = o.get();
    return g ? g->transform().position().x : fallback;
}

}  // namespace

AutoplayBot::AutoplayBot(mc::Host& host, LineSink progress) : _host(host), _progress(std::move(progress)) {
    _enemies.reserve(128);
    _scratch.reserve(128);
    _hazards.reserve(32);
    _spawners.reserve(64);
    _spawnerScratch.reserve(64);
    _holdScratch.reserve(16);
    _stickScratch.reserve(4);
    _buttonScratch.reserve(16);
    _shots.reserve(64);
    _moves.reserve(32);
    _fires.reserve(32);
    _virtual.reserve(32);
    _overhead.reserve(16);
    _host.AddSubsystem(this);
}

AutoplayBot::~AutoplayBot() {
    _host.RemoveSubsystem(this);
}

AutoplayResult AutoplayBot::result() const {
    AutoplayResult r;
    r.won = _won;
    r.zone = _zone;
    r.gameTime = _gameTime;
    r.frames = _frames;
    r.coins = _coins;
    r.deaths = _deaths;
    return r;
}

void AutoplayBot::OnSceneLoaded(const nlohmann::json*) {
    _controls = {};
    _enemies.clear();
    _sceneFrames = 0;
    _stickFinger.down = _fireFinger.down = _jumpFinger.down = _grenadeFinger.down = _tapFinger.down = false;
    _checkpointsSeen = 0;
    for (GunWatch& g : _guns) g = {};
    _cannonAttack = false;
    _fires.clear();
    _shots.clear();
}

void AutoplayBot::FindControls() {
    _controls = {};
    std::vector<mc::HoldButton*>& buttons = _holdScratch;
    buttons.clear();
    _host.FindObjectsOfType(buttons);
    for (mc::HoldButton* b : buttons) {
        if (dynamic_cast<mc::Button*>(b)) continue;
        if (BindsCall(b->onPress, "OnPlayerFire"))
            _controls.fire = b;
        else if (BindsCall(b->onPress, "OnJumpPlayer"))
            _controls.jump = b;
        else if (BindsCall(b->onPress, "OnThrowGrenade"))
            _controls.grenade = b;
    }
    std::vector<mc::Joystick*>& sticks = _stickScratch;
    sticks.clear();
    _host.FindObjectsOfType(sticks);
    for (mc::Joystick* j : sticks)
        if (j->horizontalAxis == "Horizontal") _controls.stick = j;
    _controls.found = _controls.stick && _controls.fire && _controls.jump;
}

void AutoplayBot::RefreshEnemies() {
    // Traps that hurt on touch: jumped over.
    _hazards.clear();
    _host.Walk([this](mc::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (!o.GetComponent<game::ElectricTrap>() && !o.GetComponent<game::Laze>() &&
            !o.GetComponent<game::DirtyBomb>())
            return;
        if (auto* c = o.GetComponent<mc::Collider2D>()) _hazards.emplace_back(c);
    });
    _spawnerScratch.clear();
    _host.FindObjectsOfType(_spawnerScratch);
    _spawners.clear();
    for (game::EnableEnemy* e : _spawnerScratch) _spawners.emplace_back(e);
    _scratch.clear();
    _host.FindObjectsOfType(_scratch, /*includeInactive=*/true);
    _enemies.clear();
    for (game::BaseEnemy* e : _scratch) _enemies.emplace_back(e);
}

void AutoplayBot::ScanShots(float left, float right) {
    // Enemy shots are copies of their guns' templates, laid at the top of the scene; those on
    // screen are seen.
    _shots.clear();
    const float g = mc::Physics2D::Instance() ? mc::Physics2D::Instance()->gravity().y : -9.81f;
    for (const auto& root : _host.roots()) {
        mc::GameObject& o = *root;
        if (o.layer() != mc::Layer::EnemyBullet || !o.activeInHierarchy()) continue;
        const auto* b = o.GetComponent<game::Bullet>();
        const auto* rb = o.GetComponent<mc::Rigidbody2D>();
        const auto* col = o.GetComponent<mc::Collider2D>();
        if (!b || !rb || !col || !col->enabled()) continue;
        Shot s;
        mc::Bounds2D bb = col->bounds();
        if (bb.max().x < left || bb.min().x > right) continue;
        s.at = bb.center;
        s.radius = std::max(bb.size.x, bb.size.y) * 0.5f;
        s.vel = rb->velocity();
        s.gravity = g * rb->gravityScale();
        _shots.push_back(s);
    }
}

void AutoplayBot::WatchGuns(game::BaseEnemy& enemy, mc::Vec2 me) {
    auto* boss = dynamic_cast<game::Boss_01*>(&enemy);
    _fires.clear();
    if (!boss || !boss->gun) return;
    _turret = boss->gun->transform().position().xy();
    // Its guns fire bursts of three shots half a second apart, aimed from the turret at the feet;
    // a burst starts again every few seconds, learnt from the first shots of two bursts.
    constexpr float kBetween = 0.5f;
    const mc::GameObject* muzzles[2] = {boss->bullet_1.get(), boss->bullet_2.get()};
    for (int i = 0; i < 2; ++i) {
        GunWatch& g = _guns[i];
        if (!muzzles[i]) continue;
        const mc::Vec2 muzzle = muzzles[i]->transform().position().xy();
        g.muzzle = muzzle;
        for (Shot& s : _shots) {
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
            if (d2 > 0.25f * 0.25f || _gameTime - g.lastFire < 0.3f) continue;
            if (_gameTime - g.lastFire < kBetween + 0.3f) {
                ++g.count;
            } else {
                if (g.burstFirst > -100) g.period = _gameTime - g.burstFirst;
                g.burstFirst = _gameTime;
                g.count = 1;
            }
            g.lastFire = _gameTime;
        }
        EmitFires(g, i, kBetween);
    }
    // The cannon: each shell leaves its muzzle (straight to the left) a second and a half after
    // the attack pose starts, three to a burst.
    GunWatch& c = _guns[kCannon];
    if (const mc::GameObject* muzzle = boss->bullet_3.get()) {
        c.muzzle = muzzle->transform().position().xy();
        for (Shot& s : _shots) {
            const mc::Vec2 d = s.at - c.muzzle;
            if (d.x * d.x + d.y * d.y > 0.3f * 0.3f) continue;
            if (std::fabs(s.vel.x) + std::fabs(s.vel.y) < 0.1f) s.vel = {-kShellSpeed, 0};
            if (_gameTime - c.lastFire < 0.5f) continue;
            c.count = _gameTime - c.lastFire < kCannonBetween + 0.3f ? c.count + 1 : 1;
            c.lastFire = _gameTime;
        }
        const mc::SkeletonAnimation* skin = boss->skeletonAnim.get();
        const std::string_view pose = skin ? skin->currentAnimationName() : std::string_view{};
        const bool attack = pose == game::Boss_01::kNormalAttack || pose == game::Boss_01::kHurtAttack;
        if (attack && !_cannonAttack && _gameTime - c.lastFire > kCannonBetween + 0.3f) {
            // A new burst: its first shell is due.
            c.count = 0;
            c.lastFire = _gameTime;
        }
        _cannonAttack = attack;
        if (attack || (c.count > 0 && c.count < kBurst && _gameTime - c.lastFire < kCannonBetween + 0.3f))
            for (int k = c.count + 1; k <= kBurst; ++k) {
                const float t = c.lastFire + kCannonBetween * static_cast<float>(k - c.count) - _gameTime;
                if (t > 0) _fires.push_back({t, kCannon});
            }
    }
}

void AutoplayBot::EmitFires(const GunWatch& g, int gun, float between) {
    for (int k = g.count + 1; k <= kBurst && g.count > 0; ++k) {
        const float t = g.lastFire + between * static_cast<float>(k - g.count) - _gameTime;
        if (t > 0) _fires.push_back({t, gun});
    }
    if (g.period > 0)
        for (float first = g.burstFirst + g.period; first < _gameTime + kDodgeHorizon; first += g.period)
            for (int k = 0; k < kBurst; ++k) {
                const float t = first + between * static_cast<float>(k) - _gameTime;
                if (t > 0) _fires.push_back({t, gun});
            }
}

float AutoplayBot::HitTime(const Move& first, const Move* then, mc::Vec2 me, mc::Vec2 vel, bool grounded,
                           float left, float right) {
    if (_shots.empty() && _fires.empty()) return kNever;
    // The touch acts in the next frame's input phase, before its physics.
    float x = me.x, y = me.y, vy = grounded ? 0 : vel.y;
    bool air = !grounded;
    // With the stick let go the player keeps its speed in the air; on the ground it stops.
    float airVx = vel.x, groundVx = grounded ? vel.x : 0;
    const float floor = grounded ? me.y : _groundY;
    // The first way until it has played out (landed from its jump, or a moment on), then the next.
    const Move* m = &first;
    float since = 0;  // seconds into the current way
    bool jumped = false;
    const bool firstJumps = first.jumpIn >= 0;
    _virtual.clear();
    for (float t = kFrame; t <= kDodgeHorizon; t += kFrame) {
        since += kFrame;
        if (then && m == &first && !air && (firstJumps ? jumped : since > kSwitchAfter)) {
            m = then;
            since = kFrame;
            jumped = false;
        }
        const bool waiting = m->jumpIn >= 0 && !jumped && since <= m->jumpIn;
        // On the ground a stick let go (or held still) stops the player within a few frames.
        if (!air) groundVx = waiting || m->vx == 0 ? groundVx * 0.6f : m->vx;
        if (!air && m->jumpIn >= 0 && !jumped && since > m->jumpIn) {
            air = true;
            jumped = true;
            vy = kJumpSpeed;
            airVx = groundVx;
        }
        if (air && m->vx != 0) airVx = m->vx;
        x = std::clamp(x + (air ? airVx : groundVx) * kFrame, left, right);
        if (air) {
            vy -= kPlayerGravity * kFrame;
            y += vy * kFrame;
            if (y <= floor && vy < 0) {
                y = floor;
                air = false;
                vy = 0;
                jumped = jumped || !grounded;
            }
        }
        // The boss's guns fire at the feet as they are then.
        for (const Fire& f : _fires) {
            if (f.t > t || f.t <= t - kFrame) continue;
            mc::Vec2 u = mc::Vec2{x, y} - _turret;
            const float len = std::sqrt(u.x * u.x + u.y * u.y);
            if (len < 0.5f) continue;
            u = u * (1 / len);
            Shot v;
            if (f.gun == kCannon) {
                v.vel = {-kShellSpeed, 0};
                v.radius = 0.14f;
            } else {
                v.vel = u * _shotSpeed;
                v.radius = 0.1f;
            }
            v.at = _guns[f.gun].muzzle - v.vel * t;
            _virtual.push_back(v);
        }
        const float top = y + (m->crouch && !air ? kCrouchHeight : kStandHeight);
        // A flyer's body above: touching it hurts, and bumps it away for good.
        for (const mc::Bounds2D& b : _overhead)
            if (x + kBodyHalf > b.min().x && x - kBodyHalf < b.max().x && top > b.min().y && y < b.max().y)
                return t;
        for (int pass = 0; pass < 2; ++pass) {
            const std::vector<Shot>& shots = pass == 0 ? _shots : _virtual;
            for (const Shot& s : shots) {
                mc::Vec2 p = s.at + s.vel * t;
                p.y += 0.5f * s.gravity * t * t;
                if (p.y < floor + 0.05f && s.vel.y <= 0) continue;  // in the ground by then
                const float dx = std::max(std::fabs(p.x - x) - kBodyHalf, 0.0f);
                const float dy = p.y < y ? y - p.y : p.y > top ? p.y - top : 0.0f;
                const float r = s.radius + kShotMargin;
                if (dx * dx + dy * dy < r * r) return t;
            }
        }
    }
    return kNever;
}

float AutoplayBot::BestHitTime(const Move& first, mc::Vec2 me, mc::Vec2 vel, bool grounded, float left,
                               float right, float face) {
    float best = HitTime(first, nullptr, me, vel, grounded, left, right);
    if (best >= kNever) return best;
    const float back = -face;
    const Move next[] = {{0, -1, true},
                         {0, 0, true},
                         {0, 0.25f, true},
                         {0, 0.5f, true},
                         {back * kRunSpeed, -1, false},
                         {face * kCrouchSpeed, -1, true},
                         {back * kRunSpeed, 0, false}};
    for (const Move& n : next) {
        best = std::max(best, HitTime(first, &n, me, vel, grounded, left, right));
        if (best >= kNever) break;
    }
    return best;
}

bool AutoplayBot::ScreenCentre(mc::GameObject& ui, mc::Vec2& out) {
    auto* rt = ui.GetComponent<mc::RectTransform>();
    if (!rt) return false;
    mc::Rect r = rt->screenRect();
    if (r.w <= 0 || r.h <= 0) return false;
    out = r.Center();
    return true;
}

void AutoplayBot::Press(Finger& f, const mc::Handle<mc::HoldButton>& button, bool on) {
    mc::HoldButton* b = button.get();
    if (!b) return;
    // A hold the control lost on its own (switched off, reset) is a finger to lift and put back.
    if (f.down && !b->isHeld()) {
        mc::Input::InjectTouch(f.id, mc::PointerAction::Up, f.at);
        f.down = false;
        return;
    }
    if (on == f.down) return;
    if (on) {
        if (!b->gameObject().activeInHierarchy() || !ScreenCentre(b->gameObject(), f.at)) return;
        mc::Input::InjectTouch(f.id, mc::PointerAction::Down, f.at);
    } else {
        mc::Input::InjectTouch(f.id, mc::PointerAction::Up, f.at);
    }
    f.down = on;
}

void AutoplayBot::Tap(Finger& f, const mc::Handle<mc::HoldButton>& button) {
    if (f.down) return;  // lifted by Press next frame
    Press(f, button, true);
}

void AutoplayBot::Stick(bool on, mc::Vec2 dir) {
    mc::Joystick* j = _controls.stick.get();
    if (!j) return;
    Finger& f = _stickFinger;
    if (f.down && !j->isHeld()) {
        mc::Input::InjectTouch(f.id, mc::PointerAction::Up, f.at);
        f.down = false;
        return;
    }
    if (!on) {
        if (f.down) mc::Input::InjectTouch(f.id, mc::PointerAction::Up, f.at);
        f.down = false;
        return;
    }
    mc::GameObject* area = j->background ? &j->background->gameObject() : &j->gameObject();
    mc::Vec2 centre;
    if (!j->gameObject().activeInHierarchy() || !ScreenCentre(*area, centre)) return;
    float reach = 0;
    if (auto* rt = area->GetComponent<mc::RectTransform>())
        reach = rt->screenRect().w;  // past the knob's travel
    mc::Vec2 to = centre + dir * reach;
    if (!f.down) {
        f.at = centre;
        mc::Input::InjectTouch(f.id, mc::PointerAction::Down, centre);
        f.down = true;
        _stickDir = {};
    }
    if (dir.x != _stickDir.x || dir.y != _stickDir.y) {
        mc::Input::InjectTouch(f.id, mc::PointerAction::Move, to);
        f.at = to;
        _stickDir = dir;
    }
}

void AutoplayBot::ReleaseAll() {
    Stick(false, {});
    Press(_fireFinger, _controls.fire, false);
    Press(_jumpFinger, _controls.jump, false);
    Press(_grenadeFinger, _controls.grenade, false);
}

void AutoplayBot::Finish(bool won) {
    if (_finished) return;
    ReleaseAll();
    _finished = true;
    _won = won;
}

void AutoplayBot::OnEndOfFrame() {
    if (_finished) return;
    ++_frames;
    ++_sceneFrames;
    game::GameController* gc = game::GameController::instance.get();
    if (!gc || !gc->enabled()) return;
    if (!_controls.found || _sceneFrames % 60 == 1) FindControls();
    if (_sceneFrames % 30 == 2) RefreshEnemies();
    Observe(*gc);
    if (_finished) return;

    // Fingers on one-shot buttons come up the frame after they went down.
    if (_jumpFinger.down) Press(_jumpFinger, _controls.jump, false);
    if (_grenadeFinger.down) Press(_grenadeFinger, _controls.grenade, false);
    if (_tapFinger.down) {
        mc::Input::InjectTouch(_tapFinger.id, mc::PointerAction::Up, _tapFinger.at);
        _tapFinger.down = false;
    }

    game::PlayerControl* pc = gc->_playerControl.get();
    game::PlayerHealth* health = pc ? pc->_playerHeath.get() : nullptr;
    const bool dead = !pc || pc->isDied() || (health && health->isDied);
    game::LosePanel* lose = gc->failedPanel.get();
    if (dead || (lose && lose->gameObject().activeInHierarchy())) {
        ReleaseAll();
        OnLosePanel(*gc);
        return;
    }
    _loseShownTime = 0;
    if (!gc->isPlaying || gc->IsPause() || !_controls.found) {
        ReleaseAll();
        return;
    }
    Play(*gc, *pc);
}

void AutoplayBot::Observe(game::GameController& gc) {
    _zone = gc.zoneName;
    _gameTime = gc.GetGameTime();
    _coins = game::GameController::GetDollar() - game::GameController::_currentGoldChest;

    game::PlayerControl* pc = gc._playerControl.get();
    game::PlayerHealth* health = pc ? pc->_playerHeath.get() : nullptr;
    const bool dead = health ? health->isDied : false;
    if (dead && !_wasDead) ++_deaths;
    _wasDead = dead;

    // Checkpoints count in the level's order; one line each as it is reached.
    const auto& stops = gc.listStopObject;
    int reached = 0;
    for (size_t i = 0; i < stops.size(); ++i) {
        const mc::GameObject* o = stops[i].get();
        const auto* cp = o ? o->GetComponent<game::CheckHeadPlayer>() : nullptr;
        if (cp && cp->isIn) reached = static_cast<int>(i) + 1;
    }
    if (reached > _checkpointsSeen) {
        _checkpointsSeen = reached;
        if (_progress) {
            char line[96];
            std::snprintf(line, sizeof line, "checkpoint %d/%d game_time=%.1f", reached,
                          static_cast<int>(stops.size()), static_cast<double>(_gameTime));
            _progress(line);
        }
    }

    if (gc.isWin) {
        Finish(true);
        return;
    }
    if (game::LosePanel* lose = gc.failedPanel.get()) {
        const mc::GameObject* failed = lose->failedGroup.get();
        if (lose->gameObject().activeInHierarchy() && failed && failed->activeInHierarchy()) Finish(false);
    }
}

void AutoplayBot::OnLosePanel(game::GameController& gc) {
    _loseShownTime += kFrame;
    _continueCooldown -= kFrame;
    if (_loseShownTime > kGiveUpSeconds) {
        Finish(false);
        return;
    }
    game::LosePanel* lose = gc.failedPanel.get();
    if (!lose || !lose->gameObject().activeInHierarchy() || _continueCooldown > 0) return;
    const mc::GameObject* board = lose->continueGroup.get();
    if (board && !board->activeInHierarchy()) return;
    if (game::GameController::GetDollar() < game::GameController::kCoinContinuePrice)
        return;  // the countdown runs out
    // The coin continue is the board's button bound to the coin respawn.
    std::vector<mc::Button*>& buttons = _buttonScratch;
    buttons.clear();
    lose->gameObject().GetComponentsInChildren(buttons);
    for (mc::Button* b : buttons) {
        if (!BindsCall(b->onClick, "OnClickBuyToRespawn") || !b->IsInteractable()) continue;
        mc::Vec2 at;
        mc::UiSystem* ui = mc::UiSystem::Current();
        mc::GameObject* hit = nullptr;
        if (ScreenCentre(b->gameObject(), at) && ui) hit = ui->Raycast(at);
        bool onButton = false;
        for (mc::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == &b->gameObject()) onButton = true;
        if (onButton) {
            _tapFinger.at = at;
            mc::Input::InjectTouch(_tapFinger.id, mc::PointerAction::Down, at);
            _tapFinger.down = true;
        } else {
            b->Click();  // covered or laid out off screen: the tap's effect
        }
        _continueCooldown = 1;
        return;
    }
}

bool AutoplayBot::PickTarget(game::GameController& gc, mc::Vec2 me, Target& out) {
    const float left = BoundX(gc.leftBounder, me.x - 8);
    const float right = BoundX(gc.rightBounder, me.x + 8);
    float best = 1e9f;
    for (const auto& h : _enemies) {
        game::BaseEnemy* e = h.get();
        if (!Live(e)) continue;
        auto* col = e->GetComponentInChildren<mc::Collider2D>();
        mc::Vec2 c = e->transform().position().xy();
        mc::Vec2 half{0.4f, 0.8f};
        if (col) {
            mc::Bounds2D b = col->bounds();
            c = b.center;
            half = b.size * 0.5f;
        }
        if (c.x + half.x < left || c.x - half.x > right + kSightMargin) continue;
        if (c.y < me.y - 6 || c.y > me.y + 8) continue;
        float dx = c.x - me.x;
        // Ahead counts nearer than behind: the way is forwards.
        float score = std::fabs(dx) * (dx < -0.5f ? 1.6f : 1.0f) + std::fabs(c.y - me.y) * 0.3f;
        if (score < best) {
            best = score;
            out.enemy = e;
            out.centre = c;
            out.half = half;
            out.tough =
                e->isBoss || e->GetCurrentHP() >= kToughHp || dynamic_cast<game::Captain*>(e) != nullptr;
        }
    }
    return out.enemy != nullptr;
}

mc::Vec2 AutoplayBot::AimAt(const Target& t, mc::Vec2 me, bool& still) {
    still = false;
    const float dx = t.centre.x - me.x;
    const float side = dx >= 0 ? 1.0f : -1.0f;
    const float adx = std::fabs(dx);
    const float bottom = t.centre.y - t.half.y, top = t.centre.y + t.half.y;
    constexpr float kDiag = 0.70710678f;
    auto crosses = [&](float y) { return y >= bottom + 0.05f && y <= top - 0.05f; };
    if (crosses(me.y + kCrouchShotHeight)) {
        // On our level: run closer while far; near, crouch still (under most shots) and fire.
        if (adx > kEngageDistance) return {side, 0};
        still = true;
        return Crouch(side);
    }
    if (crosses(me.y + kStandShotHeight)) return {side, 0};
    if (top < me.y + kCrouchShotHeight) return {side, 0};  // too low to shoot: walked up to and struck
    // Above: the diagonal crosses it at a horizontal distance equal to its height over the muzzle.
    // Above: from right under it straight up, where the player stands still and every shot goes
    // in; on the way there the diagonal. If that hurts nothing (a roof between), the diagonal from
    // where it crosses the enemy, backing off (not firing) when too steep.
    const float under = std::min(0.35f, t.half.x);
    if (!_highFallback) {
        if (adx < under || (_underTarget && adx < t.half.x + 0.2f)) {
            _underTarget = true;
            still = true;
            return {0, 1};
        }
        _underTarget = false;
        return {side * kDiag, kDiag};
    }
    _underTarget = false;
    const float want = t.centre.y - (me.y + kDiagShotHeight);
    if (adx < want - 0.5f)
        _backingOff = true;
    else if (adx > want + 0.1f)
        _backingOff = false;
    if (_backingOff) return {-side, 0};
    return {side * kDiag, kDiag};
}

mc::Vec2 AutoplayBot::Crouch(float side) {
    return {side > 0 ? 0.05f : -0.1f, -1};
}

bool AutoplayBot::SpawnAhead(mc::Vec2 me) const {
    for (const auto& h : _spawners) {
        const game::EnableEnemy* e = h.get();
        if (!e || !e->enabled() || !e->gameObject().activeInHierarchy() || e->_isActived || e->number <= 0)
            continue;
        const mc::Vec2 m = e->transform().position().xy();
        const float ahead = m.x - me.x;
        const float hold = std::min(kSpawnHold, e->distanceToPlayer - 0.5f);
        if (ahead > 0 && ahead < hold) return true;
    }
    return false;
}

bool AutoplayBot::ShouldJump(game::GameController& gc, game::PlayerControl& pc, mc::Vec2 me, float dirX) {
    if (!pc.grounded || _jumpCooldown > 0 || dirX == 0) return false;
    const mc::LayerMask ground = mc::LayerMask::Of(mc::Layer::Ground);
    const mc::GameObject* wallR = gc.rightBounder.get();
    const mc::GameObject* wallL = gc.leftBounder.get();
    for (float h : {0.35f, 1.1f}) {
        mc::RaycastHit2D hit = mc::Physics2D::Raycast({me.x, me.y + h}, {dirX, 0}, 1.0f, ground);
        if (!hit.collider) continue;
        const mc::GameObject* o = &hit.collider->gameObject();
        if (o == wallR || o == wallL) continue;
        return true;
    }
    for (const auto& h : _hazards) {
        const mc::Collider2D* c = h.get();
        if (!c || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        mc::Bounds2D b = c->bounds();
        float nearEdge = dirX > 0 ? b.min().x - me.x : me.x - b.max().x;
        if (nearEdge > 0.2f && nearEdge < 1.4f && b.max().y > me.y && b.min().y < me.y + 1.8f) return true;
    }
    mc::LayerMask floor = ground;
    floor.bits |= mc::LayerMask::Of(mc::Layer::HalfGround).bits;
    mc::RaycastHit2D below = mc::Physics2D::Raycast({me.x + dirX * 0.8f, me.y + 0.5f}, {0, -1}, 4.5f, floor);
    if (!below.collider) return true;  // a pit
    return false;
}

void AutoplayBot::Play(game::GameController& gc, game::PlayerControl& pc) {
    _jumpCooldown -= kFrame;
    _grenadeCooldown -= kFrame;
    _meleeRepress -= kFrame;
    mc::GameObject* player = gc._playerTrans.get();
    if (!player) return;
    const mc::Vec2 me = player->transform().position().xy();
    ScanShots(BoundX(gc.leftBounder, me.x - 9), BoundX(gc.rightBounder, me.x + 9));
    if (game::PlayerHealth* h = pc._playerHeath.get()) {
        if (_trace && h->health < _lastHealth) {
            char line[96];
            std::snprintf(line, sizeof line, "autoplay hurt t=%.2f x=%.2f y=%.2f hp=%d",
                          static_cast<double>(_gameTime), static_cast<double>(me.x),
                          static_cast<double>(me.y), h->health);
            _trace(line);
        }
        _lastHealth = h->health;
    }

    Target target;
    bool still = false;
    bool stand = false;
    mc::Vec2 dir{1, 0};
    bool fire = false;
    if (PickTarget(gc, me, target)) {
        // A target that takes no damage for a while (shots blocked or passing over it) is walked up
        // to or stepped back from for a fresh line of fire, and pressed afresh.
        const int hpNow = target.enemy->GetCurrentHP();
        if (target.enemy != _lastTarget || hpNow != _lastTargetHp) {
            _lastTarget = target.enemy;
            _lastTargetHp = hpNow;
            _noDamageTime = 0;
        } else {
            _noDamageTime += kFrame;
        }
        const bool stale = _noDamageTime > kNoDamageSeconds;
        const bool high = target.centre.y - target.half.y > me.y + kStandShotHeight;
        if (!high)
            _highFallback = false;
        else if (_noDamageTime > 2 * kNoDamageSeconds) {
            _highFallback = !_highFallback;  // neither way works for long: try the other
            _noDamageTime = 0;
        }
        _backingOff = _backingOff && high && _highFallback;
        dir = AimAt(target, me, still);
        const bool backingOff = _backingOff;
        const float dx = target.centre.x - me.x;
        const float adx = std::fabs(dx);
        const float toward = dx >= 0 ? 1.0f : -1.0f;
        if (!high && stale && _noDamageTime < kNoDamageSeconds + kUnstickSeconds) {
            still = false;
            if (adx > 1.6f)
                dir = {toward, 0};
            else if (adx < 0.5f)
                dir = {-toward, 0};
        }
        if (!high && _noDamageTime >= kNoDamageSeconds + kUnstickSeconds) _noDamageTime = 0;
        fire = !backingOff;
        const bool ahead = (dx >= 0) == pc.facingRight;
        // A held press that hurts nothing is let go until the shot pose settles, then pressed afresh:
        // close in front, that press strikes in melee.
        const bool close = ahead && adx < pc.MeleeRange + 0.9f &&
                           target.centre.y - target.half.y < me.y + 1.6f &&
                           target.centre.y + target.half.y > me.y;
        if (stale && !high) {
            if (_meleeRepress <= -kMeleeHold) _meleeRepress = kMeleeGap;
            if (_meleeRepress > 0) fire = false;
            if (close && adx < pc.MeleeRange + 0.3f) stand = true;
        }
        if (target.tough && _controls.grenade && pc.grenadeNumber > 0 && _grenadeCooldown <= 0 &&
            pc.grounded && ahead && adx > kGrenadeMin && adx < kGrenadeMax &&
            std::fabs(target.centre.y - me.y) < 3.0f) {
            Tap(_grenadeFinger, _controls.grenade);
            _grenadeCooldown = kGrenadeEvery;
            _refirePause = 0.3f;  // the throw ends the held fire: press again after it
        }
    }
    // A boss: kept at a distance off its front, crouched and firing; with grenades left, from
    // nearer, where they land on it.
    if (target.enemy && target.enemy->isBoss && target.centre.x > me.x) {
        const float front = target.centre.x - target.half.x;
        const bool grenades = _controls.grenade && pc.grenadeNumber > 0;
        const float spot =
            std::max(front - (grenades ? kBossNear : kBossFar), BoundX(gc.leftBounder, me.x - 8) + 0.8f);
        _bossSpot = spot;
        if (me.x > spot + 0.5f)
            dir = {-1, 0};
        else if (me.x < spot - 0.5f)
            dir = {1, 0};
        else
            dir = {0, -1};  // straight down: crouched facing right, and no sideways push at a jump
        still = dir.y < 0;
        stand = false;
    }
    // Encounter markers with enemies still to come: wait short of them, crouched and firing, so
    // nothing wakes on top of the player.
    if (dir.x > 0.3f && !still && SpawnAhead(me)) {
        dir = Crouch(1);
        still = true;
        fire = true;
    }
    if (_refirePause > 0) {
        _refirePause -= kFrame;
        if (_refirePause <= 0) fire = false;
    }

    // Stuck against something while pushing: jump.
    const float dirX = !still && std::fabs(dir.x) > 0.3f ? (dir.x > 0 ? 1.0f : -1.0f) : 0.0f;
    const bool fenced = gc.rightBounder && gc.rightBounder->activeInHierarchy();
    if (dirX != 0 && std::fabs(me.x - _lastX) < 0.02f && !fenced)
        _stuckTime += kFrame;
    else
        _stuckTime = 0;
    _lastX = me.x;
    bool jump = ShouldJump(gc, pc, me, dirX) || (_stuckTime > 0.6f && pc.grounded && _jumpCooldown <= 0);
    if (stand && !jump) dir = {};
    Dodge(gc, pc, *player, me, target, still, dir, jump);
    if (jump) {
        Tap(_jumpFinger, _controls.jump);
        _jumpCooldown = 0.4f;
        _stuckTime = 0;
    }
    Trace(pc, me, dir, fire, target);
    Stick(dir.x != 0 || dir.y != 0, dir);
    Press(_fireFinger, _controls.fire, fire);
}

void AutoplayBot::Dodge(game::GameController& gc, game::PlayerControl& pc, const mc::GameObject& player,
                        mc::Vec2 me, const Target& target, bool still, mc::Vec2& dir, bool& jump) {
    const bool boss = target.enemy && target.enemy->isBoss;
    _fires.clear();
    if (boss) WatchGuns(*target.enemy, me);
    if (pc.grounded) _groundY = me.y;
    if (_shots.empty() && _fires.empty()) return;
    const float left = BoundX(gc.leftBounder, me.x - 8) + 0.4f;
    float right = BoundX(gc.rightBounder, me.x + 8) - 0.4f;
    // A boss's body hurts on touch: never walked or jumped into, nor nearer than its stand-off.
    if (boss && target.centre.x > me.x)
        right = std::min(
            {right, target.centre.x - target.half.x - kBossKeepOff, std::max(_bossSpot + 0.5f, me.x)});
    const mc::Rigidbody2D* rb = player.GetComponent<mc::Rigidbody2D>();
    const mc::Vec2 vel = rb ? rb->velocity() : mc::Vec2{};
    _overhead.clear();
    for (const auto& h : _enemies) {
        const game::BaseEnemy* e = h.get();
        const mc::Collider2D* col = Live(e) ? e->GetComponentInChildren<mc::Collider2D>() : nullptr;
        if (!col) continue;
        mc::Bounds2D b = col->bounds();
        if (b.min().y > me.y + 1.2f && b.min().y < me.y + 6 && std::fabs(b.center.x - me.x) < 4 &&
            _overhead.size() < _overhead.capacity()) {
            b.size = b.size + mc::Vec2{0.2f, 0.2f};
            _overhead.push_back(b);
        }
    }
    // A jump only from a standstill on the ground: pressed again at take-off, it would push again.
    const bool canJump = pc.grounded && _jumpCooldown <= 0 && std::fabs(vel.y) < 0.5f;

    // The way chosen, as a move.
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    Move want;
    want.crouch = len > 0 && dir.y < -0.34f * len;
    if (!still && len > 0 && std::fabs(dir.x) >= 0.3f)
        want.vx = (dir.x > 0 ? 1.0f : -1.0f) * (want.crouch ? kCrouchSpeed : kRunSpeed);
    want.jumpIn = jump && canJump ? 0 : -1;
    if (HitTime(want, nullptr, me, vel, pc.grounded, left, right) >= kNever) return;

    // Struck: the first way in order of preference that is not (if none, the one struck last).
    // Still, crouched and firing, now or jumping later (the latest first: more is seen by then);
    // against a boss nothing else, as anything else turns the back on it or walks into its fire.
    // Elsewhere then forwards, still firing, and backwards last.
    const float face =
        target.enemy ? (target.centre.x >= me.x ? 1.0f : -1.0f) : (pc.facingRight ? 1.0f : -1.0f);
    const float back = -face;
    _moves.clear();
    _moves.push_back({0, -1, true});
    if (pc.grounded) {
        for (float in : {0.8f, 0.6f, 0.45f, 0.3f, 0.2f, 0.1f, 0.0f})
            if (in > 0 || canJump) _moves.push_back({0, in, true});
        if (!boss) {
            for (float in : {-1.0f, 0.4f, 0.2f, 0.0f})
                if (in != 0 || canJump) _moves.push_back({face * kCrouchSpeed, in, true});
            for (float in : {-1.0f, 0.4f, 0.2f, 0.0f})
                if (in != 0 || canJump) _moves.push_back({back * kRunSpeed, in, false});
            _moves.push_back({back * kCrouchSpeed, -1, true});
            for (float in : {0.0f, -1.0f})
                if (in != 0 || canJump) _moves.push_back({face * kRunSpeed, in, false});
        }
    } else if (!boss) {
        _moves.push_back({face * kRunSpeed, -1, false});
        _moves.push_back({back * kRunSpeed, -1, false});
    }
    Move best = want;
    float bestTime = -1;
    for (const Move& m : _moves) {
        const float t = BestHitTime(m, me, vel, pc.grounded, left, right, face);
        if (t > bestTime) {
            bestTime = t;
            best = m;
        }
        if (t >= kNever) break;
    }
    jump = best.jumpIn == 0 && canJump;
    if (best.vx == 0 || best.jumpIn > 0)
        // Straight down crouches facing right without a sideways push, which a jump would keep.
        dir = jump || !pc.grounded ? mc::Vec2{} : face > 0 ? mc::Vec2{0, -1} : Crouch(face);
    else if (best.crouch)
        dir = {best.vx > 0 ? 0.7f : -0.7f, -0.7f};
    else
        dir = {best.vx > 0 ? 1.0f : -1.0f, 0};
}

void AutoplayBot::Trace(game::PlayerControl& pc, mc::Vec2 me, mc::Vec2 dir, bool fire, const Target& target) {
    _traceTime += kFrame;
    if (!_trace || _traceTime < kTraceEvery) return;
    _traceTime = 0;
    char line[256];
    game::PlayerHealth* health = pc._playerHeath.get();
    std::snprintf(
        line, sizeof line,
        "autoplay t=%.1f spawn=%d aim=%.0f@%.2f x=%.2f y=%.2f hp=%d grounded=%d stick=(%.2f,%.2f) fire=%d "
        "target=%s@(%.1f,%.1f) hp=%d shots=%zu grenades=%d",
        static_cast<double>(_gameTime), SpawnAhead(me) ? 1 : 0, static_cast<double>(AimDegrees(pc)),
        static_cast<double>(MuzzleHeight(pc, me)), static_cast<double>(me.x), static_cast<double>(me.y),
        health ? health->health : -1, pc.grounded ? 1 : 0, static_cast<double>(dir.x),
        static_cast<double>(dir.y), fire ? 1 : 0,
        target.enemy ? target.enemy->gameObject().name().c_str() : "-", static_cast<double>(target.centre.x),
        static_cast<double>(target.centre.y), target.enemy ? target.enemy->GetCurrentHP() : 0, _shots.size(),
        pc.grenadeNumber);
    _trace(line);
}

}  // namespace app
