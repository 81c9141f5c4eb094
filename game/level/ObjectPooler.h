#pragma once
// A pool of pre-made copies of a few templates, handed out by (part of) their name. The pool object
// parents its members; a member is free while it is inactive, so deactivating returns it.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ObjectPooler final : public mc::Component {
public:
    // Configuration.
    std::vector<mc::Handle<mc::GameObject>> pooledObjects;  // templates
    bool willGrow = false;
    int numberObject = 5;

    // Run time.
    std::vector<mc::Handle<mc::GameObject>> objectPooledList;  // creation order
    /// Members handed out, each once (kept unique so it stays bounded by the pool size).
    std::vector<mc::Handle<mc::GameObject>> activeObjectList;

    void Bind(mc::FieldIO& io) override;
    void Start() override;

    /// The first inactive member whose name contains `name`; with willGrow, a new copy of the
    /// template named exactly `name`; else null. The caller places and activates it.
    mc::GameObject* GetObject(std::string_view name);

    /// Members created after the fill at start (each one a willGrow copy made during play).
    int GrowthCount() const { return _grown; }

private:
    mc::GameObject* MakeMember(const mc::GameObject& tmpl);
    void NoteHandedOut(mc::GameObject* member);
    mc::Handle<mc::GameObject> _player;
    int _grown = 0;
};

}  // namespace game
