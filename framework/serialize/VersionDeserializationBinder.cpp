/*
 * Turns a stored type name into its registry entry; an empty name gets null before the registry is
 * consulted.
 */
#include "framework/serialize/VersionDeserializationBinder.h"

#include "framework/serialize/SerializableTypes.h"

namespace Vesk::Serialize {

const SerializableType* VersionDeserializationBinder::BindToType(std::string_view, std::string_view typeName) {
    if (typeName.empty()) return nullptr;
    return SerializableTypes::Instance().Find(typeName);
}

}  // namespace Vesk::Serialize
