#pragma once

#include "utility/singleton/SingletonManager.h"

#include <memory>
#include <mutex>

namespace Orlo::Singleton {

/// A process-wide instance of any class T with a creation constructor `explicit
/// T(SingletonKey)`, held here rather than in the registry.
template <typename T>
class SingletonProperty {
public:
    SingletonProperty() = delete;

    /// The instance, created on first use; InvalidOperationError when T has no creation
    /// constructor (nothing is kept then).
    static std::shared_ptr<T> Ins() {
        std::lock_guard guard(InstanceLock());
        if (!Instance()) Instance() = SingletonManager::CreateSingleton<T>();
        return Instance();
    }

    /// Lets the instance go (it lives on while someone holds it); the next Ins makes a new one.
    static void Dispose() {
        std::lock_guard guard(InstanceLock());
        Instance().reset();
    }

private:
    static std::shared_ptr<T>& Instance() {
        static std::shared_ptr<T> instance;
        return instance;
    }
    static std::recursive_mutex& InstanceLock() {
        static std::recursive_mutex lock;
        return lock;
    }
};

}  // namespace Orlo::Singleton
