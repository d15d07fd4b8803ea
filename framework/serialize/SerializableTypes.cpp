/*
 * Keeps the process-wide registry of storable classes and completes each description as it is
 * added. Lookups take a shared lock and additions an exclusive one. Add numbers the names, then
 * flattens the base chain into a write order and a name table, so saving and loading need not
 * climb the hierarchy. Bases must therefore be added before the classes that derive from them.
 */
#include "framework/serialize/SerializableTypes.h"

#include "engine/core/Error.h"

#include <mutex>

namespace Vesk::Serialize {

SerializableTypes& SerializableTypes::Instance() {
    static SerializableTypes types;
    return types;
}

const SerializableType* SerializableTypes::Find(std::string_view name) const {
    std::shared_lock lock(m_Mutex);
    auto it = m_ByName.find(name);
    return it == m_ByName.end() ? nullptr : it->second;
}

const SerializableType* SerializableTypes::Find(const std::type_info& type) const {
    std::shared_lock lock(m_Mutex);
    if (auto fast = m_ByTypeInfo.find(&type); fast != m_ByTypeInfo.end()) return fast->second;
    auto it = m_ByType.find(type);
    return it == m_ByType.end() ? nullptr : it->second;
}

const SerializableType& SerializableTypes::Add(std::unique_ptr<SerializableType> type) {
    std::unique_lock lock(m_Mutex);
    // Tested again under the exclusive lock, because two threads may both have found the class
    // missing and described it. The later description is dropped and both callers get the first.
    if (auto it = m_ByType.find(type->Type); it != m_ByType.end()) return *it->second;
    // Refuses before any number is handed out or map touched, so a failed Add leaves the registry
    // as it was.
    if (m_ByName.count(type->Name))
        throw Engine::InvalidOperationError("SerializableTypes: the name " + type->Name + " is taken by another class");
    // Classes and members draw from one counter: a first class with two fields and one property
    // gets 1, its fields 2 and 3, the property 4, and the next class starts at 5.
    type->NameId = m_NextNameId++;
    for (SerializedMember& m : type->Fields) m.NameId = m_NextNameId++;
    for (SerializedMember& m : type->Properties) m.NameId = m_NextNameId++;
    // Base classes first; a later member of the same entry name never shadows an earlier one.
    std::vector<const SerializableType*> chain;
    // The walk goes from the nearest base upwards, so inserting at the front puts the root first.
    for (const SerializableType* t = type->Base; t; t = t->Base) chain.insert(chain.begin(), t);
    for (const SerializableType* t : chain)
        for (const SerializedMember& m : t->Fields) type->WriteOrder.push_back(&m);
    // These pointers lead into the Fields and Properties vectors, which must not change size from
    // here on.
    for (const SerializedMember& m : type->Fields) type->WriteOrder.push_back(&m);
    for (const SerializableType* t : chain)
        for (const SerializedMember& m : t->Properties) type->WriteOrder.push_back(&m);
    for (const SerializedMember& m : type->Properties) type->WriteOrder.push_back(&m);
    // try_emplace keeps the first entry, so a base's field wins over a derived one and any field
    // over a property.
    for (const SerializedMember* m : type->WriteOrder)
        if (!m->IsProperty) type->ByName.try_emplace(m->Name, m);
    for (const SerializedMember* m : type->WriteOrder)
        if (m->IsProperty) type->ByName.try_emplace(m->Name, m);
    // Stays valid after the move below and when m_Types grows, since only the owning pointer
    // moves, not the description.
    const SerializableType* added = type.get();
    m_ByName.emplace(type->Name, added);
    m_ByType.emplace(type->Type, added);
    if (type->TypeInfo) m_ByTypeInfo.emplace(type->TypeInfo, added);
    m_Types.push_back(std::move(type));
    return *added;
}

}  // namespace Vesk::Serialize
