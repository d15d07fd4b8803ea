#pragma once

#include "engine/core/Error.h"
#include "engine/core/Object.h"

#include <type_traits>

namespace Engine {

/// Observes a scene object or component; reads null once the target is destroyed or
/// marked for destroy. Dereferencing a null Ref throws InvalidOperationError.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_Handle(target ? static_cast<const Object*>(target)->Handle() : ObjectHandle{}) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        Object* o = Object::Resolve(m_Handle);
        // A live handle names the very object it was made from, so for a T that derives from
        // Object the cast is known to hold; interfaces need the checked cast.
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(o);
        } else {
            return dynamic_cast<T*>(o);
        }
    }
    T* operator->() const {
        T* p = Get();
        if (!p) throw InvalidOperationError("the referenced object has been destroyed or was never set");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectHandle Handle() const { return m_Handle; }
    void Reset() { m_Handle = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.m_Handle == b.m_Handle; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectHandle m_Handle;
};

}  // namespace Engine
