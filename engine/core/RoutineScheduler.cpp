#include "engine/core/RoutineScheduler.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

struct RoutineScheduler::Entry {
    RoutineId Id;
    ObjectHandle Owner;
    RoutineScheduler* Scheduler = nullptr;
    Routine::Handle Root;
    std::coroutine_handle<> Leaf;
    Wait Kind = Wait::None;
    double Until = 0;
    std::int64_t FrameSet = 0;
    std::int64_t StepSet = 0;
    std::function<bool()> Predicate;
    bool Finished = false;
    bool Running = false;
};

namespace {
// The entry being resumed; routines start routines, so this nests.
thread_local RoutineScheduler::Entry* g_CurrentRoutine = nullptr;
// Float clocks drift by a few ulps; a wait this close to its end counts as over, so a
// 0.1 s wait at 0.02 s frames takes 5 frames, not 6.
constexpr double TimeSlack = 1e-6;
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    std::coroutine_handle<> parent = h.promise().Parent;
    if (parent) {
        RoutineScheduler::SetLeaf(parent);
        return parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    m_Handle.promise().Parent = parent;
    RoutineScheduler::SetLeaf(m_Handle);
    return m_Handle;
}

namespace {
double ScaledNow() { return Runtime::Get().GetTime().TimeExact(); }
double RealNow() { return Runtime::Get().GetTime().UnscaledTimeExact(); }
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Suspend(h, RoutineScheduler::Wait::ScaledTime, ScaledNow() + Seconds);
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Suspend(h, RoutineScheduler::Wait::RealTime, RealNow() + Seconds);
}
void WaitForNextFrame::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Suspend(h, RoutineScheduler::Wait::NextFrame);
}
void WaitForEndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Suspend(h, RoutineScheduler::Wait::EndOfFrame);
}
void WaitForPhysicsStep::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Suspend(h, RoutineScheduler::Wait::PhysicsStep);
}
void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Suspend(h, RoutineScheduler::Wait::Predicate, 0, Predicate);
}

void RoutineScheduler::Suspend(std::coroutine_handle<> leaf, Wait wait, double until, std::function<bool()> predicate) {
    Entry* e = g_CurrentRoutine;
    if (!e) throw InvalidOperationError("a routine waited without being started by a behaviour");
    e->Leaf = leaf;
    e->Kind = wait;
    e->Until = until;
    e->Predicate = std::move(predicate);
    e->FrameSet = e->Scheduler->m_Time.FrameCount();
    e->StepSet = e->Scheduler->m_Time.PhysicsStepCount();
}

void RoutineScheduler::SetLeaf(std::coroutine_handle<> leaf) {
    if (g_CurrentRoutine) g_CurrentRoutine->Leaf = leaf;
}

std::function<void()> RoutineScheduler::ResumerFor(std::coroutine_handle<> waiting) {
    Entry* e = g_CurrentRoutine;
    // Only the routine's own frame is the scheduler's to resume; a task coroutine called
    // from inside a routine resumes itself.
    if (!e || e->Leaf != waiting) return [waiting] { waiting.resume(); };
    Suspend(waiting, Wait::Task);
    return [scheduler = e->Scheduler, alive = std::weak_ptr<int>(e->Scheduler->m_Alive), id = e->Id, waiting] {
        if (alive.lock()) scheduler->ResumeAwaited(id, waiting);
    };
}

void RoutineScheduler::ResumeAwaited(RoutineId id, std::coroutine_handle<> waiting) {
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const auto& e) { return e->Id == id; });
    if (it == m_Entries.end()) return;
    Entry& e = **it;
    if (e.Finished || e.Running || e.Kind != Wait::Task || e.Leaf != waiting || OwnerGone(e)) return;
    // No Compact here: this may run inside a phase that walks the entries.
    Resume(e);
}

RoutineScheduler::RoutineScheduler(const Time& time) : m_Time(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : m_Entries)
        if (e->Root) e->Root.destroy();
}

RoutineId RoutineScheduler::Start(ObjectHandle owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) return {};
    // Entries of finished routines are reused: starting one in play does not allocate.
    std::unique_ptr<Entry> entry;
    if (m_FreeEntries.empty()) entry = std::make_unique<Entry>();
    else {
        entry = std::move(m_FreeEntries.back());
        m_FreeEntries.pop_back();
    }
    entry->Id = {m_NextId++};
    entry->Owner = owner;
    entry->Scheduler = this;
    entry->Root = routine.Release();
    entry->Leaf = entry->Root;
    Entry& e = *entry;
    m_Entries.push_back(std::move(entry));
    Resume(e);
    return e.Finished ? RoutineId{} : e.Id;
}

bool RoutineScheduler::OwnerGone(Entry& e) {
    // An owner marked for destroy stops its routines at once, not at the end of the frame.
    if (e.Finished || Object::Resolve(e.Owner)) return false;
    Stop(e.Id);
    return true;
}

void RoutineScheduler::Resume(Entry& e) {
    Entry* previous = g_CurrentRoutine;
    g_CurrentRoutine = &e;
    e.Running = true;
    e.Kind = Wait::None;
    e.Leaf.resume();
    e.Running = false;
    g_CurrentRoutine = previous;
    if (!e.Finished && e.Root.done()) {
        e.Finished = true;
        if (auto error = e.Root.promise().Error) Log::Error("routine stopped by an error: " + DescribeError(error));
    }
    // A routine that stopped itself (or was stopped by its owner) is destroyed only now,
    // once its frame is no longer executing.
    if (e.Finished && e.Root) {
        e.Root.destroy();
        e.Root = {};
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : m_Entries) {
        if (e->Id == id && !e->Finished) {
            e->Finished = true;
            if (!e->Running && e->Root) {
                e->Root.destroy();
                e->Root = {};
            }
        }
    }
}

void RoutineScheduler::StopAll(ObjectHandle owner) {
    for (auto& e : m_Entries)
        if (e->Owner == owner && !e->Finished) Stop(e->Id);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(m_Entries.begin(), m_Entries.end(),
                       [&](const auto& e) { return e->Id == id && !e->Finished; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_Entries.begin(), m_Entries.end(), [](const auto& e) { return !e->Finished; }));
}

void RoutineScheduler::ResumeFrame() {
    const std::int64_t frame = m_Time.FrameCount();
    const std::size_t n = m_Entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *m_Entries[i];
        if (OwnerGone(e)) continue;
        if (e.Finished || e.FrameSet >= frame) continue;
        bool ready = false;
        switch (e.Kind) {
            case Wait::NextFrame: ready = true; break;
            case Wait::ScaledTime: ready = m_Time.TimeExact() + TimeSlack >= e.Until; break;
            case Wait::RealTime: ready = m_Time.UnscaledTimeExact() + TimeSlack >= e.Until; break;
            case Wait::Predicate: ready = !e.Predicate || e.Predicate(); break;
            default: break;
        }
        if (ready) Resume(e);
    }
    Compact();
}

void RoutineScheduler::ResumeWhere(Wait kind) {
    // Entries are freed only by Compact, so the snapshot stays valid while routines run.
    // A member list, so a frame does not allocate; a nested call (never expected) gets its own.
    std::vector<Entry*> nested;
    std::vector<Entry*>& due = m_Due.empty() ? m_Due : nested;
    for (auto& e : m_Entries)
        if (!e->Finished && e->Kind == kind) {
            if (kind == Wait::PhysicsStep && e->StepSet >= m_Time.PhysicsStepCount()) continue;
            due.push_back(e.get());
        }
    for (Entry* e : due)
        if (!OwnerGone(*e) && !e->Finished && e->Kind == kind) Resume(*e);
    due.clear();
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() { ResumeWhere(Wait::EndOfFrame); }
void RoutineScheduler::ResumePhysicsStep() { ResumeWhere(Wait::PhysicsStep); }

void RoutineScheduler::Compact() {
    if (g_CurrentRoutine) return;  // never while a routine of ours is on the stack
    std::size_t kept = 0;
    for (auto& e : m_Entries) {
        if (e->Finished && !e->Running) {
            *e = Entry{};
            m_FreeEntries.push_back(std::move(e));
        } else {
            m_Entries[kept++] = std::move(e);
        }
    }
    m_Entries.resize(kept);
}

}  // namespace Engine
