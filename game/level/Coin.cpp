/*
 * Flies a pooled coin to a HUD label and pays on arrival. The label's position is read as a screen
 * point and turned into a world point anew each frame, so the coin still finds it while the camera
 * moves. OnEnable plays the sound; Update moves, pays and then switches the object off.
 */
#include "game/level/Coin.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "game/level/GameController.h"

namespace game {
namespace {
constexpr float kArrived = 0.00001f;
}  // namespace

void Coin::Bind(mc::FieldIO& io) {
    io("target", target);
    io("speed", speed);
}

void Coin::Awake() {
    _audioS = GetComponent<mc::AudioSource>();
}

void Coin::OnEnable() {
    if (mc::AudioSource* sound = _audioS.get()) sound->Play();
}

void Coin::Update() {
    mc::GameObject* aim = target.get();
    mc::Camera* cam = mc::Camera::main();
    if (!aim || !cam) return;
    mc::Vec3 screen = aim->transform().position();
    mc::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y});
    mc::Vec3 p = transform().position();
    float dx = w.x - p.x, dy = w.y - p.y;
    float distance = std::sqrt(dx * dx + dy * dy);
    if (distance >= kArrived) {
        // Dividing by the distance turns the offset into a unit direction: at speed 5, a frame of
        // 0.02 s moves the coin 0.1 units. The kArrived test keeps this division away from zero.
        float step = speed * mc::Time::deltaTime() / distance;
        p.x += dx * step;
        p.y += dy * step;
        transform().SetPosition(p);
    }
    if (p.y < w.y) return;
    GameController::AddDollar(kValue);
    if (GameController* gc = GameController::instance.get()) {
        gc->UpdateDollarStatus();
        gc->_coinTextScaleTime = 0.7f;
    }
    gameObject().SetActive(false);
}

}  // namespace game
