/*
 * Declares the part of pooling that deals with a single source: making, destroying, handing out
 * and taking back its instances.
 */
#pragma once

#include <memory>

namespace Orlo::Pool {

/// The instances made from one source: live ones and idle ones.
template <typename TSource, typename TResult>
class IPoolList {
public:
    virtual ~IPoolList() = default;
    virtual int Count() const = 0;
    virtual int SpawnCount() const = 0;
    virtual int DeSpawnCount() const = 0;
    virtual std::shared_ptr<TResult> Instantiate(const TSource& source) = 0;
    virtual void Destroy(const std::shared_ptr<TResult>& instance) = 0;
    virtual std::shared_ptr<TResult> Spawn(const TSource& source) = 0;
    // An override of Spawn in a derived class hides this template, so ObjectPoolList brings it
    // back with a using-declaration. The cast gives null when the instance is not a T.
    template <typename T>
    std::shared_ptr<T> Spawn(const TSource& source) {
        return std::dynamic_pointer_cast<T>(Spawn(source));
    }
    virtual bool DeSpawn(const std::shared_ptr<TResult>& instance, bool destroy = false) = 0;
    virtual void DeSpawnAll(bool destroy = false) = 0;
};

}  // namespace Orlo::Pool
