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
    while (v >= 0x80) {
        m_Bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    m_Bytes.push_back(static_cast<std::uint8_t>(v));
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
    Byte(BinaryFormat::Float);
    std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) m_Bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void BinaryWriter::Double(double v) {
    Byte(BinaryFormat::Double);
    std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) m_Bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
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

void BinaryWriter::NameRef(const std::string& name) {
    auto [it, fresh] = m_Names.try_emplace(&name, m_Names.size());
    if (!fresh) {
        Varint(it->second + 1);
        return;
    }
    Varint(0);
    Varint(name.size());
    m_Bytes.insert(m_Bytes.end(), name.begin(), name.end());
}

void BinaryWriter::BeginObject(const std::string& typeName, std::uint32_t entries) {
    Byte(BinaryFormat::Object);
    NameRef(typeName);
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
    NameRef(type.Name);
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
