#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {

class Scene;
struct TypeInfo;

/// A named node of the scene: layer, tag, active flag, components, children.
class SceneObject final : public Object {
public:
    /// A new empty object: a child of `parent`, or a root of the current runtime's active
    /// scene (InvalidOperationError when no runtime runs).
    static SceneObject* Create(std::string name, Transform* parent = nullptr);
    /// An object outside every scene, owned by the caller (templates keep their prototypes so).
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);

    struct Key {
    private:
        friend class SceneObject;
        Key() = default;
    };
    SceneObject(Key, std::string name);

    ~SceneObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    int Layer() const { return m_Layer; }
    /// Throws ArgumentOutOfRangeError outside 0..31.
    void SetLayer(int layer);
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }

    bool ActiveSelf() const { return m_ActiveSelf; }
    /// Active itself, every ancestor active, and part of a playing scene.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() const { return *m_Transform; }
    Scene* GetScene() const;
    SceneObject* Parent() const { return m_Parent; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return m_Children; }
    /// Takes a detached object as the last child, keeping its local placement.
    SceneObject& AdoptChild(std::unique_ptr<SceneObject> child);

    /// Adds a component; on an active object its OnCreate and OnEnable run before this returns.
    /// A hook that destroys it at once leaves the reference dangling: keep a Ref<T> then.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    /// Adds a component by its registered type; null for an unknown or non-component type,
    /// or when its own hooks destroyed it at once.
    Component* AddComponent(const TypeInfo& type);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingDestroy()) out.push_back(t);
        return out;
    }
    /// Searches this object and its descendants; inactive ones only with `includeInactive`.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveSelf) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_Children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->m_Parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    /// Destroys at the end of the frame; references read null at once. Children go too.
    static void Destroy(Object* target);
    /// Destroys at once, running OnDisable and OnDestroy before returning.
    static void DestroyNow(Object* target);
    /// Keeps the object's root across scene loads.
    static void KeepAcrossLoads(SceneObject* object);
    bool IsPersistent() const;

private:
    friend class Scene;
    friend class Runtime;
    friend class Transform;
    friend class Instantiator;

    void Attach(std::unique_ptr<Component> c);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_ActiveSelf) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : m_Children) child->CollectInChildren<T>(out, includeInactive);
    }

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    SceneObject* m_Parent = nullptr;
    Scene* m_Scene = nullptr;  // set on roots only
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::vector<std::unique_ptr<SceneObject>> m_Children;
};

template <typename T>
T* Component::GetComponent() const {
    return m_Owner->GetComponent<T>();
}

}  // namespace Engine
