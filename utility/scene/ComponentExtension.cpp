/*
 * Fills a component's reference fields from the scene around it. The type registry supplies the
 * fields, and each one is offered live components one at a time until AssignReference accepts one.
 * The component's own object is tried before its descendants.
 */
#include "utility/scene/ComponentExtension.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <typeindex>

namespace Orlo::Extension {

namespace {

// Offers a child's own components before going down into that child, so a match deep under the
// first child wins over one directly on the second.
bool AssignFromDescendants(const Engine::FieldInfo& field, void* target, Engine::Transform& t) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        Engine::SceneObject& child = t.GetChild(i).Owner();
        for (const auto& c : child.Components())
            if (!c->IsPendingDestroy() && field.AssignReference(target, c.get())) return true;
        if (AssignFromDescendants(field, target, child.GetTransform())) return true;
    }
    return false;
}

}  // namespace

int ComponentExtension::CacheAllComponents(Engine::Component& component) {
    // typeid on a reference gives the dynamic type, so a call through a plain Component& still
    // finds the derived type's fields.
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(std::type_index(typeid(component)));
    if (!type)
        throw Engine::ArgumentError(std::string("ComponentExtension::CacheAllComponents: the type of component '") +
                                    component.Name() + "' is not registered");
    // The field code expects the most-derived object, which a second base would move.
    void* self = dynamic_cast<void*>(&component);
    Engine::SceneObject& owner = component.Owner();
    int filled = 0;
    for (const Engine::FieldInfo* field : type->AllFields()) {
        if (!field->AssignReference) continue;
        bool found = false;
        for (const auto& c : owner.Components())
            if (!c->IsPendingDestroy() && (found = field->AssignReference(self, c.get()))) break;
        if (!found) found = AssignFromDescendants(*field, self, owner.GetTransform());
        filled += found ? 1 : 0;
    }
    return filled;
}

}  // namespace Orlo::Extension
