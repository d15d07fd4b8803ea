/*
 * Appends encoded values to one buffer while a stack of open containers tracks what may come next.
 * Each value first claims a slot in the innermost container, and containers that know their count
 * close themselves once their last value is claimed. Objects written through Object learn their
 * entry count as they go, so it is filled in afterwards. Names are numbered in the order they
 * first appear, which is how a reader numbers them too. Take ends the work and hands the buffer
 * over only if the structure is complete.
 */
#include "framework/serialize/BinaryWriter.h"

#include "engine/core/Error.h"
#include "framework/serialize/SerializableObj.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Vesk::Serialize {

BinaryWriter::BinaryWriter(std::size_t expectedBytes) {
    // The hint is clamped, so a tiny or excessive value changes just the reservation and never the
    // output.
    m_Bytes.reserve(std::clamp<std::size_t>(expectedBytes, 16, BinaryFormat::MaxBytes));
    m_Bytes.insert(m_Bytes.end(), std::begin(BinaryFormat::Magic), std::end(BinaryFormat::Magic));
    m_Bytes.push_back(BinaryFormat::Version);
}

void BinaryWriter::Refuse(const std::string& why) const {
    throw Engine::InvalidOperationError("BinaryWriter: " + why + "; no reader would load it, so it is not saved");
}

// Reached when no container is open: saved data holds a single top-level value.
void BinaryWriter::TopValue() {
    if (m_HasValue) Refuse("a second value after the saved object");
    m_HasValue = true;
}

void BinaryWriter::Push(Open open, const char* what) {
    // With MaxDepth at 64 the 65th open level is refused, the same level at which
    // BinaryReader::Nest fails. This also ends the recursion of an object graph that contains
    // itself.
    if (m_Open.size() >= static_cast<std::size_t>(BinaryFormat::MaxDepth))
        Refuse(std::string(what) + " nested deeper than " + std::to_string(BinaryFormat::MaxDepth) +
               " levels (a cycle?)");
    m_Open.push_back(open);
}

// Writes the low seven bits first, with the top bit set on all bytes but the last: 300 becomes AC
// 02.
void BinaryWriter::VarintLong(std::uint64_t v) {
    while (v >= 0x80) {
        m_Bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    m_Bytes.push_back(static_cast<std::uint8_t>(v));
}

template <typename U>
void BinaryWriter::Fixed(std::uint8_t tag, U bits) {
    Scalar();
    const std::size_t at = m_Bytes.size();
    m_Bytes.resize(at + 1 + sizeof(U));
    m_Bytes[at] = tag;
    // Lowest byte first: 1.0f has the bits 3F800000 and is stored after its tag as 00 00 80 3F.
    for (std::size_t i = 0; i < sizeof(U); ++i) m_Bytes[at + 1 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void BinaryWriter::Int(std::int64_t v) {
    Scalar();
    Byte(BinaryFormat::Int);
    // Zigzag keeps small negative numbers short: for -3 the shifted value -6 is XORed with all
    // ones and gives 5, a single byte.
    Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

void BinaryWriter::UInt(std::uint64_t v) {
    Scalar();
    Byte(BinaryFormat::UInt);
    Varint(v);
}

void BinaryWriter::Float(float v) { Fixed(BinaryFormat::Float, std::bit_cast<std::uint32_t>(v)); }

void BinaryWriter::Double(double v) { Fixed(BinaryFormat::Double, std::bit_cast<std::uint64_t>(v)); }

void BinaryWriter::Text(std::string_view v) {
    Scalar();
    Byte(BinaryFormat::Text);
    Varint(v.size());
    m_Bytes.insert(m_Bytes.end(), v.begin(), v.end());
}

void BinaryWriter::BeginList(std::size_t count) {
    if (count > BinaryFormat::MaxCount)
        Refuse("a list of " + std::to_string(count) + " items (at most " + std::to_string(BinaryFormat::MaxCount) + ")");
    // The slot in the parent is claimed before the new container is pushed; afterwards the top of
    // the stack would be the list itself.
    BeginValue();
    Push({count, true, false, false}, "lists");
    Byte(BinaryFormat::List);
    Varint(count);
    // Closes an empty list at once, since no value will follow to do it, and with it any parent
    // this list completed.
    EndValue();
}

void BinaryWriter::BeginMap(std::size_t count) {
    if (count > BinaryFormat::MaxCount)
        Refuse("a map of " + std::to_string(count) + " pairs (at most " + std::to_string(BinaryFormat::MaxCount) + ")");
    BeginValue();
    // A key and its value each use a slot, so three pairs owe six values.
    Push({std::uint64_t{count} * 2, true, false, false}, "maps");
    Byte(BinaryFormat::Map);
    Varint(count);
    EndValue();
}

void BinaryWriter::NewName(std::string_view name) {
    ++m_NameCount;
    Varint(0);
    Varint(name.size());
    m_Bytes.insert(m_Bytes.end(), name.begin(), name.end());
}

// Names with an id and names without one are looked up separately but share m_NameCount, since a
// reader keeps a single table.
void BinaryWriter::NameRef(std::string_view name, std::uint32_t id) {
    if (id != 0) {
        if (id >= m_ById.size()) m_ById.resize(id + 1, 0);
        std::uint64_t& slot = m_ById[id];
        if (slot != 0) return Varint(slot);
        // The slot holds the finished reference, index plus one, and must be set before NewName
        // raises the count. The text map stores the bare index, hence the + 1 on lookup.
        slot = m_NameCount + 1;
        return NewName(name);
    }
    // By the text: names built by a caller (a loop, a temporary) differ in content, not
    // necessarily in address.
    if (auto it = m_Names.find(name); it != m_Names.end()) return Varint(it->second + 1);
    m_Names.emplace(std::string(name), m_NameCount);
    NewName(name);
}

void BinaryWriter::ManualEntry(std::string_view name) {
    NameSlot("an entry name");
    NameRef(name, 0);
}

void BinaryWriter::BeginObject(std::string_view typeName, std::uint32_t entries) {
    if (entries > BinaryFormat::MaxCount)
        Refuse("an object of " + std::to_string(entries) + " entries (at most " +
               std::to_string(BinaryFormat::MaxCount) + ")");
    BeginValue();
    Push({entries, true, true, false}, "objects");
    Byte(BinaryFormat::Object);
    NameRef(typeName, 0);
    // The count is declared up front, unlike in Object, and stored little endian: 5 becomes 05 00
    // 00 00.
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(entries >> (8 * i)));
    EndValue();
}

void BinaryWriter::Object(SerializableObj& obj) {
    const SerializableType& type = obj.Type();
    BeginValue();
    // Pushed as uncounted, so EndValue never closes it while members are being written; it is
    // popped by hand below.
    Push({0, false, true, false}, "objects");
    const std::size_t depth = m_Open.size();
    Byte(BinaryFormat::Object);
    NameRef(type.Name, type.NameId);
    // Kept as an offset rather than a pointer, because the buffer may move as it grows.
    const std::size_t countAt = m_Bytes.size();
    m_Bytes.resize(countAt + 4);
    std::uint32_t entries = 0;
    std::uint32_t* outer = m_Entries;
    m_Entries = &entries;
    // Nested objects each count into their own variable. The outer pointer comes back even when
    // GetObjectData throws, so m_Entries never points at a dead local.
    struct Restore {
        std::uint32_t*& slot;
        std::uint32_t* value;
        ~Restore() { slot = value; }
    } restore{m_Entries, outer};
    obj.GetObjectData(*this);
    // Catches a container left open by the members, or an entry name that never got its value.
    if (m_Open.size() != depth || m_Open.back().named)
        Refuse("an unfinished value inside a " + type.Name);
    if (entries > BinaryFormat::MaxCount) Refuse("a " + type.Name + " of " + std::to_string(entries) + " entries");
    for (int i = 0; i < 4; ++i) m_Bytes[countAt + i] = static_cast<std::uint8_t>(entries >> (8 * i));
    m_Open.pop_back();
    EndValue();
}

std::vector<std::uint8_t> BinaryWriter::Take() {
    if (!m_Open.empty()) Refuse("a list, map or object still owes values");
    if (!m_HasValue) Refuse("nothing was written");
    if (m_Bytes.size() > BinaryFormat::MaxBytes)
        Refuse(std::to_string(m_Bytes.size()) + " bytes (at most " + std::to_string(BinaryFormat::MaxBytes) + ")");
    return std::move(m_Bytes);
}

}  // namespace Vesk::Serialize
