/*
 * Reads, writes and copies the members of registered objects through the type registry, and
 * converts boxed values. Lookups start from the object's run-time type, not the type of the
 * reference passed in. Objects then go to the registry's accessors as untyped pointers made by
 * Self. An unregistered type is an error when copying, but just a missing result when getting,
 * setting or testing inheritance.
 */
#include "utility/io/ObjectExtension.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <typeindex>

namespace Orlo::Extension {

namespace {

// The field code expects the most-derived object, which a second base would move.
void* Self(Engine::Object& o) { return dynamic_cast<void*>(&o); }
const void* Self(const Engine::Object& o) { return dynamic_cast<const void*>(&o); }

// Null both for an unregistered type and for an unknown field name, so callers cannot tell the two
// apart.
const Engine::FieldInfo* FieldOf(const Engine::Object& obj, std::string_view name) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(std::type_index(typeid(obj)));
    return type ? type->FindField(name) : nullptr;
}

const Engine::TypeInfo& SameType(const Engine::Object& obj, const Engine::Object& source) {
    // Compares the run-time types, so a source of a derived class is refused as well. The
    // accessors get untyped pointers and could not notice a mismatch themselves.
    if (typeid(obj) != typeid(source)) throw Engine::ArgumentError("The source type must be the same as the target");
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(std::type_index(typeid(obj)));
    if (!type)
        throw Engine::ArgumentError(std::string("ObjectExtension: the type ") + typeid(obj).name() + " is not registered");
    return *type;
}

// The match is exact and case-sensitive.
bool Ignored(std::initializer_list<std::string_view> ignore, const std::string& name) {
    return std::find(ignore.begin(), ignore.end(), name) != ignore.end();
}

}  // namespace

std::any ObjectExtension::CastType(const std::any& obj, std::type_index type) {
    try {
        return ValueConverter::Convert(obj, type);
    } catch (const Engine::Error& e) {
        Engine::Log::Error(std::string("ObjectExtension::CastType: ") + e.what());
        return {};
    }
}

void ObjectExtension::CopyPropertiesFrom(Engine::Object& obj, const Engine::Object& source,
                                         std::initializer_list<std::string_view> ignore) {
    const Engine::TypeInfo& type = SameType(obj, source);
    // Goes from the object's own type up through its bases, so an ignored name is skipped at every
    // level. A property declared again in a base is set again, after the derived one.
    for (const Engine::TypeInfo* t = &type; t; t = t->Base)
        for (const Engine::MemberInfo& p : t->Properties)
            if (p.Invoke && p.Set && !Ignored(ignore, p.Name))
                // The registry's getters take the object unqualified; getters do not write.
                p.Set(Self(obj), p.Invoke(const_cast<void*>(Self(source)), {}));
}

void ObjectExtension::CopyFieldsFrom(Engine::Object& obj, const Engine::Object& source,
                                     std::initializer_list<std::string_view> ignore) {
    const Engine::TypeInfo& type = SameType(obj, source);
    for (const Engine::FieldInfo* f : type.AllFields())
        if (f->Get && f->Set && !Ignored(ignore, f->Name)) f->Set(Self(obj), f->Get(Self(source)));
}

void ObjectExtension::CopyPropertiesAndFieldsFrom(Engine::Object& obj, const Engine::Object& source) {
    // The order matters: a property setter may change fields as a side effect, and the field copy
    // that follows overwrites the writable ones with the source's values.
    CopyPropertiesFrom(obj, source);
    CopyFieldsFrom(obj, source);
}

std::any ObjectExtension::GetField(const Engine::Object& obj, std::string_view name) {
    const Engine::FieldInfo* f = FieldOf(obj, name);
    return f && f->Get ? f->Get(Self(obj)) : std::any{};
}

bool ObjectExtension::SetField(Engine::Object& obj, std::string_view name, const std::any& value) {
    const Engine::FieldInfo* f = FieldOf(obj, name);
    // A field that exists but has no setter also gives false.
    if (!f || !f->Set) return false;
    f->Set(Self(obj), value);
    return true;
}

bool ObjectExtension::IsInherits(const Engine::Object& obj, const Engine::TypeInfo& type) {
    // Starts with the object's own type, so that counts as a match too. Types are compared by
    // address: `type` must be the registry's own entry, not a copy.
    for (const Engine::TypeInfo* t = Engine::TypeRegistry::Instance().Find(std::type_index(typeid(obj))); t; t = t->Base)
        if (t == &type) return true;
    return false;
}

}  // namespace Orlo::Extension
