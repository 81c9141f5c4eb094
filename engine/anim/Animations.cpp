/*
 * Keeps three ordered lists of animated objects and advances them list by list, so everything in
 * one list has moved before the next begins. Members may join or leave from inside a pass:
 * additions wait at the end of a list, while removals only blank their entry until the pass is
 * over.
 */
#include "engine/anim/Animations.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Host.h"

namespace mc {
namespace {
Animations* g_animations = nullptr;
}  // namespace

Animations::Animations(Host& host) : _host(host) {
    for (auto& list : _lists) list.reserve(128);
    host.AddSubsystem(this);
    g_animations = this;
}

Animations::~Animations() {
    _host.RemoveSubsystem(this);
    // A newer service may have taken the pointer over, so only its present holder clears it.
    if (g_animations == this) g_animations = nullptr;
}

Animations* Animations::Current() {
    return g_animations;
}

void Animations::OnAnimationPhase() {
    Advance(_host.clock().deltaTime, _host.clock().unscaledDeltaTime);
}

void Animations::Advance(float scaled, float unscaled) {
    _advancing = true;
    for (auto& list : _lists) {
        // Joined during the pass: first advanced next frame.
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            // Copied, because Animate may add a member and reallocate the list. An entry removed
            // earlier in this pass reads as null here.
            Entry e = list[i];
            if (e.animated && e.component) e.animated->Animate(scaled, unscaled);
        }
    }
    _advancing = false;
    if (_holes) {
        for (auto& list : _lists)
            std::erase_if(list, [](const Entry& e) { return e.animated == nullptr || !e.component; });
        _holes = false;
    }
}

void Animations::Add(Component& component, Animated& animated, AnimationOrder order) {
    auto& list = _lists[static_cast<size_t>(order)];
    for (const Entry& e : list)
        if (e.animated == &animated) return;
    list.push_back({Handle<Component>(&component), &animated});
}

void Animations::Remove(const Animated& animated) {
    for (auto& list : _lists)
        for (Entry& e : list)
            if (e.animated == &animated) {
                // Blanking instead of erasing keeps the indices of a running pass valid. Outside a
                // pass the blanks are erased just below.
                e.animated = nullptr;
                _holes = true;
            }
    if (!_advancing && _holes) {
        for (auto& list : _lists) std::erase_if(list, [](const Entry& e) { return e.animated == nullptr; });
        _holes = false;
    }
}

size_t Animations::count() const {
    size_t n = 0;
    for (const auto& list : _lists)
        for (const Entry& e : list) n += e.animated != nullptr;
    return n;
}

void JoinAnimations(Component& component, Animated& animated, AnimationOrder order) {
    if (Animations* a = Animations::Current()) a->Add(component, animated, order);
}

void LeaveAnimations(const Animated& animated) {
    if (Animations* a = Animations::Current()) a->Remove(animated);
}

}  // namespace mc
