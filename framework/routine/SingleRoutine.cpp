/*
 * Keeps a table of pending callbacks, by owner handle and then by id, and runs one routine for
 * each. DealyAction files the entry and starts Wait; Wait takes the entry out again and calls the
 * action, while the cancel methods stop the routine and drop the entry. BehaviourAction uses this
 * runner for delays that begin when its own object is disabled or destroyed.
 */
#include "framework/routine/SingleRoutine.h"

#include "engine/core/Error.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Vesk {
namespace {

Engine::Ref<SingleRoutine> s_Runner;

}  // namespace

SingleRoutine& SingleRoutine::Ins() {
    if (SingleRoutine* live = s_Runner.Get()) return *live;
    Engine::SceneObject* holder = Engine::SceneObject::Create("SingleRoutine");
    Engine::SceneObject::KeepAcrossLoads(holder);
    SingleRoutine& runner = holder->AddComponent<SingleRoutine>();
    s_Runner = Engine::Ref<SingleRoutine>(&runner);
    return runner;
}

// A null object maps to the runner's own handle, so actions without an owner share one set of ids.
Engine::ObjectHandle SingleRoutine::OwnerOf(const Engine::Object* obj) const { return obj ? obj->Handle() : Handle(); }

std::string SingleRoutine::DealyAction(const Engine::Object* obj, std::string id, float time,
                                       std::function<void()> action, bool timeScaled) {
    const Engine::ObjectHandle owner = OwnerOf(obj);
    // One counter serves all owners. A generated number can still meet an id the caller chose:
    // with "0" pending for this owner, a first generated "0" throws below.
    if (id.empty()) id = std::to_string(m_IdCounter++);
    Entries& entries = m_Datas[owner];
    if (entries.contains(id))
        throw Engine::ArgumentError("SingleRoutine::DealyAction: the id '" + id + "' is already pending for its owner");
    ActionData& data = entries[id];
    data = {owner, id, time, std::move(action), timeScaled, {}};
    // Filed first: a routine that ends within the call (it never does: it waits a frame at
    // least) would find its entry.
    const Engine::RoutineId routine = StartRoutine(Wait(owner, id, time, timeScaled));
    // Looked up again rather than through `data`, which would dangle if the entry had been erased
    // during the call.
    if (auto it = m_Datas.find(owner); it != m_Datas.end())
        if (auto e = it->second.find(id); e != it->second.end()) e->second.Routine = routine;
    return id;
}

// Owner and id are held by value: the routine outlives the call that started it, and the owner may
// be destroyed during the wait.
Engine::Routine SingleRoutine::Wait(Engine::ObjectHandle owner, std::string id, float time, bool timeScaled) {
    if (time <= 0)
        co_await Engine::WaitForNextFrame{};
    else if (timeScaled)
        co_await Engine::WaitForSeconds{time};
    else
        co_await Engine::WaitForSecondsRealtime{time};
    // The table may have changed during the wait, so nothing found before it could be kept; a
    // missing entry means there is nothing left to run.
    auto it = m_Datas.find(owner);
    if (it == m_Datas.end()) co_return;
    auto entry = it->second.find(id);
    if (entry == it->second.end()) co_return;
    // Out of the table before the call, so the action may file the same id again.
    std::function<void()> action = std::move(entry->second.Action);
    it->second.erase(entry);
    // The owner is checked only now, after the wait, so an entry of a destroyed owner stays
    // counted until its time is up.
    const bool ownerLives = owner == Handle() || Engine::Object::Resolve(owner) != nullptr;
    if (!ownerLives) {
        if (it->second.empty()) m_Datas.erase(it);
        co_return;
    }
    // Last on purpose: the action may file or cancel entries, so `it` must not be used after it.
    if (action) action();
}

void SingleRoutine::CancleAction(const Engine::Object* obj, const std::string& id) {
    auto it = m_Datas.find(OwnerOf(obj));
    if (it == m_Datas.end()) return;
    auto entry = it->second.find(id);
    if (entry == it->second.end()) return;
    StopRoutine(entry->second.Routine);
    it->second.erase(entry);
}

void SingleRoutine::CancleAllAction(const Engine::Object* obj) {
    // Unlike CancleAction, null does not stand for the runner here; otherwise one call without an
    // owner would drop the ownerless callbacks of the whole application.
    if (!obj || obj == this) return;
    auto it = m_Datas.find(obj->Handle());
    if (it == m_Datas.end()) return;
    for (auto& [id, data] : it->second) StopRoutine(data.Routine);
    m_Datas.erase(it);
}

std::size_t SingleRoutine::PendingCount(const Engine::Object* obj) const {
    auto it = m_Datas.find(OwnerOf(obj));
    // An owner's inner map can stay behind empty after its last entry goes; that reads as 0, the
    // same as no map.
    return it == m_Datas.end() ? 0 : it->second.size();
}

}  // namespace Vesk
