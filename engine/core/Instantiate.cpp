/*
 * Deep-copies a tree of scene objects and can put the copy into the active scene or under a
 * parent. CopyTree builds the detached objects and components while recording each original and
 * its copy in a CloneMap, Clone then copies the registered fields through that map, and Place
 * links the finished tree and activates it. CloneDetached stops before Place, so its caller owns
 * an unplaced copy.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

#include <typeindex>

namespace Engine {

/// Builds copies in two passes: objects and components first, so that the field copy of
/// the second pass can redirect references to any copy in the tree.
class Instantiator {
public:
    static std::unique_ptr<SceneObject> Clone(const SceneObject& original) {
        CloneMap map;
        std::vector<std::pair<const Component*, Component*>> pairs;
        auto root = CopyTree(original, map, pairs);
        for (auto [src, dst] : pairs) {
            const Component& comp = *src;
            // Find is not checked for null here because CopyTree pairs only components whose type
            // it has already found in the registry.
            const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(comp)));
            for (const FieldInfo* f : type->AllFields()) f->Copy(src, dst, map);
        }
        return root;
    }

    static SceneObject* Place(std::unique_ptr<SceneObject> copy, Transform* parent) {
        // Taken before the move below empties `copy`; the object itself stays at the same address
        // under its new owner.
        SceneObject* raw = copy.get();
        if (parent) {
            SceneObject& p = parent->Owner();
            raw->m_Parent = &p;
            p.m_Children.push_back(std::move(copy));
        } else {
            Runtime::Get().ActiveScene().AddRoot(std::move(copy));
        }
        raw->GetTransform().HasChanged = true;
        Runtime::InheritDestroyMark(*raw);
        // Activation comes last, once the copy has its parent or scene, since GetScene is needed
        // to reach the runtime. A copy that is not active in the hierarchy is returned without it.
        if (raw->ActiveInHierarchy()) raw->GetScene()->GetRuntime()->Activate(*raw);
        return raw;
    }

private:
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& src, CloneMap& map,
                                                 std::vector<std::pair<const Component*, Component*>>& pairs) {
        auto copy = SceneObject::CreateDetached(src.Name());
        copy->m_Tag = src.m_Tag;
        copy->m_Layer = src.m_Layer;
        copy->m_ActiveSelf = src.m_ActiveSelf;
        const Transform& st = src.GetTransform();
        Transform& dt = copy->GetTransform();
        dt.SetLocalPosition(st.LocalPosition());
        dt.SetLocalRotation(st.LocalRotation());
        dt.SetLocalScale(st.LocalScale());
        map.Add(&src, copy.get());
        // The transform is mapped as well as its object, so a field that refers to either one can
        // be redirected.
        map.Add(&st, &dt);
        for (const auto& c : src.m_Components) {
            // The detached copy already has its own transform, filled in above, so adding another
            // would duplicate it.
            if (c.get() == src.m_Transform || c->IsPendingDestroy()) continue;
            const Component& comp = *c;
            const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(comp)));
            if (!type || !type->CreateObject) {
                Log::Error("cannot copy a component of '" + src.Name() + "': its type (" + typeid(comp).name() +
                           ") is not registered");
                continue;
            }
            Component* made = copy->AddComponent(*type);
            // A component that was not made gets no map entry and no pair, so its fields are never
            // copied.
            if (!made) continue;
            map.Add(c.get(), made);
            pairs.emplace_back(c.get(), made);
        }
        for (const auto& child : src.m_Children) {
            if (child->IsPendingDestroy()) continue;
            auto childCopy = CopyTree(*child, map, pairs);
            // Children are linked directly rather than through Place, so nothing is activated
            // while the tree is still being built.
            childCopy->m_Parent = copy.get();
            copy->m_Children.push_back(std::move(childCopy));
        }
        return copy;
    }
};

std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original) { return Instantiator::Clone(original); }

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    return Instantiator::Place(Instantiator::Clone(original), parent);
}

SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    auto copy = Instantiator::Clone(original);
    SceneObject* raw = copy.get();
    // Placed before the hooks run, so OnCreate already sees the final placement.
    if (parent) {
        Vec3 local = parent->InverseTransformPoint(position);
        raw->GetTransform().SetLocalPosition(local);
        // Position and rotation are given in world space. If the parent is turned 90 degrees about
        // an axis and the same turn is requested, the local rotation becomes identity. The local
        // scale stays that of the original.
        raw->GetTransform().SetLocalRotation(parent->Rotation().Inverse() * rotation);
    } else {
        raw->GetTransform().SetLocalPosition(position);
        raw->GetTransform().SetLocalRotation(rotation);
    }
    return Instantiator::Place(std::move(copy), parent);
}

SceneObject* Instantiate(const Template* source, Transform* parent) {
    if (!source) return nullptr;
    return Instantiate(source->Prototype(), parent);
}

}  // namespace Engine
