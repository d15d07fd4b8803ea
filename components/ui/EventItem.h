#pragma once

#include "engine/core/Behaviour.h"

#include <optional>
#include <string>

namespace Engine {
struct TypeInfo;
template <typename T>
class TypeBuilder;
}  // namespace Engine

/// Names one value of an enumeration in a template: `type` is the enumeration's registered
/// name (Engine::RegisterEnum; written "enumType" in templates, where "type" names the
/// component), `value` the name of one of its values. Both are looked up on
/// first use and cached; a failed look-up caches nothing, so a later call tries again.
class EventItem : public Engine::Behaviour {
public:
    std::string type;
    std::string value;

    /// The enumeration named by `type`; null when no type has that name.
    const Engine::TypeInfo* Type();
    /// `value` as a value of that enumeration (exact name, case-sensitive). Throws
    /// ArgumentNullError when `type` names no type, ArgumentError when it names a type that
    /// is not an enumeration or `value` is not one of its names.
    long long Value();

    static void Describe(Engine::TypeBuilder<EventItem>& b);

private:
    const Engine::TypeInfo* m_Type = nullptr;
    std::optional<long long> m_Value;
};
