#pragma once
// The built-in player. It reads the world as a player sees the screen (the player, live enemies on
// screen, the ground and walls ahead through physics queries, the HUD and its panels) and acts only
// through the on-screen controls: fingers on the joystick and on the fire, jump and grenade
// buttons, and a tap on the lose panel's coin continue. After each frame it decides; the touches
// it injects reach the game in the next frame's input phase, as a real touch would.
//
// How it plays: it runs right with the stick, aiming at the nearest live enemy on screen (one of
// the stick's eight directions, picked so the line of fire crosses the enemy) and holding fire
// while one is in sight; close enemies in front get fresh presses so the press can strike in
// melee; it jumps walls, obstacles and pits it sees ahead and jumps when stuck; it throws grenades
// at tough enemies (bosses, captains, heavy machines) in throwing range; inside a fight zone the
// wall holds it until the zone clears. When it falls it takes a coin continue if the balance
// allows, else it lets the countdown run out.
//
// Shots: it sees the enemy shots on screen and where they fly. When the way it means to go would
// be struck within the next two seconds, it tries other ways (stand crouched, jump now or a little
// later, crouch-walk, run back or on, each followed by a few next ways) and takes the first in
// order of preference that nothing strikes.
//
// The tactics live in app/bot/: Moving, Infantry, WarMachines, Dodging, and a BossTactic per boss
// (Boss01Tactic for the first boss's rhythm); see the top of AutoplayBot.cpp for adding one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/bot/BossTactic.h"
#include "app/bot/BotTypes.h"
#include "app/bot/Creatures.h"
#include "app/bot/Dodging.h"
#include "app/bot/GivingUp.h"
#include "app/bot/Infantry.h"
#include "app/bot/Moving.h"
#include "app/bot/Poses.h"
#include "app/bot/Tutorial.h"
#include "app/bot/WarMachines.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

namespace mc {
class Host;
class GameObject;
class Joystick;
class HoldButton;
class Button;
class RectTransform;
class Collider2D;
struct Bounds2D;
}  // namespace mc

namespace game {
class BaseEnemy;
class EnableEnemy;
class GameController;
class PlayerControl;
}  // namespace game

namespace app {

class AutoplayBot final : public mc::Subsystem {
public:
    using LineSink = std::function<void(const std::string&)>;

    /// Adds itself to the host's services (after the others, so it sees each finished frame).
    /// `progress` gets the checkpoint lines; may be empty.
    AutoplayBot(mc::Host& host, LineSink progress);
    ~AutoplayBot() override;
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// The run is over (won or lost).
    bool finished() const { return _finished; }
    /// The result so far (final once finished; the caller marks a frame-bound stop as lost).
    AutoplayResult result() const;
    uint64_t frames() const { return _frames; }
    /// A line about what the bot sees and does every two game seconds (for --verbose); empty: none.
    void SetTrace(LineSink trace) { _trace = std::move(trace); }

    void OnEndOfFrame() override;
    void OnSceneLoaded(const nlohmann::json* settings) override;

private:
    struct Finger {
        int64_t id = 0;
        bool down = false;
        mc::Vec2 at{};
    };
    struct Controls {
        mc::Handle<mc::Joystick> stick;
        mc::Handle<mc::HoldButton> fire, jump, grenade;
        bool found = false;
    };
    void FindControls();
    void ScanShots(float left, float right);
    void RefreshEnemies();
    void Observe(game::GameController& gc);
    void Play(game::GameController& gc, game::PlayerControl& pc);
    void OnLosePanel(game::GameController& gc);
    bot::BossTactic* BossTacticFor(const game::BaseEnemy& boss);
    void Trace(game::PlayerControl& pc, mc::Vec2 me, mc::Vec2 dir, bool fire, const bot::Target& target);
    void Stick(bool on, mc::Vec2 dir);
    void Press(Finger& f, const mc::Handle<mc::HoldButton>& button, bool on);
    void Tap(Finger& f, const mc::Handle<mc::HoldButton>& button);
    void ReleaseAll();
    static bool ScreenCentre(mc::GameObject& ui, mc::Vec2& out);
    void Finish(bool won);

    mc::Host& _host;
    LineSink _progress;
    LineSink _trace;
    float _traceTime = 0;
    Controls _controls;
    Finger _stickFinger{0}, _fireFinger{1}, _jumpFinger{2}, _grenadeFinger{3}, _tapFinger{4};
    mc::Vec2 _stickDir{};
    bot::Senses _senses;
    std::vector<game::BaseEnemy*> _scratch;
    std::vector<game::EnableEnemy*> _spawnerScratch;
    std::vector<mc::HoldButton*> _holdScratch;
    std::vector<mc::Joystick*> _stickScratch;
    std::vector<mc::Button*> _buttonScratch;
    int _lastHealth = 0;
    bot::Moving _moving;
    bot::Infantry _infantry;
    bot::WarMachines _machines;
    bot::Creatures _creatures;
    bot::Dodging _dodging;
    bot::GivingUp _givingUp;
    bot::Tutorial _tutorial;
    std::vector<std::unique_ptr<bot::BossTactic>> _bossTactics;
    bot::BossTactic _anyBoss;  // for a boss with no tactic of its own: the plain stand-off
    uint64_t _frames = 0;
    uint64_t _sceneFrames = 0;
    bool _finished = false;
    bool _won = false;
    std::string _zone;
    std::string _zoneScene;  // the scene _zone was named from
    float _gameTime = 0;
    int _coins = 0;
    int _deaths = 0;
    bool _wasDead = false;
    int _checkpointsSeen = 0;
    // Timers in game seconds.
    float _loseShownTime = 0;
    float _continueCooldown = 0;
};

}  // namespace app
