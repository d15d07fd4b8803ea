/*
 * Answers by scanning the registry or a type's fields on each call, and returns pointers borrowed
 * from those descriptions, so callers must not free them.
 */
#include "utility/io/TypeExtension.h"

#include "engine/core/Object.h"

namespace Orlo::Extension {

std::vector<const Engine::TypeInfo*> TypeExtension::GetSubTypes(const Engine::TypeInfo& base) {
    std::vector<const Engine::TypeInfo*> out;
    // The address test drops `base` itself, whatever IsA answers for it.
    for (const auto& t : Engine::TypeRegistry::Instance().All())
        if (t.get() != &base && t->IsA(base)) out.push_back(t.get());
    return out;
}

std::vector<const Engine::FieldInfo*> TypeExtension::GetFieldsWithType(const Engine::TypeInfo& type,
                                                                       std::type_index fieldType) {
    std::vector<const Engine::FieldInfo*> out;
    for (const Engine::FieldInfo* f : type.AllFields())
        if (f->Type == fieldType) out.push_back(f);
    return out;
}

}  // namespace Orlo::Extension
