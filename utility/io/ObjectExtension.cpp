#include "utility/io/ObjectExtension.h"

#include "engine/core/Object.h"

#include <typeindex>

namespace Orlo::Extension {

namespace {

const Engine::FieldInfo* FieldOf(const Engine::Object& obj, std::string_view name) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(std::type_index(typeid(obj)));
    return type ? type->FindField(name) : nullptr;
}

}  // namespace

std::any ObjectExtension::GetField(const Engine::Object& obj, std::string_view name) {
    const Engine::FieldInfo* f = FieldOf(obj, name);
    return f && f->Get ? f->Get(&obj) : std::any{};
}

bool ObjectExtension::SetField(Engine::Object& obj, std::string_view name, const std::any& value) {
    const Engine::FieldInfo* f = FieldOf(obj, name);
    if (!f || !f->Set) return false;
    f->Set(&obj, value);
    return true;
}

bool ObjectExtension::IsInherits(const Engine::Object& obj, const Engine::TypeInfo& type) {
    for (const Engine::TypeInfo* t = Engine::TypeRegistry::Instance().Find(std::type_index(typeid(obj))); t; t = t->Base)
        if (t == &type) return true;
    return false;
}

}  // namespace Orlo::Extension
