#pragma once
// The game's layer numbers, as data/physics.json names them ("layers"). The engine knows only its
// own built-in layers; a scene or a query names these through the physics settings.

namespace game::Layer {

inline constexpr int Ground = 8;
inline constexpr int PlayerBullet = 9;
inline constexpr int Character = 10;
inline constexpr int Enemy = 11;
inline constexpr int EnemyBullet = 12;
inline constexpr int NotCollisionGround = 13;
inline constexpr int NotCollisionWithBullet = 14;
inline constexpr int HalfGround = 15;
inline constexpr int Item = 16;
inline constexpr int DeadTrigger = 17;
inline constexpr int OnlyEnemy = 18;
inline constexpr int Fragment = 19;
inline constexpr int Test = 20;

}  // namespace game::Layer
