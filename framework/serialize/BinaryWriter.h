#pragma once

#include "framework/serialize/BinaryFormat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vesk::Serialize {

class SerializableObj;

/// Encodes values into a byte buffer (layout: BinaryFormat).
class BinaryWriter {
public:
    BinaryWriter();

    void Null() { Byte(BinaryFormat::Null); }
    void Bool(bool v) { Byte(v ? BinaryFormat::True : BinaryFormat::False); }
    void Int(std::int64_t v);
    void UInt(std::uint64_t v);
    void Float(float v);
    void Double(double v);
    void Text(std::string_view v);
    void BeginList(std::size_t count);
    void BeginMap(std::size_t count);
    /// Writes `obj` with its registered type name and its entries.
    void Object(SerializableObj& obj);
    /// An object header written by hand; `entries` times ManualEntry and a value must follow.
    void BeginObject(const std::string& typeName, std::uint32_t entries);
    /// An entry name of an object begun with BeginObject.
    void ManualEntry(const std::string& name) { NameRef(name, 0); }
    /// An entry name inside an object; `name` must outlive the writer (registry names do).
    /// `id` is the registry's number for the name (0: none), which finds it faster.
    void EntryName(const std::string& name, std::uint32_t id = 0) {
        if (m_Entries) ++*m_Entries;
        NameRef(name, id);
    }

    std::vector<std::uint8_t> Take() { return std::move(m_Bytes); }

private:
    void Byte(std::uint8_t b) { m_Bytes.push_back(b); }
    void Varint(std::uint64_t v);
    template <typename U>
    void Fixed(std::uint8_t tag, U bits);  // little endian
    void NameRef(const std::string& name, std::uint32_t id);
    void NewName(const std::string& name);

    std::vector<std::uint8_t> m_Bytes;
    std::unordered_map<const std::string*, std::uint64_t> m_Names;  // names without an id
    std::vector<std::uint64_t> m_ById;                               // id -> reference + 1, 0: unseen
    std::uint64_t m_NameCount = 0;
    int m_Depth = 0;
    std::uint32_t* m_Entries = nullptr;  // entry count of the object being written
};

}  // namespace Vesk::Serialize
