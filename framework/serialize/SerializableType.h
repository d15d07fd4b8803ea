#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Vesk::Serialize {

class BinaryReader;
class BinaryWriter;
class SerializableObj;

/// One stored member: its entry name and how to write and read it.
struct SerializedMember {
    std::string Name;        ///< the entry name
    std::uint32_t NameId = 0;  ///< a number for the name, unique in the process, for writers
    std::string MemberName;  ///< the member's own name, for messages
    bool Deprecated = false;
    bool IsProperty = false;
    bool Writable = true;
    /// Writes the entry (name and value) unless the value is none; true when written.
    /// Plain functions over `Access`: a save or load calls one per member and value.
    bool (*Write)(void* obj, BinaryWriter&, const SerializedMember& self) = nullptr;
    /// Reads a value whose tag was already taken.
    void (*Read)(void* obj, BinaryReader&, std::uint8_t tag, const SerializedMember& self) = nullptr;
    /// What Write and Read reach the member through: a field's member pointer, or a
    /// property's getter and setter.
    std::shared_ptr<const void> Access;
};

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

/// A class that can be saved: name, factory, stored members (base classes first).
struct SerializableType {
    std::string Name;
    std::uint32_t NameId = 0;
    std::type_index Type = typeid(void);
    const std::type_info* TypeInfo = nullptr;
    const SerializableType* Base = nullptr;
    std::function<std::unique_ptr<SerializableObj>()> Create;  ///< empty for abstract classes
    std::vector<SerializedMember> Fields;
    std::vector<SerializedMember> Properties;

    /// Every member to write, in order: fields then properties, base classes first.
    std::vector<const SerializedMember*> WriteOrder;
    /// Entry name to member: the first field of that name, else the first property.
    std::unordered_map<std::string, const SerializedMember*, StringHash, std::equal_to<>> ByName;

    bool IsA(const SerializableType& other) const {
        for (const SerializableType* t = this; t; t = t->Base)
            if (t == &other) return true;
        return false;
    }
};

}  // namespace Vesk::Serialize
