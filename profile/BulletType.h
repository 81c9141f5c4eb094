#pragma once
// The catalogue's bullet kinds of a character; carried with the selection. Distinct from the
// player's gun enumeration, whose value names are the gun ids.
#include <initializer_list>

namespace game {

enum class BulletType { Basic = 0, CType = 1, LType = 2, DType = 3, SType = 4, MType = 5 };

inline constexpr std::initializer_list<const char*> kBulletTypeNames = {"Basic", "CType", "LType",
                                                                        "DType", "SType", "MType"};
inline constexpr int kBulletTypeCount = 6;

}  // namespace game
