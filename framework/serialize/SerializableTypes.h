#pragma once

#include "framework/serialize/SerializableType.h"

#include <memory>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vesk::Serialize {

/// The classes that saved data may create, by name and by C++ type. Thread-safe, since
/// loading may run on worker threads.
class SerializableTypes {
public:
    static SerializableTypes& Instance();

    const SerializableType* Find(std::string_view name) const;
    const SerializableType* Find(const std::type_info& type) const;
    /// Adds a described class; a second registration of the same C++ type keeps the first.
    /// InvalidOperationError when another type already has the name.
    const SerializableType& Add(std::unique_ptr<SerializableType> type);

private:
    mutable std::shared_mutex m_Mutex;
    std::vector<std::unique_ptr<SerializableType>> m_Types;
    std::unordered_map<std::string, const SerializableType*, StringHash, std::equal_to<>> m_ByName;
    std::unordered_map<std::type_index, const SerializableType*> m_ByType;
    // The same by type_info address, which hashes without reading the type's name; a miss
    // (another copy of the type_info) falls back to m_ByType.
    std::unordered_map<const std::type_info*, const SerializableType*> m_ByTypeInfo;
    std::uint32_t m_NextNameId = 1;
};

}  // namespace Vesk::Serialize
