#pragma once
// A pool of pre-made copies of a few templates, handed out by (part of) their name. The pool object
// parents its members; a member is free while it is inactive, so deactivating returns it.
#include <string>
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
    /// Copies of each template made at the start, by its place in pooledObjects (sized from what a
    /// whole level needs); a template past the end of this list gets numberObject.
    std::vector<int> numberOfEach;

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
    /// Copies of pooledObjects[i] made at the start.
    int StartCount(size_t i) const;
    /// Members of pooledObjects[i] handed out at least once. The first free member is always the one
    /// handed out, so this is the most that were ever out at once.
    int UsedCount(size_t i) const;
    /// One line per template that needed more members than the start made, "" when none did:
    /// "bulletPooler: BulletM_0 needed 7, 4 made at the start".
    std::string GrowthReport() const;

private:
    mc::GameObject* MakeMember(const mc::GameObject& tmpl);
    void NoteHandedOut(mc::GameObject* member);
    mc::Handle<mc::GameObject> _player;
    int _grown = 0;
};

}  // namespace game
