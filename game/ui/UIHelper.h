#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace Engine {
class SceneObject;
class Template;
class Transform;
}  // namespace Engine

namespace UI {

/// Instantiation with a placement: copy `go`, then set local position, rotation (a
/// quaternion or Euler angles in degrees) and scale; missing ones default to zero,
/// identity and one. With a parent an absent `go` gives null; without one it is handed
/// to the engine's instantiation, which reports it.
class UIHelper {
public:
    /// A template file or a live object (or its prototype) to copy.
    struct Source {
        Source(const Engine::SceneObject* object) : Object(object) {}
        Source(const Engine::Template* source) : Template(source) {}
        Source(std::nullptr_t) {}
        const Engine::SceneObject* Object = nullptr;
        const Engine::Template* Template = nullptr;
        explicit operator bool() const { return Object || Template; }
    };

    static Engine::SceneObject* InstantiateObject(Source go);
    static Engine::SceneObject* InstantiateObject(Source go, Engine::Vec3 pos);
    static Engine::SceneObject* InstantiateObject(Source go, Engine::Vec3 pos, Engine::Vec3 euler);
    static Engine::SceneObject* InstantiateObject(Source go, Engine::Vec3 pos, Engine::Quat rotation);
    static Engine::SceneObject* InstantiateObject(Source go, Engine::Vec3 pos, Engine::Vec3 euler, Engine::Vec3 scale);
    static Engine::SceneObject* InstantiateObject(Source go, Engine::Vec3 pos, Engine::Quat rotation, Engine::Vec3 scale);

    static Engine::SceneObject* InstantiateObject(Source go, Engine::Transform* parent);
    static Engine::SceneObject* InstantiateObject(Source go, Engine::Transform* parent, Engine::Vec3 pos);
    static Engine::SceneObject* InstantiateObject(Source go, Engine::Transform* parent, Engine::Vec3 pos, Engine::Vec3 euler);
    static Engine::SceneObject* InstantiateObject(Source go, Engine::Transform* parent, Engine::Vec3 pos,
                                                  Engine::Quat rotation);
    static Engine::SceneObject* InstantiateObject(Source go, Engine::Transform* parent, Engine::Vec3 pos,
                                                  Engine::Vec3 euler, Engine::Vec3 scale);
    static Engine::SceneObject* InstantiateObject(Source go, Engine::Transform* parent, Engine::Vec3 pos,
                                                  Engine::Quat rotation, Engine::Vec3 scale);
};

}  // namespace UI
