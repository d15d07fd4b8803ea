#pragma once

#include "utility/singleton/SingletonBase.h"
#include "utility/singleton/SingletonManager.h"

#include <mutex>

namespace Orlo::Singleton {

/// A plain class made a process-wide instance by deriving from Singleton<T>. T gives
/// itself a creation constructor `explicit T(SingletonKey)`; an instance made otherwise
/// before the first Ins (registered by its constructor) becomes the singleton instead.
template <typename T>
class Singleton : public SingletonBase {
public:
    /// The instance, created on first use. InvalidOperationError "Non-Public Constructor()
    /// not found! in <type>" when T has no creation constructor.
    static T& Ins() {
        std::lock_guard guard(InstanceLock());
        if (Instance() == nullptr) Instance() = &SingletonManager::GetSingleton<T>();
        return static_cast<T&>(*Instance());
    }

    /// Forgets the instance; the registry keeps it, so the next Ins returns it again.
    static void Dispose() {
        std::lock_guard guard(InstanceLock());
        Instance() = nullptr;
    }

protected:
    Singleton() : SingletonBase(typeid(T)) {}
    ~Singleton() override {
        std::lock_guard guard(InstanceLock());
        if (Instance() == this) Instance() = nullptr;
    }

private:
    // Kept as the base so that a dying instance can still recognise itself.
    static SingletonBase*& Instance() {
        static SingletonBase* instance = nullptr;
        return instance;
    }
    // Recursive: T's constructor may itself reach Ins.
    static std::recursive_mutex& InstanceLock() {
        static std::recursive_mutex lock;
        return lock;
    }
};

}  // namespace Orlo::Singleton
