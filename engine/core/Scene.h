#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;
class SceneObject;

/// The root objects of one scene. A runtime has the active scene and a persistent one
/// for objects kept across loads.
class Scene {
public:
    Scene(Runtime* runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    Runtime* GetRuntime() const { return m_Runtime; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return m_Roots; }

    /// First active object with this name, searched depth first from the roots.
    SceneObject* Find(std::string_view name) const;
    /// First active object with this tag.
    SceneObject* FindWithTag(std::string_view tag) const;

private:
    friend class SceneObject;
    friend class Runtime;
    friend class Transform;
    friend class Instantiator;

    void AddRoot(std::unique_ptr<SceneObject> object, int index = -1);
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* object);

    Runtime* m_Runtime;
    std::string m_Name;
    std::vector<std::unique_ptr<SceneObject>> m_Roots;
};

}  // namespace Engine
