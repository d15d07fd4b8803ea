/*
 * Declares the contract of a pool that hands out shared instances for a source value and takes
 * them back, with one callback slot for each direction. The slots are returned by reference, so a
 * caller can assign its own function to them.
 */
#pragma once

#include <functional>
#include <memory>

namespace Orlo::Pool {

/// Plain objects pooled by the source they are made from.
template <typename TSource, typename TResult, typename TPoolList>
class IPool {
public:
    using Callback = std::function<void(const std::shared_ptr<TResult>&)>;
    virtual ~IPool() = default;
    virtual Callback& OnSpawn() = 0;
    virtual Callback& OnDeSpawn() = 0;
    virtual int Count() const = 0;
    virtual int SpawnCount() const = 0;
    virtual int DeSpawnCount() const = 0;
    virtual std::shared_ptr<TResult> Spawn(const TSource& source) = 0;
    template <typename T>
    std::shared_ptr<T> Spawn(const TSource& source) {
        // The instance is already spawned when the cast is made: a result that is not a T gives
        // null here but still counts as handed out.
        return std::dynamic_pointer_cast<T>(Spawn(source));
    }
    virtual bool DeSpawn(const std::shared_ptr<TResult>& instance, bool destroy = false) = 0;
    virtual void DeSpawnAll(bool destroy = false) = 0;
};

}  // namespace Orlo::Pool
