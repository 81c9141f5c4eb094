/*
 * Start fills the pool through MakeMember, and GetObject searches it in creation order for an
 * inactive match, growing it only when none is found and willGrow is set. Being inactive is the
 * sole mark of a free member, so the caller must activate what it receives before asking again, or
 * the same object can be handed out twice.
 */
#include "game/level/ObjectPooler.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/data/Fields.h"
#include "game/enemies/BaseEnemy.h"

namespace game {

void ObjectPooler::Bind(mc::FieldIO& io) {
    io("pooledObjects", pooledObjects);
    io("willGrow", willGrow);
    io("numberObject", numberObject);
}

void ObjectPooler::Start() {
    // Found before the fill because MakeMember gives this player to each enemy it creates.
    _player = host().FindWithTag("Player");
    if (numberObject <= 0) return;
    size_t templates = 0;
    for (auto& t : pooledObjects) templates += t ? 1 : 0;
    objectPooledList.reserve(objectPooledList.size() + templates * static_cast<size_t>(numberObject));
    activeObjectList.reserve(objectPooledList.capacity());
    // Copies are made in rounds: templates A and B with numberObject 2 give A, B, A, B.
    for (int n = 0; n < numberObject; ++n)
        for (auto& t : pooledObjects) {
            const mc::GameObject* tmpl = t.get();
            if (!tmpl) continue;
            if (mc::GameObject* m = MakeMember(*tmpl)) {
                m->SetActive(false);
                objectPooledList.push_back(m);
            }
        }
}

mc::GameObject* ObjectPooler::MakeMember(const mc::GameObject& tmpl) {
    mc::CopyPlacement at;
    at.position = transform().position();
    at.parent = &transform();
    mc::GameObject* m = host().Instantiate(tmpl, at);
    if (!m) return nullptr;
    if (auto* enemy = m->GetComponent<BaseEnemy>()) enemy->player = _player;
    return m;
}

void ObjectPooler::NoteHandedOut(mc::GameObject* member) {
    // Members stay listed after they are deactivated, so one handed out again must not be added a
    // second time.
    for (auto& h : activeObjectList)
        if (h.get() == member) return;
    activeObjectList.push_back(member);
}

mc::GameObject* ObjectPooler::GetObject(std::string_view name) {
    for (auto& h : objectPooledList) {
        mc::GameObject* m = h.get();
        // A partial name is enough here: "Box" also finds "BigBox". Growth below needs the exact
        // template name, so a partial one can only be served from existing members.
        if (m && !m->activeInHierarchy() && m->name().find(name) != std::string::npos) {
            NoteHandedOut(m);
            return m;
        }
    }
    if (!willGrow) return nullptr;
    for (auto& t : pooledObjects) {
        const mc::GameObject* tmpl = t.get();
        if (!tmpl || tmpl->name() != name) continue;
        mc::GameObject* m = MakeMember(*tmpl);
        if (!m) return nullptr;
        ++_grown;
        objectPooledList.push_back(m);
        NoteHandedOut(m);
        return m;
    }
    return nullptr;
}

}  // namespace game
