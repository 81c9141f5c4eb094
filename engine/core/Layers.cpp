#include "engine/core/Layers.h"

#include <array>

namespace mc {
namespace {
constexpr std::array<std::string_view, 32> kLayerNames = {"Default",
                                                          "TransparentFX",
                                                          "Ignore_Raycast",
                                                          "",
                                                          "Water",
                                                          "UI",
                                                          "",
                                                          "",
                                                          "Ground",
                                                          "PlayerBullet",
                                                          "Character",
                                                          "Enemy",
                                                          "EnemyBullet",
                                                          "NotCollisionGround",
                                                          "NotCollisionWithBullet",
                                                          "HalfGround",
                                                          "Item",
                                                          "DeadTrigger",
                                                          "OnlyEnemy",
                                                          "Fragment",
                                                          "test",
                                                          "",
                                                          "",
                                                          "",
                                                          "",
                                                          "",
                                                          "",
                                                          "",
                                                          "",
                                                          "",
                                                          "",
                                                          ""};

constexpr std::array<std::string_view, 10> kTags = {"Untagged",   "Respawn", "Finish",         "EditorOnly",
                                                    "MainCamera", "Player",  "GameController", "Fire",
                                                    "Enemy",      "Gate"};
}  // namespace

int Layer::FromName(std::string_view name) {
    if (name.empty()) return -1;
    for (size_t i = 0; i < kLayerNames.size(); ++i)
        if (kLayerNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string_view Layer::Name(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return kLayerNames[static_cast<size_t>(layer)];
}

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (auto n : names) {
        int l = Layer::FromName(n);
        if (l >= 0) m.bits |= 1u << l;
    }
    return m;
}

bool Tags::IsDeclared(std::string_view tag) {
    for (auto t : kTags)
        if (t == tag) return true;
    return false;
}

}  // namespace mc
