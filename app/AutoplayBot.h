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
// The first boss (a war machine with two aiming guns and a cannon) is fought from a few units off
// its front, crouched and firing, its grenades thrown first from nearer. It knows the machine's
// rhythm as a player learns it: each gun fires bursts of three shots half a second apart at the
// feet, a burst every few seconds (the period learnt from the first shots of two bursts); the
// cannon fires three shells straight left, each a second and a half after its attack pose starts.
// So the shots still to come count as well, aimed at where the player will then be, and against
// the boss it only stands or jumps in place: anything else turns its back on the machine or walks
// into its fire.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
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
    /// An enemy shot in flight, as seen: where it is, how it moves, how big it is.
    struct Shot {
        mc::Vec2 at{};
        mc::Vec2 vel{};
        float radius = 0.1f;
        float gravity = 0;  // vertical acceleration
    };
    /// A way to move for the next seconds, tried against the shots in flight and those the boss's
    /// guns will fire: run (or crouch-walk) at `vx`, and jump `jumpIn` seconds from now (none when
    /// negative).
    struct Move {
        float vx = 0;
        float jumpIn = -1;
        bool crouch = false;
    };
    /// A boss gun as watched: when its shots came, to tell its rhythm (bursts of a few shots).
    struct GunWatch {
        float lastFire = -100;
        int count = 0;
        float burstFirst = -100;
        float period = 0;
        mc::Vec2 muzzle{};
    };
    struct Fire {
        float t = 0;
        int gun = 0;
    };
    struct Target {
        game::BaseEnemy* enemy = nullptr;
        mc::Vec2 centre{};
        mc::Vec2 half{};  // half size of its body
        bool tough = false;
    };

    void FindControls();
    void ScanShots(float left, float right);
    /// Seconds until a shot would strike the player moving `first`, then (once that has played
    /// out) `then`; a large number: never.
    float HitTime(const Move& first, const Move* then, mc::Vec2 me, mc::Vec2 vel, bool grounded, float left,
                  float right);
    /// The same for `first` followed by the best of a few next ways.
    float BestHitTime(const Move& first, mc::Vec2 me, mc::Vec2 vel, bool grounded, float left, float right,
                      float face);
    /// Watches the boss's guns: the shots each has fired lately, and when the next will come.
    void WatchGuns(game::BaseEnemy& boss, mc::Vec2 me);
    /// The shots a watched gun is due to fire, from its rhythm.
    void EmitFires(const GunWatch& g, int gun, float between);
    void RefreshEnemies();
    void Observe(game::GameController& gc);
    void Play(game::GameController& gc, game::PlayerControl& pc);
    void OnLosePanel(game::GameController& gc);
    bool PickTarget(game::GameController& gc, mc::Vec2 me, Target& out);
    /// The stick for a target; `still` when that stick keeps the player where it is.
    mc::Vec2 AimAt(const Target& t, mc::Vec2 me, bool& still);
    /// Crouched, still, facing `side`: the stick down, tipped to that side (straight down faces right).
    static mc::Vec2 Crouch(float side);
    bool SpawnAhead(mc::Vec2 me) const;
    void Trace(game::PlayerControl& pc, mc::Vec2 me, mc::Vec2 dir, bool fire, const Target& target);
    /// Shots in flight (and, against a boss, those it is due to fire): if the way chosen would be
    /// struck, another way to move, jump or stand.
    void Dodge(game::GameController& gc, game::PlayerControl& pc, const mc::GameObject& player, mc::Vec2 me,
               const Target& target, bool still, mc::Vec2& dir, bool& jump);
    bool ShouldJump(game::GameController& gc, game::PlayerControl& pc, mc::Vec2 me, float dirX);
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
    std::vector<mc::Handle<game::BaseEnemy>> _enemies;
    std::vector<game::BaseEnemy*> _scratch;
    std::vector<mc::Handle<mc::Collider2D>> _hazards;
    std::vector<mc::Handle<game::EnableEnemy>> _spawners;
    std::vector<game::EnableEnemy*> _spawnerScratch;
    std::vector<mc::HoldButton*> _holdScratch;
    std::vector<mc::Joystick*> _stickScratch;
    std::vector<mc::Button*> _buttonScratch;
    std::vector<Shot> _shots;
    int _lastHealth = 0;
    float _groundY = 0;
    std::vector<Move> _moves;
    GunWatch _guns[3];           // the two small guns and the cannon
    bool _cannonAttack = false;  // its attack pose was showing last frame
    std::vector<Fire> _fires;    // shots the boss's guns are due to fire, from now
    std::vector<Shot> _virtual;
    std::vector<mc::Bounds2D> _overhead;  // bodies of enemies above the player, not to be jumped into
    mc::Vec2 _turret{};
    float _shotSpeed = 8.5f;  // of the boss's guns, as last seen
    float _bossSpot = 0;      // feet height when last on the ground
    uint64_t _frames = 0;
    uint64_t _sceneFrames = 0;
    bool _finished = false;
    bool _won = false;
    std::string _zone;
    float _gameTime = 0;
    int _coins = 0;
    int _deaths = 0;
    bool _wasDead = false;
    int _checkpointsSeen = 0;
    // Timers in game seconds.
    float _jumpCooldown = 0;
    float _grenadeCooldown = 0;
    float _refirePause = 0;
    float _meleeRepress = 0;
    float _stuckTime = 0;
    float _lastX = 0;
    float _loseShownTime = 0;
    float _continueCooldown = 0;
    const game::BaseEnemy* _lastTarget = nullptr;  // compared only, never read
    int _lastTargetHp = 0;
    float _noDamageTime = 0;
    bool _backingOff = false;
    bool _underTarget = false;
    bool _highFallback = false;
};

}  // namespace app
