#pragma once

#include "framework/serialize/BinaryFormat.h"
#include "framework/serialize/SerializableType.h"

#include <cstdint>
#include <string>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vesk::Serialize {

class SerializableObj;

/// Encodes values into a byte buffer (layout: BinaryFormat). It follows the structure it
/// writes (how many values each list, map and object still owes, and the depth) and refuses,
/// with InvalidOperationError, anything a reader would refuse: nesting beyond
/// BinaryFormat::MaxDepth, counts beyond MaxCount, more bytes than MaxBytes, a value where
/// an entry name is due, more or fewer values than a container declared.
class BinaryWriter {
public:
    /// `expectedBytes`: room to reserve for the whole encoding.
    explicit BinaryWriter(std::size_t expectedBytes = 256);

    void Null() { Scalar(); Byte(BinaryFormat::Null); }
    void Bool(bool v) { Scalar(); Byte(v ? BinaryFormat::True : BinaryFormat::False); }
    void Int(std::int64_t v);
    void UInt(std::uint64_t v);
    void Float(float v);
    void Double(double v);
    void Text(std::string_view v);
    /// A list of `count` values, which must follow.
    void BeginList(std::size_t count);
    /// A map of `count` pairs (a Text key, then a value), which must follow.
    void BeginMap(std::size_t count);
    /// Writes `obj` with its registered type name and its entries.
    void Object(SerializableObj& obj);
    /// An object header written by hand; `entries` times ManualEntry and a value must follow.
    void BeginObject(std::string_view typeName, std::uint32_t entries);
    /// An entry name of an object begun with BeginObject.
    void ManualEntry(std::string_view name);
    /// An entry name inside an object written by Object. `id` is the registry's number for
    /// the name (0: none), which finds it faster.
    void EntryName(std::string_view name, std::uint32_t id = 0) {
        NameSlot("an entry name");
        if (m_Entries) ++*m_Entries;
        if (id != 0 && id < m_ById.size() && m_ById[id] != 0) return Varint(m_ById[id]);
        NameRef(name, id);
    }

    /// The encoded bytes; InvalidOperationError while a container still owes values, when
    /// no value was written, or beyond BinaryFormat::MaxBytes.
    std::vector<std::uint8_t> Take();

private:
    /// A container being written: lists, maps and hand-written objects count the values
    /// they still owe; an object written by Object ends when its members are written.
    struct Open {
        std::uint64_t left = 0;
        bool counted = true;
        bool isObject = false;
        bool named = false;  // an object's entry name was written, its value is due
    };

    void Byte(std::uint8_t b) { m_Bytes.push_back(b); }
    void Varint(std::uint64_t v) {
        if (v < 0x80) return m_Bytes.push_back(static_cast<std::uint8_t>(v));
        VarintLong(v);
    }
    void VarintLong(std::uint64_t v);
    template <typename U>
    void Fixed(std::uint8_t tag, U bits);  // little endian
    void NameRef(std::string_view name, std::uint32_t id);
    void NewName(std::string_view name);
    /// Takes the slot of one value in the container being written.
    void BeginValue() {
        if (m_Open.empty()) return TopValue();
        Open& top = m_Open.back();
        if (top.isObject) {
            if (!top.named) Refuse("an object's value without its entry name");
            top.named = false;
        }
        if (top.counted) {
            if (top.left == 0) Refuse("more values than the container declared");
            --top.left;
        }
    }
    void TopValue();
    void Scalar() {
        BeginValue();
        EndValue();
    }
    /// Closes the containers that have all their values.
    void EndValue() {
        while (!m_Open.empty() && m_Open.back().counted && m_Open.back().left == 0) m_Open.pop_back();
    }
    void Push(Open open, const char* what);
    void NameSlot(const char* what) {
        if (m_Open.empty() || !m_Open.back().isObject) Refuse(std::string(what) + " outside an object");
        Open& top = m_Open.back();
        if (top.named) Refuse(std::string(what) + " where the previous entry's value is due");
        if (top.counted && top.left == 0) Refuse("more entries than the object declared");
        top.named = true;
    }
    [[noreturn]] void Refuse(const std::string& why) const;

    std::vector<std::uint8_t> m_Bytes;
    std::unordered_map<std::string, std::uint64_t, StringHash, std::equal_to<>> m_Names;  // names without an id
    std::vector<std::uint64_t> m_ById;  // id -> reference + 1, 0: unseen
    std::uint64_t m_NameCount = 0;
    std::vector<Open> m_Open;
    bool m_HasValue = false;
    std::uint32_t* m_Entries = nullptr;  // entry count of the object being written
};

}  // namespace Vesk::Serialize
