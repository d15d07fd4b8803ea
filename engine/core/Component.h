#pragma once

#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace Engine {

class Behaviour;
class SceneObject;
class Transform;
template <typename T>
class TypeBuilder;

/// Something attached to a scene object. Plain components have no hooks; see Behaviour.
class Component : public Object {
public:
    SceneObject& Owner() const { return *m_Owner; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    template <typename T>
    T* GetComponent() const;

    /// This component as a behaviour, or null; cheaper than a checked cast on hot paths.
    Behaviour* AsBehaviour();

    static void Describe(TypeBuilder<Component>&) {}

protected:
    bool m_IsBehaviour = false;

private:
    friend class SceneObject;
    SceneObject* m_Owner = nullptr;
};

}  // namespace Engine

// GetComponent<T> needs the whole SceneObject; it is defined there, and this brings it in
// for everyone who includes only this header.
#include "engine/core/SceneObject.h"
