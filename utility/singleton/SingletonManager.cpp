/*
 * Keeps the process-wide tables from a type to its current instance, behind the templates that
 * look up or create singletons. Plain singletons enter and leave through the SingletonBase
 * constructor and destructor; those made by GetSingleton are then handed to Keep, which owns them.
 * Scene components are registered explicitly and held by Ref. The registry lock covers single
 * table accesses, while the separate creation lock spans a whole find-and-construct.
 */
#include "utility/singleton/SingletonManager.h"

#include "engine/core/Ref.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Orlo::Singleton {

namespace {
struct Registry {
    // Not recursive, and a singleton's constructor takes it through RegisterSingleton, so it must
    // not be held while one is being constructed.
    std::mutex Lock;
    std::unordered_map<std::type_index, SingletonBase*> SingletonDic;
    std::unordered_map<std::type_index, Engine::Ref<MonoSingletonBase>> MonoSingletonDic;
    // Owns what GetSingleton made, while SingletonDic holds plain pointers. Nothing is taken out
    // again, so a replaced instance stays alive.
    std::vector<std::unique_ptr<SingletonBase>> Created;
};

Registry& TheRegistry() {
    // Never destroyed: singletons live for the whole process, and one destroyed at exit
    // must still find the registry to leave it.
    alignas(Registry) static std::byte storage[sizeof(Registry)];
    static Registry* registry = std::construct_at(reinterpret_cast<Registry*>(storage));
    return *registry;
}
}  // namespace

// m_Type is set first because RegisterSingleton reads it as the key. If a derived constructor then
// throws, the base destructor removes the entry again.
SingletonBase::SingletonBase(std::type_index type) : m_Type(type) { SingletonManager::RegisterSingleton(*this); }

SingletonBase::~SingletonBase() { SingletonManager::DeRegisterSingleton(*this); }

std::recursive_mutex& SingletonManager::CreationLock() {
    // Never destroyed, as the registry: a singleton may be asked for during exit.
    alignas(std::recursive_mutex) static std::byte storage[sizeof(std::recursive_mutex)];
    static std::recursive_mutex* lock = std::construct_at(reinterpret_cast<std::recursive_mutex*>(storage));
    return *lock;
}

SingletonBase* SingletonManager::FindSingleton(std::type_index type) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.Lock);
    auto found = registry.SingletonDic.find(type);
    return found == registry.SingletonDic.end() ? nullptr : found->second;
}

void SingletonManager::Keep(std::unique_ptr<SingletonBase> instance) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.Lock);
    registry.Created.push_back(std::move(instance));
}

void SingletonManager::RegisterSingleton(SingletonBase& singleton) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.Lock);
    registry.SingletonDic.insert_or_assign(singleton.Type(), &singleton);
}

void SingletonManager::DeRegisterSingleton(SingletonBase& singleton) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.Lock);
    auto found = registry.SingletonDic.find(singleton.Type());
    // If B has replaced A under the same type, destroying A finds B's address here and leaves the
    // entry.
    if (found != registry.SingletonDic.end() && found->second == &singleton) registry.SingletonDic.erase(found);
}

MonoSingletonBase* SingletonManager::FindMonoSingleton(std::type_index type) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.Lock);
    auto found = registry.MonoSingletonDic.find(type);
    // Get gives null for a component that is gone, and GetMonoSingleton then goes on to search the
    // scenes.
    return found == registry.MonoSingletonDic.end() ? nullptr : found->second.Get();
}

// SetType must come first; otherwise the entry is stored under void and a lookup for T misses it.
void SingletonManager::RegisterMonoSingleton(MonoSingletonBase& singleton) {
    if (!Engine::Runtime::Current()) return;
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.Lock);
    registry.MonoSingletonDic.insert_or_assign(singleton.Type(), Engine::Ref<MonoSingletonBase>(&singleton));
}

void SingletonManager::DeRegisterMonoSingleton(MonoSingletonBase& singleton) {
    if (!Engine::Runtime::Current()) return;
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.Lock);
    auto found = registry.MonoSingletonDic.find(singleton.Type());
    // Compared by handle: the component being destroyed already reads as gone.
    if (found != registry.MonoSingletonDic.end() && found->second.Handle() == singleton.Handle()) {
        registry.MonoSingletonDic.erase(found);
    }
}

}  // namespace Orlo::Singleton
