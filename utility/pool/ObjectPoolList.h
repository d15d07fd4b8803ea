#pragma once

#include "engine/core/Log.h"
#include "utility/pool/IPoolList.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Orlo::Pool {

/// Plain objects of one source. Unlike the scene pools it reuses the most recently
/// returned object first. Counts are read off the two lists.
template <typename TSource, typename TResult>
class ObjectPoolList : public IPoolList<TSource, TResult> {
public:
    int Count() const override { return SpawnCount() + DeSpawnCount(); }
    int SpawnCount() const override { return static_cast<int>(m_SpawnList.size()); }
    int DeSpawnCount() const override { return static_cast<int>(m_DeSpawnList.size()); }
    /// A default-made object; the base does not look at the source.
    std::shared_ptr<TResult> Instantiate(const TSource&) override { return std::make_shared<TResult>(); }
    void Destroy(const std::shared_ptr<TResult>&) override {}
    using IPoolList<TSource, TResult>::Spawn;
    std::shared_ptr<TResult> Spawn(const TSource& source) override {
        std::shared_ptr<TResult> out;
        if (m_DeSpawnList.empty()) {
            out = Instantiate(source);
        } else {
            out = std::move(m_DeSpawnList.back());
            m_DeSpawnList.pop_back();
        }
        m_SpawnList.push_back(out);
        return out;
    }
    bool IsLive(const std::shared_ptr<TResult>& instance) const {
        return std::find(m_SpawnList.begin(), m_SpawnList.end(), instance) != m_SpawnList.end();
    }
    bool IsIdle(const std::shared_ptr<TResult>& instance) const {
        return std::find(m_DeSpawnList.begin(), m_DeSpawnList.end(), instance) != m_DeSpawnList.end();
    }
    /// False for an object that is not live here; one returned twice is logged too.
    bool DeSpawn(const std::shared_ptr<TResult>& instance, bool destroy = false) override {
        auto it = std::find(m_SpawnList.rbegin(), m_SpawnList.rend(), instance);
        if (it == m_SpawnList.rend()) {
            if (instance && IsIdle(instance)) Engine::Log::Warning("ObjectPoolList::DeSpawn: returned twice; refused");
            return false;
        }
        std::shared_ptr<TResult> held = instance;
        m_SpawnList.erase(std::next(it).base());
        if (destroy) Destroy(held);
        else m_DeSpawnList.push_back(std::move(held));
        return true;
    }
    void DeSpawnAll(bool destroy = false) override {
        while (!m_SpawnList.empty()) DeSpawn(std::shared_ptr<TResult>(m_SpawnList.back()), destroy);
    }
    const std::vector<std::shared_ptr<TResult>>& SpawnList() const { return m_SpawnList; }
    const std::vector<std::shared_ptr<TResult>>& DeSpawnList() const { return m_DeSpawnList; }

private:
    std::vector<std::shared_ptr<TResult>> m_SpawnList;
    std::vector<std::shared_ptr<TResult>> m_DeSpawnList;
};

}  // namespace Orlo::Pool
