#pragma once
// Single-instance bases for long-lived components. T is the deriving component type.
//   class CrashReportStarter : public Utility::PersistentSingleton<CrashReportStarter> { ... };
// A derived class that overrides Awake or OnApplicationQuit calls the base first.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Host.h"

namespace game::Utility {

/// The newest created component of type T is the Instance; there is no duplicate test, so older
/// ones stay alive. Instance reads null once its component is destroyed.
template <class T>
class StaticSingleton : public mc::Component {
public:
    static T* Instance() { return _instance.get(); }
    static void SetInstance(T* instance) { _instance = instance; }

    /// Registers this component as the Instance.
    void Awake() override { _instance = static_cast<T*>(this); }
    /// Clears the Instance and destroys this component's object.
    void OnApplicationQuit() override {
        _instance.reset();
        host().Destroy(&gameObject());
    }

private:
    static inline mc::Handle<T> _instance;
};

/// A StaticSingleton whose object survives scene loads (root objects only). Loading a scene that
/// holds one again adds another surviving object, which becomes the Instance.
template <class T>
class PersistentSingleton : public StaticSingleton<T> {
public:
    void Awake() override {
        StaticSingleton<T>::Awake();
        this->host().DontDestroyOnLoad(&this->gameObject());
    }
};

}  // namespace game::Utility
