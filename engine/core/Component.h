#pragma once
// Base of every behaviour. Handlers run as the host's frame dictates:
//   Awake        once, when the object first becomes active in the hierarchy (even if disabled)
//   OnEnable     right after Awake when enabled, then each time the component becomes live
//   Start        once, in the first start pass where it is live; before its first tick
//   FixedUpdate  each physics step (0..n per frame)   Update / LateUpdate  each frame
//   OnDisable    each time it stops being live, also before destruction
//   OnDestroy    at end of frame when destroyed, only if Awake ran
// Live means enabled and the object active in the hierarchy. Contacts reach disabled components.
#include <string_view>

#include "engine/core/Calls.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace mc {

class GameObject;
class Transform;
class Host;
class FieldIO;
class Collider2D;
struct Collision2D;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Host& host() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return _started; }
    /// The registered type name ("SpriteRenderer"), or the compiler's name when unregistered.
    std::string_view typeName() const;

    /// Binds configuration fields by name for data loading and copying. Call the base first.
    virtual void Bind(FieldIO& io) { (void)io; }
    /// Operations this class offers by name; see MC_CALLS.
    virtual const CallTable* Calls() const { return nullptr; }
    /// Runs a named operation; false (and nothing done) when this class has none by that name.
    bool CallByName(std::string_view name, const CallArg& arg = {});

    // Handlers. Public so host services (physics, input) can deliver to them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
    /// A pointer pressed or released on this object's collider.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    /// Host services only: the object's active-in-hierarchy state changed (after Awake, before OnEnable
    /// on activation; after OnDisable on deactivation). Runs whether or not the component is enabled.
    virtual void OnHierarchyActive(bool active) { (void)active; }

    // Timed routines, owned by this component's object.
    /// Runs the routine at once up to its first wait. Refused (error logged) on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(RoutineHandle& handle);
    /// Stops every routine this component started under that name.
    void StopRoutine(std::string_view name);
    /// Stops every routine this component started.
    void StopAllRoutines();

    // Calls scheduled by operation name, in scaled time.
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float repeatEvery);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(std::string_view tag) const;

private:
    friend class GameObject;
    friend class Host;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // last live state announced by OnEnable/OnDisable
    bool _destroyRequested = false;
    bool _dead = false;  // destroy handlers ran; skipped by every pass
    bool _pendingStart = false;
};

}  // namespace mc
