/*
 * Keeps one entry per C++ type and answers lookups by name or type. Add is the only place that
 * creates entries; the list owns them and both maps point into it. Queries on an entry follow its
 * Base links, so inherited fields are found without being copied.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Error.h"

namespace Engine {

// Compares addresses, which works because a type has a single entry. A type counts as being
// itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->Base)
        if (t == &other) return true;
    return false;
}

// The chain is collected from derived to base, then read backwards to put base fields first.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->Base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->Fields) out.push_back(&f);
    return out;
}

// Searches from this type upwards, so a derived field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->Base)
        for (const FieldInfo& f : t->Fields)
            if (f.Name == name) return &f;
    return nullptr;
}

const EnumValueInfo* TypeInfo::FindEnumValue(std::string_view name) const {
    for (const EnumValueInfo& v : EnumValues)
        if (v.Name == name) return &v;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = m_ByName.find(std::string(name));
    return it == m_ByName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = m_ByType.find(type);
    return it == m_ByType.end() ? nullptr : it->second;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    if (auto it = m_ByType.find(type); it != m_ByType.end()) return *it->second;
    // Reached only for a new C++ type, so a known name here belongs to a different type.
    if (m_ByName.count(name)) throw ArgumentError("type name registered twice: " + name);
    auto info = std::make_unique<TypeInfo>();
    info->Name = std::move(name);
    info->Type = type;
    // The maps keep this raw pointer; it survives growth of the list, which moves only the owning
    // pointers.
    TypeInfo* raw = info.get();
    m_Types.push_back(std::move(info));
    m_ByName.emplace(raw->Name, raw);
    m_ByType.emplace(type, raw);
    return *raw;
}

}  // namespace Engine
