/*
 * Builds, activates and tears down the tree of objects. An object owns its components and children
 * and points back to its parent; only a root stores a scene, so scene and active state are found
 * by walking up. When an object with a runtime becomes active or inactive, the runtime is told.
 * Destruction also goes through the current runtime, and is done here directly only when there is
 * none.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>

namespace Engine {
// The transform takes slot 0 before anything else can be attached; the destructor relies on this
// when it pops components down to one.
SceneObject::SceneObject(Key, std::string name) : m_Name(std::move(name)) {
    auto t = std::make_unique<Transform>();
    m_Transform = t.get();
    t->m_Owner = this;
    m_Components.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Children first, then components; the transform goes last as others may read it.
    m_Children.clear();
    while (m_Components.size() > 1) m_Components.pop_back();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    auto o = CreateDetached(std::move(name));
    SceneObject* raw = o.get();
    if (parent) {
        SceneObject& p = parent->Owner();
        raw->m_Parent = &p;
        p.m_Children.push_back(std::move(o));
        // Under a parent waiting for destroy it is gone from the start and never starts.
        Runtime::InheritDestroyMark(*raw);
        // Under a detached parent this is false and nothing runs. When it is true, the scene and
        // its runtime are known to be non-null.
        if (raw->ActiveInHierarchy()) p.GetScene()->GetRuntime()->Activate(*raw);
        return raw;
    }
    Runtime* rt = Runtime::Current();
    // The unique_ptr still owns the object here, so the throw frees it.
    if (!rt) throw InvalidOperationError("SceneObject::Create(\"" + raw->m_Name + "\") without a runtime");
    rt->ActiveScene().AddRoot(std::move(o));
    return raw;
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    return std::make_unique<SceneObject>(Key{}, std::move(name));
}

// The child must be non-null. It is linked to its new parent before the destroy mark and active
// state are worked out, as both depend on the ancestors.
SceneObject& SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject& c = *child;
    c.m_Scene = nullptr;
    c.m_Parent = this;
    m_Children.push_back(std::move(child));
    c.GetTransform().HasChanged = true;
    Runtime::InheritDestroyMark(c);
    if (c.ActiveInHierarchy()) GetScene()->GetRuntime()->Activate(c);
    return c;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw ArgumentOutOfRangeError("layer " + std::to_string(layer) + " of '" + m_Name + "' is outside 0..31");
    m_Layer = layer;
}

// Null for a detached tree, whose root has no scene.
Scene* SceneObject::GetScene() const {
    const SceneObject* o = this;
    while (o->m_Parent) o = o->m_Parent;
    return o->m_Scene;
}

// One inactive ancestor is enough for false, and so is a root without a scene or runtime.
bool SceneObject::ActiveInHierarchy() const {
    const SceneObject* o = this;
    for (; o; o = o->m_Parent) {
        if (!o->m_ActiveSelf) return false;
        if (!o->m_Parent) return o->m_Scene != nullptr && o->m_Scene->GetRuntime() != nullptr;
    }
    return false;
}

bool SceneObject::IsPersistent() const {
    Scene* s = GetScene();
    return s && s->GetRuntime() && s == &s->GetRuntime()->PersistentScene();
}

void SceneObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    // The state is taken on both sides of the change because the flag alone does not decide it:
    // under an inactive parent both are false, so the runtime is not called.
    bool was = ActiveInHierarchy();
    m_ActiveSelf = active;
    bool now = ActiveInHierarchy();
    if (Runtime* rt = GetScene() ? GetScene()->GetRuntime() : nullptr) {
        if (!was && now) rt->Activate(*this);
        if (was && !now) rt->Deactivate(*this);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    c->m_Owner = this;
    Component& ref = *c;
    m_Components.push_back(std::move(c));
    // On an object waiting for destroy the component is gone from the start and never starts.
    Runtime::InheritDestroyMark(ref);
    Behaviour* b = ref.AsBehaviour();
    if (!b || !ActiveInHierarchy() || b->IsPendingDestroy()) return;
    Runtime& rt = *GetScene()->GetRuntime();
    // The handle is taken before OnCreate, since the pointer may dangle afterwards and only the
    // handle can tell.
    const ObjectHandle self = b->Handle();
    b->m_Created = true;
    b->OnCreate();
    // OnCreate may have destroyed the behaviour or its object, even freed them.
    auto* again = dynamic_cast<Component*>(Object::ResolveAny(self));
    b = again ? again->AsBehaviour() : nullptr;
    // OnCreate may also have disabled the behaviour, made it live already or deactivated its
    // object; in each case enabling it here would be wrong.
    if (b && b->m_Enabled && !b->m_Live && !b->IsPendingDestroy() && b->Owner().ActiveInHierarchy()) rt.Enable(*b);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.CreateObject) return nullptr;
    std::unique_ptr<Object> made = type.CreateObject();
    auto* asComponent = dynamic_cast<Component*>(made.get());
    // A refused object is still owned by the first pointer and is freed on return.
    if (!asComponent || dynamic_cast<Transform*>(asComponent)) return nullptr;
    made.release();
    std::unique_ptr<Component> c(asComponent);
    const ObjectHandle self = asComponent->Handle();
    Attach(std::move(c));
    // Attach runs hooks that may free the component, so the result is looked up again by handle
    // and not taken from the old pointer.
    return dynamic_cast<Component*>(Object::ResolveAny(self));
}

void SceneObject::Destroy(Object* target) {
    if (!target) return;
    Runtime* rt = Runtime::Current();
    // Without a runtime there is no frame end to wait for, so the target goes at once.
    if (!rt) {
        DestroyNow(target);
        return;
    }
    rt->MarkForDestroy(*target);
}

void SceneObject::DestroyNow(Object* target) {
    if (!target) return;
    if (Runtime* rt = Runtime::Current()) {
        rt->DestroyImmediate(*target);
        return;
    }
    // Detached objects have had no hooks; a detached root stays with its owner.
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        if (o->m_Parent) {
            auto& siblings = o->m_Parent->m_Children;
            std::erase_if(siblings, [&](const auto& p) { return p.get() == o; });
        }
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        // A transform cannot be removed on its own, because its object keeps a raw pointer to it.
        if (dynamic_cast<Transform*>(c)) return;
        std::erase_if(c->Owner().m_Components, [&](const auto& p) { return p.get() == c; });
    }
}

void SceneObject::KeepAcrossLoads(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object;
    while (root->m_Parent) root = root->m_Parent;
    Scene* scene = root->m_Scene;
    Runtime* rt = scene ? scene->GetRuntime() : nullptr;
    if (!rt || scene == &rt->PersistentScene()) return;
    // The whole tree moves under its root, since only the root records the scene. Taking it out
    // comes first, as AddRoot then sets the new scene pointer.
    rt->PersistentScene().AddRoot(scene->TakeRoot(root));
}

}  // namespace Engine
