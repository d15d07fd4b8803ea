/*
 * Finds derived types in the engine's registry and copies matching fields between two objects
 * described by their type records. Objects are passed as untyped pointers, so each must really be
 * of the type given beside it.
 */
#include "framework/util/TypeExtend.h"

namespace Vesk::Util {

std::vector<const Engine::TypeInfo*> TypeExtend::GetSubTypes(const Engine::TypeInfo& basetype) {
    std::vector<const Engine::TypeInfo*> out;
    // The type itself is left out by address, since the registry holds it too.
    for (const auto& t : Engine::TypeRegistry::Instance().All())
        if (t.get() != &basetype && t->IsA(basetype)) out.push_back(t.get());
    return out;
}

int TypeExtend::OverrideValue(const Engine::TypeInfo& oldType, const void* oldObj, const Engine::TypeInfo& newType,
                              void* newObj) {
    int copied = 0;
    for (const Engine::FieldInfo* target : newType.AllFields()) {
        const Engine::FieldInfo* source = oldType.FindField(target->Name);
        // A field whose name matches but whose type differs is skipped, not converted.
        if (!source || source->Type != target->Type) continue;
        std::any value = source->Get(oldObj);
        // An empty value leaves the target field as it was and is not counted.
        if (!value.has_value()) continue;
        target->Set(newObj, value);
        ++copied;
    }
    return copied;
}

}  // namespace Vesk::Util
