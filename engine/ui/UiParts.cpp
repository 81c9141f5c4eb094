/*
 * Sorts an object's UI components into typed pointers and lists that layout, drawing and hit
 * testing can read directly. Refresh hashes the component list first and scans it again only when
 * that hash differs from the stored one.
 */
#include "engine/ui/UiParts.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayoutDriver.h"

namespace mc {

uint64_t UiParts::SignatureOf(const GameObject& object) {
    uint64_t h = 14695981039346656037ull;
    for (auto& c : object.components()) {
        // Xor then multiply makes the order count as well as the ids, so a reordered list normally
        // gets a new signature too.
        h ^= c->GetInstanceID();
        h *= 1099511628211ull;
    }
    return h ^ object.components().size();
}

void UiParts::Refresh(const GameObject& object) {
    uint64_t sig = SignatureOf(object);
    // Zero stands for never scanned, so a caller can force a new scan by resetting the signature
    // to 0.
    if (sig == signature && signature != 0) return;
    signature = sig;
    rect = nullptr;
    canvas = nullptr;
    mask = nullptr;
    graphics.clear();
    painted.clear();
    groups.clear();
    drivers.clear();
    for (auto& owned : object.components()) {
        Component* c = owned.get();
        if (auto* r = dynamic_cast<RectTransform*>(c); r && !rect) rect = r;
        if (auto* k = dynamic_cast<Canvas*>(c); k && !canvas) canvas = k;
        if (auto* m = dynamic_cast<RectMask*>(c); m && !mask) mask = m;
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            graphics.push_back(g);
            painted.push_back({g, nullptr});
        }
        if (auto* k = dynamic_cast<SkeletonGraphic*>(c)) painted.push_back({nullptr, k});
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) groups.push_back(g);
        if (auto* d = dynamic_cast<UiLayoutDriver*>(c)) drivers.emplace_back(c, d);
    }
}

}  // namespace mc
