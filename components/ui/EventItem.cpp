/*
 * Resolves two strings to an enumeration's number, type first and then value, each result kept in
 * its own cache. Once a look-up has succeeded, later edits to its string have no effect.
 */
#include "components/ui/EventItem.h"

#include "engine/core/Error.h"
#include "engine/core/TypeBuilder.h"

const Engine::TypeInfo* EventItem::Type() {
    if (!m_Type) m_Type = Engine::TypeRegistry::Instance().Find(type);
    return m_Type;
}

// The checks run from the type inward, and the cache is filled only after the last one passes.
long long EventItem::Value() {
    if (m_Value) return *m_Value;
    const Engine::TypeInfo* t = Type();
    if (!t) throw Engine::ArgumentNullError("EventItem: no type is named '" + type + "'");
    if (!t->IsEnum) throw Engine::ArgumentError("EventItem: the type '" + type + "' is not an enumeration");
    const Engine::EnumValueInfo* v = t->FindEnumValue(value);
    if (!v) throw Engine::ArgumentError("EventItem: '" + value + "' is not a value of " + type);
    m_Value = v->Value;
    return *m_Value;
}

void EventItem::Describe(Engine::TypeBuilder<EventItem>& b) {
    // A template's "type" key names the component, so the enumeration's name is "enumType" there.
    b.Base<Engine::Behaviour>().Field("enumType", &EventItem::type).Field("value", &EventItem::value);
}
