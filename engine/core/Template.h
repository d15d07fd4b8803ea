#pragma once

#include <memory>
#include <string>

namespace Engine {

class SceneObject;

/// An object tree read from a template file, kept outside every scene. Instantiate copies it.
class Template {
public:
    Template(std::string path, std::unique_ptr<SceneObject> prototype);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Path() const { return m_Path; }
    const SceneObject& Prototype() const { return *m_Prototype; }

private:
    std::string m_Path;
    std::unique_ptr<SceneObject> m_Prototype;
};

}  // namespace Engine
