#pragma once

#include "utility/pool/IPool.h"
#include "utility/pool/ObjectPoolList.h"

#include <memory>
#include <utility>
#include <vector>

namespace Orlo::Pool {

/// Plain objects pooled per source value (compared with ==), in a list per source kept in
/// the order the sources were first used. The counts are the sums over those lists.
template <typename TSource, typename TResult, typename TPoolList = ObjectPoolList<TSource, TResult>>
class ObjectPool : public IPool<TSource, TResult, TPoolList> {
public:
    using Callback = typename IPool<TSource, TResult, TPoolList>::Callback;

    Callback& OnSpawn() override { return m_OnSpawn; }
    Callback& OnDeSpawn() override { return m_OnDeSpawn; }
    int Count() const override { return Sum([](const TPoolList& l) { return l.Count(); }); }
    int SpawnCount() const override { return Sum([](const TPoolList& l) { return l.SpawnCount(); }); }
    int DeSpawnCount() const override { return Sum([](const TPoolList& l) { return l.DeSpawnCount(); }); }

    /// The list of `source`, made on first use.
    virtual TPoolList& GetPoolList(const TSource& source) {
        for (auto& [key, list] : m_Cache)
            if (key == source) return *list;
        m_Cache.emplace_back(source, std::make_unique<TPoolList>());
        return *m_Cache.back().second;
    }
    using IPool<TSource, TResult, TPoolList>::Spawn;
    std::shared_ptr<TResult> Spawn(const TSource& source) override {
        std::shared_ptr<TResult> out = GetPoolList(source).Spawn(source);
        if (m_OnSpawn) m_OnSpawn(out);
        return out;
    }
    /// The first list holding it live takes it back (after OnDeSpawn); an object returned
    /// already is refused there and logged.
    bool DeSpawn(const std::shared_ptr<TResult>& instance, bool destroy = false) override {
        for (auto& [key, list] : m_Cache)
            if (list->IsLive(instance)) {
                if (m_OnDeSpawn) m_OnDeSpawn(instance);
                return list->DeSpawn(instance, destroy);
            }
        for (auto& [key, list] : m_Cache)
            if (list->IsIdle(instance)) return list->DeSpawn(instance, destroy);
        return false;
    }
    void DeSpawnAll(bool destroy = false) override {
        for (auto& [key, list] : m_Cache) list->DeSpawnAll(destroy);
    }
    const std::vector<std::pair<TSource, std::unique_ptr<TPoolList>>>& Cache() const { return m_Cache; }

private:
    template <typename Fn>
    int Sum(Fn&& fn) const {
        int n = 0;
        for (const auto& [key, list] : m_Cache) n += fn(*list);
        return n;
    }

    Callback m_OnSpawn = [](const std::shared_ptr<TResult>&) {};
    Callback m_OnDeSpawn = [](const std::shared_ptr<TResult>&) {};
    std::vector<std::pair<TSource, std::unique_ptr<TPoolList>>> m_Cache;
};

}  // namespace Orlo::Pool
