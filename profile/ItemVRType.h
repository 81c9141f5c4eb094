#pragma once
// The rewards a video-reward box can roll.
#include <initializer_list>

namespace game {

enum class ItemVRType { add300 = 0, add500, add1000, add1HP, add2HP, addC, addL, addD, addM, addS, error };

inline constexpr std::initializer_list<const char*> kItemVRTypeNames = {
    "add300", "add500", "add1000", "add1HP", "add2HP", "addC", "addL", "addD", "addM", "addS", "error"};
inline constexpr int kItemVRTypeCount = 11;

}  // namespace game
