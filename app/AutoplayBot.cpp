/*
 * Plays a level through the same touch input a person uses, driven by the host at the end of each
 * frame. OnEndOfFrame refreshes the lists of controls and enemies at intervals, lets Observe
 * record the outcome, deals with death, tutorial and pauses, and only then calls Play. Play
 * collects what the bot sees in _senses, passes one plan through the tactics and turns it into
 * touches. The Finger records say which touches are down and must agree with what was sent, or a
 * control would stay held. After Finish, later frames do nothing.
 */
#include "app/AutoplayBot.h"
// The bot's main loop: it sees the world, then the tactics in app/bot/ decide in turn (moving,
// fighting infantry, fighting a boss, dodging) and their plan becomes touches on the controls.
//
// Adding a tactic: a new boss gets a class derived from bot::BossTactic in its own pair of files
// under app/bot/ (Fights() says which boss it is for) and one line in MakeBossTactics(); the
// stand-off every boss gets and the dodge's use of what a tactic foresees come with it. A tactic of
// another kind (a zone's own way of moving, a new family of enemies) is a class of its own in
// app/bot/ called from Play() at its turn, with its state in the class, not in this file.

#include <algorithm>
#include <cmath>
#include <cstdio>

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
#include "game/core/GameLayers.h"
#include "game/enemies/BaseEnemy.h"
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

using bot::kFrame;
/// Lose panel or death shown this long without a way on: the run is lost.
constexpr float kGiveUpSeconds = 30;
// Seconds of frame time between two rounds of trace lines.
constexpr float kTraceEvery = 1;

// Controls are told apart by the call their event is bound to, not by the name of their object, so
// an object may be renamed without the bot losing it.
bool BindsCall(const mc::DataEvent& e, std::string_view call) {
    for (const mc::BoundCall& b : e.bound)
        if (b.call == call) return true;
    return false;
}

// Angle from bulletPos to directionFirePos in degrees, for the trace: 0 points right, 90 straight
// up. The factor is 180 divided by pi. A missing end gives 0 as well.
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

}  // namespace

AutoplayBot::AutoplayBot(mc::Host& host, LineSink progress)
    : _host(host), _progress(std::move(progress)), _bossTactics(bot::MakeBossTactics()) {
    // Room is made up front because these lists are emptied and refilled throughout a run; within
    // these sizes they need no new memory.
    _senses.enemies.reserve(128);
    _scratch.reserve(128);
    _senses.hazards.reserve(32);
    _senses.spawners.reserve(64);
    _spawnerScratch.reserve(64);
    _holdScratch.reserve(16);
    _stickScratch.reserve(4);
    _buttonScratch.reserve(16);
    _senses.shots.reserve(64);
    _senses.outOfReach.reserve(32);
    // Registered last, when the members are ready for the host's calls. The destructor takes the
    // bot off again, so the host must outlive it.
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
    // What was found in the old scene is dropped, and the progress counted per scene starts again.
    // The totals of the run (_frames, _deaths, _finished) are kept, because a run may load more
    // than one scene.
    _controls = {};
    _senses.enemies.clear();
    // Restarts the schedule in OnEndOfFrame, so that the new scene is searched in its first
    // frames.
    _sceneFrames = 0;
    _stickFinger.down = _fireFinger.down = _jumpFinger.down = _grenadeFinger.down = _tapFinger.down = false;
    _checkpointsSeen = 0;
    for (auto& t : _bossTactics) t->Reset();
    _anyBoss.Reset();
    _senses.shots.clear();
    _senses.outOfReach.clear();
    _givingUp.Reset();
    _tutorial.Reset();
}

void AutoplayBot::FindControls() {
    _controls = {};
    std::vector<mc::HoldButton*>& buttons = _holdScratch;
    buttons.clear();
    _host.FindObjectsOfType(buttons);
    for (mc::HoldButton* b : buttons) {
        // Anything that is a Button as well is passed over; only plain hold buttons are taken as
        // the controls for play.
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
    // The grenade button is left out on purpose: without it the bot still plays, while without
    // stick, fire or jump it keeps its hands off.
    _controls.found = _controls.stick && _controls.fire && _controls.jump;
}

namespace {

// The collider of an object that hurts on touch (its first one).
bool IsHazardCollider(mc::Component* c) {
    const mc::GameObject& o = c->gameObject();
    // An object may carry several colliders. Counting only the first one keeps it from being
    // listed more than once.
    if (o.GetComponent<mc::Collider2D>() != c) return false;
    return o.GetComponent<game::ElectricTrap>() || o.GetComponent<game::Laze>() ||
           o.GetComponent<game::DirtyBomb>();
}

// The bullet of a top-level object (its first one): where every fired shot sits.
bool IsTopLevelBullet(mc::Component* c) {
    return !c->transform().parent() && c->gameObject().GetComponent<game::Bullet>() == c;
}

}  // namespace

void AutoplayBot::RefreshEnemies() {
    // Traps that hurt on touch: jumped over.
    _senses.hazards.clear();
    _host.ForEachOfType<mc::Collider2D>(&IsHazardCollider, false, [this](mc::Collider2D* c) {
        _senses.hazards.emplace_back(c);
        return true;
    });
    _spawnerScratch.clear();
    _host.FindObjectsOfType(_spawnerScratch);
    _senses.spawners.clear();
    for (game::EnableEnemy* e : _spawnerScratch) _senses.spawners.emplace_back(e);
    _scratch.clear();
    // Inactive enemies are listed too. The list is rebuilt only twice in 60 frames, and an enemy
    // switched on in between is then already known.
    _host.FindObjectsOfType(_scratch, /*includeInactive=*/true);
    _senses.enemies.clear();
    for (game::BaseEnemy* e : _scratch) _senses.enemies.emplace_back(e);
}

void AutoplayBot::ScanShots(float left, float right) {
    // Enemy shots are copies of their guns' templates, laid at the top of the scene; those on
    // screen are seen.
    _senses.shots.clear();
    // Falls back to ordinary earth gravity when there is no physics world to ask.
    const float g = mc::Physics2D::Instance() ? mc::Physics2D::Instance()->gravity().y : -9.81f;
    _host.ForEachOfType<game::Bullet>(&IsTopLevelBullet, false, [&](game::Bullet* found) {
        mc::GameObject& o = found->gameObject();
        if (o.layer() != game::Layer::EnemyBullet) return true;
        const auto* rb = o.GetComponent<mc::Rigidbody2D>();
        const auto* col = o.GetComponent<mc::Collider2D>();
        if (!rb || !col || !col->enabled()) return true;
        bot::Shot s;
        mc::Bounds2D bb = col->bounds();
        // A shot counts as soon as its bounds reach into the strip between `left` and `right`; its
        // centre may still lie outside.
        if (bb.max().x < left || bb.min().x > right) return true;
        s.at = bb.center;
        // Treats the shot as a circle over its longer side: bounds of 0.4 by 0.1 give a radius of
        // 0.2.
        s.radius = std::max(bb.size.x, bb.size.y) * 0.5f;
        s.vel = rb->velocity();
        // The pull on this one shot, so its path can be foreseen: a scale of 0 means it flies
        // straight.
        s.gravity = g * rb->gravityScale();
        _senses.shots.push_back(s);
        return true;
    });
}

// Gives the point a finger should touch. Without a RectTransform, or with an empty rectangle, it
// returns false and leaves `out` alone.
bool AutoplayBot::ScreenCentre(mc::GameObject& ui, mc::Vec2& out) {
    auto* rt = ui.GetComponent<mc::RectTransform>();
    if (!rt) return false;
    mc::Rect r = rt->screenRect();
    if (r.w <= 0 || r.h <= 0) return false;
    out = r.Center();
    return true;
}

// Brings a finger to the wanted state and sends a touch only when that state changes. Play can
// therefore pass its fire decision in every frame without flooding the input.
void AutoplayBot::Press(Finger& f, const mc::Handle<mc::HoldButton>& button, bool on) {
    mc::HoldButton* b = button.get();
    if (!b) return;
    // A hold the control lost on its own (switched off, reset) is a finger to lift and put back.
    if (f.down && !b->isHeld()) {
        mc::Input::InjectTouch(f.id, mc::PointerAction::Up, f.at);
        f.down = false;
        // Only the lift happens in this call. The finger goes down again in a later one, so that
        // the control sees two separate touches.
        return;
    }
    if (on == f.down) return;
    if (on) {
        // When the button is hidden or has no area, nothing is sent and the finger stays up, so a
        // later call simply tries again.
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
    // As in Press, a hold that the joystick has dropped is lifted now and put back by a later
    // call.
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
    // The distance is the full width of the area, measured from its centre: with a width of 200
    // and the direction (1, 0) the finger goes 200 to the right, 100 beyond the edge.
    float reach = 0;
    if (auto* rt = area->GetComponent<mc::RectTransform>())
        reach = rt->screenRect().w;  // past the knob's travel
    mc::Vec2 to = centre + dir * reach;
    // The finger lands on the centre first and is then moved, so the stick starts from rest.
    // Clearing _stickDir makes any direction but zero count as a change below.
    if (!f.down) {
        f.at = centre;
        mc::Input::InjectTouch(f.id, mc::PointerAction::Down, centre);
        f.down = true;
        _stickDir = {};
    }
    // An unchanged direction sends nothing; the finger just stays where it is.
    if (dir.x != _stickDir.x || dir.y != _stickDir.y) {
        mc::Input::InjectTouch(f.id, mc::PointerAction::Move, to);
        f.at = to;
        _stickDir = dir;
    }
}

// Called whenever the bot stops playing, so nothing stays held through a death, a pause or the
// tutorial. The tap finger is not among them, as OnEndOfFrame lifts that one itself.
void AutoplayBot::ReleaseAll() {
    Stick(false, {});
    Press(_fireFinger, _controls.fire, false);
    Press(_jumpFinger, _controls.jump, false);
    Press(_grenadeFinger, _controls.grenade, false);
}

// The first verdict stands and later calls are ignored. The fingers are lifted here because
// OnEndOfFrame does nothing more once _finished is set.
void AutoplayBot::Finish(bool won) {
    if (_finished) return;
    ReleaseAll();
    _finished = true;
    _won = won;
}

void AutoplayBot::OnEndOfFrame() {
    if (_finished) return;
    // Counted before the check for a level, so frames spent without a GameController are part of
    // the total.
    ++_frames;
    ++_sceneFrames;
    game::GameController* gc = game::GameController::instance.get();
    if (!gc || !gc->enabled()) return;
    // The controls are looked up in each frame until they are found, then in frames 1, 61, 121 and
    // so on of the scene. Enemies follow in frames 2, 32, 62, so once the controls are known the
    // two searches never share a frame.
    if (!_controls.found || _sceneFrames % 60 == 1) FindControls();
    if (_sceneFrames % 30 == 2) RefreshEnemies();
    Observe(*gc);
    // Observe may have ended the run and lifted the fingers; going on would press them down again.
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
    // A missing player is treated like a dead one, so Play is never called without a
    // PlayerControl.
    const bool dead = !pc || pc->isDied() || (health && health->isDied);
    game::LosePanel* lose = gc->failedPanel.get();
    if (dead || (lose && lose->gameObject().activeInHierarchy())) {
        ReleaseAll();
        OnLosePanel(*gc);
        return;
    }
    // Reached only while the player is alive and no lose panel shows, so the give-up time measures
    // one unbroken wait and not the sum of several.
    _loseShownTime = 0;
    // When this returns true the tutorial has taken the frame, so the controls for fighting are
    // let go and Play is skipped.
    if (_tutorial.Tick(_host)) {
        ReleaseAll();
        return;
    }
    if (!gc->isPlaying || gc->IsPause() || !_controls.found) {
        ReleaseAll();
        return;
    }
    Play(*gc, *pc);
}

void AutoplayBot::Observe(game::GameController& gc) {
    // The result names the scene's zone, or the scene itself when it is no zone (a test level).
    const std::string& scene = _host.scenes().activeName();
    // Worked out again only when the scene changes, or as long as no name has been found.
    if (scene != _zoneScene || _zone.empty()) {
        _zoneScene = scene;
        _zone = ZoneOfScene(scene);
        if (_zone.empty()) _zone = scene.empty() ? gc.zoneName : scene;
    }
    _gameTime = gc.GetGameTime();
    _senses.gameTime = _gameTime;
    _coins = game::GameController::GetDollar() - game::GameController::_currentGoldChest;

    game::PlayerControl* pc = gc._playerControl.get();
    game::PlayerHealth* health = pc ? pc->_playerHeath.get() : nullptr;
    const bool dead = health ? health->isDied : false;
    // Counts the change from alive to dead. The flag stays set over many frames, and counting it
    // directly would add a death for each of them.
    if (dead && !_wasDead) ++_deaths;
    _wasDead = dead;

    // Checkpoints count in the level's order; one line each as it is reached.
    const auto& stops = gc.listStopObject;
    int reached = 0;
    for (size_t i = 0; i < stops.size(); ++i) {
        const mc::GameObject* o = stops[i].get();
        const auto* cp = o ? o->GetComponent<game::CheckHeadPlayer>() : nullptr;
        // The furthest stop entered decides, whether or not the ones before it were: with the
        // first and third entered, this gives 3.
        if (cp && cp->isIn) reached = static_cast<int>(i) + 1;
    }
    // The count only rises within a scene, so no checkpoint is reported twice. If two are passed
    // at once, only the later one gets a line.
    if (reached > _checkpointsSeen) {
        _checkpointsSeen = reached;
        if (_progress) {
            char line[96];
            std::snprintf(line, sizeof line, "checkpoint %d/%d game_time=%.1f", reached,
                          static_cast<int>(stops.size()), static_cast<double>(_gameTime));
            _progress(line);
        }
    }

    // Looked at before the lose panel, so a win stands even if the panel is showing as well.
    if (gc.isWin) {
        Finish(true);
        return;
    }
    if (game::LosePanel* lose = gc.failedPanel.get()) {
        // The panel alone does not end the run, since it may still offer to continue; its failed
        // group does.
        const mc::GameObject* failed = lose->failedGroup.get();
        if (lose->gameObject().activeInHierarchy() && failed && failed->activeInHierarchy()) Finish(false);
    }
}

// Runs in each frame of a death or a shown lose panel, and waits for a chance to continue with
// coins. If none comes within the time limit, the run is lost.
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
    // The panel can be up before its continue group is; a tap has to wait for the group.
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
        // Asks the UI what a touch at this point would really hit, as something else may lie over
        // the button.
        if (ScreenCentre(b->gameObject(), at) && ui) hit = ui->Raycast(at);
        bool onButton = false;
        // The hit may be a part inside the button, such as its label, so the search climbs from it
        // through its parents until it meets the button.
        for (mc::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == &b->gameObject()) onButton = true;
        if (onButton) {
            _tapFinger.at = at;
            mc::Input::InjectTouch(_tapFinger.id, mc::PointerAction::Down, at);
            _tapFinger.down = true;
        } else {
            b->Click();  // covered or laid out off screen: the tap's effect
        }
        // Gives the game a second to act before the next try. Without it the bot would tap again
        // while the first tap is still being handled.
        _continueCooldown = 1;
        return;
    }
}

void AutoplayBot::Play(game::GameController& gc, game::PlayerControl& pc) {
    // These run in each frame of play, ahead of the return below, so that their timing does not
    // depend on whether a player object is found.
    _moving.Tick();
    _infantry.Tick();
    _machines.Tick();
    mc::GameObject* player = gc._playerTrans.get();
    if (!player) return;
    const mc::Vec2 me = player->transform().position().xy();
    ScanShots(bot::BoundX(gc.leftBounder, me.x - 9), bot::BoundX(gc.rightBounder, me.x + 9));
    if (game::PlayerHealth* h = pc._playerHeath.get()) {
        // Compares with the health at the last frame of play. The stored value follows rises too,
        // so a hit right after healing is still noticed.
        if (_trace && h->health < _lastHealth) {
            char line[96];
            std::snprintf(line, sizeof line, "autoplay hurt t=%.2f x=%.2f y=%.2f hp=%d",
                          static_cast<double>(_gameTime), static_cast<double>(me.x),
                          static_cast<double>(me.y), h->health);
            _trace(line);
        }
        _lastHealth = h->health;
    }

    // Each tactic in turn changes the plan.
    bot::Target target;
    // One plan is handed from tactic to tactic, and a later one may change what an earlier one
    // decided. The order is thus a ranking: dodging comes after the fighting and can override it.
    bot::Plan plan;
    if (_infantry.PickTarget(gc, _senses, me, target)) {
        _infantry.Fight(pc, static_cast<bool>(_controls.grenade), target, me, plan);
        _machines.Fight(target, me, plan);
        if (plan.grenade) Tap(_grenadeFinger, _controls.grenade);
    }
    _givingUp.Watch(target, _senses);
    // Checked before the rest of the plan is made: a bot that gets nowhere ends the run as lost
    // instead of playing on to the frame bound.
    if (_givingUp.Stalled(_senses, me, _checkpointsSeen)) {
        Finish(false);
        return;
    }
    // Stays null unless the target is a boss, and the dodging below is given that null as well.
    bot::BossTactic* boss = target.enemy && target.enemy->isBoss ? BossTacticFor(*target.enemy) : nullptr;
    if (boss) boss->Approach(gc, _controls.grenade && pc.grenadeNumber > 0, target, me, plan);
    // Waiting for enemies yet to appear makes sense only while the bot is neither closing in on
    // someone nor busy with a machine.
    if (!_infantry.ClosingIn() && !_machines.Engaged()) _moving.HoldForSpawns(_senses, me, plan);
    _creatures.Fight(gc, pc, target, me, plan);
    _infantry.Refire(plan);
    _moving.DecideJump(gc, pc, _senses, me, plan);
    _dodging.Dodge(gc, pc, *player, me, _senses, target, boss, _moving.CanJump(), plan);
    // Acted on only here, because the dodging above still has a say in the plan.
    if (plan.jump) {
        Tap(_jumpFinger, _controls.jump);
        _moving.Jumped();
    }
    // The last step that may alter the plan; the trace and the touches after it use the same final
    // values.
    bot::SettleBeforeFiring(pc, plan);
    Trace(pc, me, plan.dir, plan.fire, target);
    // A zero direction means the finger is lifted, not held at the centre.
    Stick(plan.dir.x != 0 || plan.dir.y != 0, plan.dir);
    Press(_fireFinger, _controls.fire, plan.fire);
}

// The first tactic that accepts the boss wins, so the order of the list matters when two would.
// Otherwise the general one is used, and the result is never null. The bot keeps ownership either
// way.
bot::BossTactic* AutoplayBot::BossTacticFor(const game::BaseEnemy& boss) {
    for (auto& t : _bossTactics)
        if (t->Fights(boss)) return t.get();
    return &_anyBoss;
}

void AutoplayBot::Trace(game::PlayerControl& pc, mc::Vec2 me, mc::Vec2 dir, bool fire,
                        const bot::Target& target) {
    // The clock runs on frame time, so the lines of a headless run are spaced by game frames and
    // not by how fast the machine gets through them.
    _traceTime += kFrame;
    if (!_trace || _traceTime < kTraceEvery) return;
    _traceTime = 0;
    char line[256];
    game::PlayerHealth* health = pc._playerHeath.get();
    std::snprintf(
        line, sizeof line,
        "autoplay t=%.1f spawn=%d aim=%.0f@%.2f x=%.2f y=%.2f hp=%d grounded=%d stick=(%.2f,%.2f) fire=%d "
        "target=%s@(%.1f,%.1f) hp=%d shots=%zu grenades=%d",
        static_cast<double>(_gameTime), _moving.SpawnAhead(_senses, me) ? 1 : 0,
        static_cast<double>(AimDegrees(pc)), static_cast<double>(MuzzleHeight(pc, me)),
        static_cast<double>(me.x), static_cast<double>(me.y), health ? health->health : -1,
        pc.state.grounded ? 1 : 0, static_cast<double>(dir.x), static_cast<double>(dir.y), fire ? 1 : 0,
        target.enemy ? target.enemy->gameObject().name().c_str() : "-", static_cast<double>(target.centre.x),
        static_cast<double>(target.centre.y), target.enemy ? target.enemy->GetCurrentHP() : 0,
        _senses.shots.size(), pc.grenadeNumber);
    _trace(line);
    // The player's own state goes out as a second line. The buffer can be used again because the
    // first line has already been handed to the sink.
    char state[160];
    pc.DescribeState(state, sizeof state);
    std::snprintf(line, sizeof line, "autoplay player %s", state);
    _trace(line);
}

}  // namespace app
