#pragma once
// The UI components found on one object, so the per-frame passes do not search component lists
// by type. A RectTransform keeps its object's parts and finds them again whenever the object's set
// of components changes (its signature). Pointers are valid while the signature matches.
#include <cstdint>
#include <utility>
#include <vector>

namespace mc {

class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class RectMask;
class RectTransform;
class SkeletonGraphic;
class UiLayoutDriver;

struct UiParts {
    uint64_t signature = 0;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    RectMask* mask = nullptr;
    std::vector<Graphic*> graphics;
    /// What paints, in component order: a graphic or a skeleton view.
    struct Painted {
        Graphic* graphic = nullptr;
        SkeletonGraphic* skeleton = nullptr;
    };
    std::vector<Painted> painted;
    std::vector<CanvasGroup*> groups;
    std::vector<std::pair<Component*, UiLayoutDriver*>> drivers;

    /// Changes whenever a component is added to or removed from the object.
    static uint64_t SignatureOf(const GameObject& object);
    /// Finds the parts again when the signature differs.
    void Refresh(const GameObject& object);
};

}  // namespace mc
