/*
 * Keeps copies of template objects and lends them out by name. Start fills objectPooledList, and
 * GetObject searches it for an inactive member, growing the list if allowed. Nothing is handed
 * back explicitly: a borrower deactivates the member and the next search finds it.
 * activeObjectList records which members were ever lent, and UsedCount and GrowthReport compare
 * that with the starting counts.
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
    io("numberOfEach", numberOfEach);
}

int ObjectPooler::StartCount(size_t i) const {
    // Negative counts from data become 0, which keeps the sum cast to size_t in Start valid.
    return i < numberOfEach.size() ? std::max(numberOfEach[i], 0) : std::max(numberObject, 0);
}

namespace {
bool MemberOf(const mc::GameObject& member, const mc::GameObject& tmpl) {
    const std::string& n = member.name();
    const std::string& t = tmpl.name();
    // The name must be the template's own, alone or followed by "(Clone)". A bare prefix test
    // would count "Shot_10(Clone)" as a copy of "Shot_1"; here the rest, "0(Clone)", rules it out.
    return n.size() >= t.size() && n.compare(0, t.size(), t) == 0 &&
           (n.size() == t.size() || n.compare(t.size(), std::string::npos, "(Clone)") == 0);
}
}  // namespace

int ObjectPooler::UsedCount(size_t i) const {
    const mc::GameObject* tmpl = i < pooledObjects.size() ? pooledObjects[i].get() : nullptr;
    if (!tmpl) return 0;
    int used = 0;
    for (auto& h : activeObjectList)
        if (const mc::GameObject* m = h.get(); m && MemberOf(*m, *tmpl)) ++used;
    return used;
}

std::string ObjectPooler::GrowthReport() const {
    std::string out;
    for (size_t i = 0; i < pooledObjects.size(); ++i) {
        const mc::GameObject* tmpl = pooledObjects[i].get();
        if (!tmpl) continue;
        const int used = UsedCount(i), made = StartCount(i);
        if (used <= made) continue;
        if (!out.empty()) out += "\n";
        out += gameObject().name() + ": " + tmpl->name() + " needed " + std::to_string(used) + ", " +
               std::to_string(made) + " made at the start";
    }
    return out;
}

void ObjectPooler::Start() {
    // Looked up before the fill, because MakeMember passes it to every enemy it creates.
    _player = host().FindWithTag("Player");
    size_t members = 0;
    int most = 0;
    for (size_t i = 0; i < pooledObjects.size(); ++i)
        if (pooledObjects[i]) {
            members += static_cast<size_t>(StartCount(i));
            most = std::max(most, StartCount(i));
        }
    if (members == 0) return;
    objectPooledList.reserve(objectPooledList.size() + members);
    // Lent members are recorded once each, so this list needs no more room than the pool itself.
    activeObjectList.reserve(objectPooledList.capacity());
    // Round by round, one copy of each template that still wants one.
    for (int n = 0; n < most; ++n)
        for (size_t i = 0; i < pooledObjects.size(); ++i) {
            const mc::GameObject* tmpl = pooledObjects[i].get();
            // With counts of 3 and 1 for templates A and B, the creation order is A, B, A, A.
            if (!tmpl || n >= StartCount(i)) continue;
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
    for (auto& h : activeObjectList)
        if (h.get() == member) return;
    activeObjectList.push_back(member);
}

mc::GameObject* ObjectPooler::GetObject(std::string_view name) {
    for (auto& h : objectPooledList) {
        mc::GameObject* m = h.get();
        // Any part of a member's name matches here, while growth below needs the template's exact
        // name. The caller must activate the member before asking again, or the same one is
        // returned twice.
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
