#pragma once

#include "engine/core/Quat.h"

#include <memory>

namespace Engine {

class SceneObject;
class Template;
class Transform;

/// Deep copy of `original` under `parent` (a root of the active scene when null), keeping
/// its local placement. References inside the copied tree point to the copies; references
/// to outside objects stay. The copy's hooks run as for any new object.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
/// Null (logged by whoever loaded it) for a null template.
SceneObject* Instantiate(const Template* source, Transform* parent = nullptr);

/// The same copy, outside every scene and without hooks.
std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original);

}  // namespace Engine
