#pragma once

#include <cstdint>
#include <string>

namespace Engine {

/// A small id with a generation: a stale handle is detected, never dereferenced.
struct ObjectHandle {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;
    bool IsNull() const { return Generation == 0; }
    bool operator==(const ObjectHandle&) const = default;
};

/// Base of everything a Ref<T> can observe (scene objects and components).
/// An object counts as gone as soon as it is destroyed or marked for a deferred destroy.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return m_Handle; }
    /// Not destroyed and not waiting for a deferred destroy.
    bool IsAlive() const;
    bool IsPendingDestroy() const;

    /// The live object behind `handle`, or null.
    static Object* Resolve(ObjectHandle handle);
    /// The object behind `handle` even while it waits for a deferred destroy; for the engine.
    static Object* ResolveAny(ObjectHandle handle);

protected:
    friend class Runtime;
    /// Marks the object gone because an ancestor (or its owner) waits for destroy; undone
    /// when it moves out of that subtree.
    void MarkPendingDestroy();
    void ClearPendingDestroy();
    /// Marks the object gone because it was itself destroyed: that never comes undone.
    void MarkDestroyRequested();
    bool IsDestroyRequested() const;

private:
    ObjectHandle m_Handle;
};

}  // namespace Engine
