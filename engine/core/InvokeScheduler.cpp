/*
 * Keeps delayed and repeating calls in one list and runs those whose time has come. Cancelling
 * only flags an entry; flagged entries are erased at the end of RunDue, so a running call can
 * cancel itself or others without shifting the list.
 */
#include "engine/core/InvokeScheduler.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

InvokeId InvokeScheduler::Schedule(ObjectHandle owner, std::function<void()> call, float delay, float rate) {
    Entry e;
    e.Id = {m_NextId++};
    e.Owner = owner;
    e.Call = std::move(call);
    e.Due = m_Time.TimeExact() + std::max(0.0f, delay);
    e.Rate = rate;
    m_Entries.push_back(std::move(e));
    return m_Entries.back().Id;
}

void InvokeScheduler::Cancel(InvokeId id) {
    for (Entry& e : m_Entries)
        if (e.Id == id) e.Cancelled = true;
}

void InvokeScheduler::CancelAll(ObjectHandle owner) {
    for (Entry& e : m_Entries)
        if (e.Owner == owner) e.Cancelled = true;
}

bool InvokeScheduler::IsScheduled(InvokeId id) const {
    return std::any_of(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.Id == id && !e.Cancelled; });
}

void InvokeScheduler::RunDue() {
    const double now = m_Time.TimeExact();
    // The batch is fixed here, so a call scheduled by a running call waits for the next RunDue
    // even with zero delay. Equal due times run in order of id.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const Entry& e : m_Entries)
        if (!e.Cancelled && e.Due <= now) due.emplace_back(e.Due, e.Id.Value);
    std::sort(due.begin(), due.end());
    for (const auto& item : due) {
        const std::uint64_t id = item.second;
        // Calls may schedule or cancel others, so look the entry up again each time.
        auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.Id.Value == id; });
        if (it == m_Entries.end() || it->Cancelled) continue;
        if (!Object::Resolve(it->Owner)) {
            it->Cancelled = true;
            continue;
        }
        // Copied because the call may schedule another, which can reallocate m_Entries and
        // invalidate `it`.
        std::function<void()> call = it->Call;
        if (it->Rate < 0) {
            it->Cancelled = true;
        } else {
            // With Rate 0.5 and Due 10.0, a run at 10.2 sets 10.5, while a run at 11.7 sets 12.2.
            it->Due = it->Rate > 0 ? it->Due + it->Rate : now + 1e-9;
            // A long frame fires a repeating call once, not once per missed period.
            if (it->Due <= now) it->Due = now + it->Rate;
        }
        call();
    }
    std::erase_if(m_Entries, [](const Entry& e) { return e.Cancelled; });
}

}  // namespace Engine
