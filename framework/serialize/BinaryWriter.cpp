#include "framework/serialize/BinaryWriter.h"

#include "engine/core/Error.h"
#include "framework/serialize/SerializableObj.h"

#include <bit>
#include <cstring>

namespace Vesk::Serialize {

BinaryWriter::BinaryWriter() {
    m_Bytes.reserve(256);
    m_Bytes.insert(m_Bytes.end(), std::begin(BinaryFormat::Magic), std::end(BinaryFormat::Magic));
    m_Bytes.push_back(BinaryFormat::Version);
}

void BinaryWriter::Varint(std::uint64_t v) {
    if (v < 0x80) return m_Bytes.push_back(static_cast<std::uint8_t>(v));
    while (v >= 0x80) {
        m_Bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    m_Bytes.push_back(static_cast<std::uint8_t>(v));
}

template <typename U>
void BinaryWriter::Fixed(std::uint8_t tag, U bits) {
    const std::size_t at = m_Bytes.size();
    m_Bytes.resize(at + 1 + sizeof(U));
    m_Bytes[at] = tag;
    for (std::size_t i = 0; i < sizeof(U); ++i) m_Bytes[at + 1 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void BinaryWriter::Int(std::int64_t v) {
    Byte(BinaryFormat::Int);
    Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

void BinaryWriter::UInt(std::uint64_t v) {
    Byte(BinaryFormat::UInt);
    Varint(v);
}

void BinaryWriter::Float(float v) {
    Fixed(BinaryFormat::Float, std::bit_cast<std::uint32_t>(v));
}

void BinaryWriter::Double(double v) {
    Fixed(BinaryFormat::Double, std::bit_cast<std::uint64_t>(v));
}

void BinaryWriter::Text(std::string_view v) {
    Byte(BinaryFormat::Text);
    Varint(v.size());
    m_Bytes.insert(m_Bytes.end(), v.begin(), v.end());
}

void BinaryWriter::BeginList(std::size_t count) {
    Byte(BinaryFormat::List);
    Varint(count);
}

void BinaryWriter::BeginMap(std::size_t count) {
    Byte(BinaryFormat::Map);
    Varint(count);
}

void BinaryWriter::NewName(const std::string& name) {
    ++m_NameCount;
    Varint(0);
    Varint(name.size());
    m_Bytes.insert(m_Bytes.end(), name.begin(), name.end());
}

void BinaryWriter::NameRef(const std::string& name, std::uint32_t id) {
    if (id != 0) {
        if (id >= m_ById.size()) m_ById.resize(id + 1, 0);
        std::uint64_t& slot = m_ById[id];
        if (slot != 0) return Varint(slot);
        slot = m_NameCount + 1;
        return NewName(name);
    }
    auto [it, fresh] = m_Names.try_emplace(&name, m_NameCount);
    if (!fresh) return Varint(it->second + 1);
    NewName(name);
}

void BinaryWriter::BeginObject(const std::string& typeName, std::uint32_t entries) {
    Byte(BinaryFormat::Object);
    NameRef(typeName, 0);
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(entries >> (8 * i)));
}

void BinaryWriter::Object(SerializableObj& obj) {
    // A graph deeper than any reader accepts (or a cycle of shared objects) is refused here,
    // so nothing is saved that cannot be loaded.
    if (m_Depth >= BinaryFormat::MaxDepth)
        throw Engine::InvalidOperationError("BinaryWriter: objects nested deeper than " +
                                            std::to_string(BinaryFormat::MaxDepth) + " levels (a cycle?)");
    const SerializableType& type = obj.Type();
    Byte(BinaryFormat::Object);
    NameRef(type.Name, type.NameId);
    const std::size_t countAt = m_Bytes.size();
    m_Bytes.resize(countAt + 4);
    ++m_Depth;
    struct Depth {
        int& d;
        ~Depth() { --d; }
    } depth{m_Depth};
    std::uint32_t entries = 0;
    std::uint32_t* outer = m_Entries;
    m_Entries = &entries;
    struct Restore {
        std::uint32_t*& slot;
        std::uint32_t* value;
        ~Restore() { slot = value; }
    } restore{m_Entries, outer};
    obj.GetObjectData(*this);
    for (int i = 0; i < 4; ++i) m_Bytes[countAt + i] = static_cast<std::uint8_t>(entries >> (8 * i));
}

}  // namespace Vesk::Serialize
