#pragma once

#include "framework/serialize/SerializableType.h"

#include <string_view>

namespace Vesk::Serialize {

/// Resolves a stored class name to the registered class to create; the stored module name
/// is ignored, so files survive a change of build.
class VersionDeserializationBinder {
public:
    /// Null for an empty name or one that names no registered class.
    static const SerializableType* BindToType(std::string_view assemblyName, std::string_view typeName);
};

}  // namespace Vesk::Serialize
