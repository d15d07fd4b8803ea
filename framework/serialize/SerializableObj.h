#pragma once

#include "framework/serialize/SerializableType.h"

#include <cstdint>
#include <memory>

namespace Vesk::Serialize {

/// Base of data objects that store only their members described with Serialize marks,
/// under the marks' names, so members can be renamed, retired or added between versions.
/// Describe a class in a static `DescribeSerialize(SerializeTable<Self>&)` and register it
/// with RegisterSerializable<Self>("Name").
class SerializableObj {
public:
    SerializableObj() = default;
    // A copy keeps its own class: the cached description is not copied.
    SerializableObj(const SerializableObj& o) : m_IsNewData(o.m_IsNewData) {}
    SerializableObj& operator=(const SerializableObj& o) {
        m_IsNewData = o.m_IsNewData;
        return *this;
    }
    virtual ~SerializableObj() = default;

    /// True for an object made by the ordinary constructor, false for one made by loading.
    bool IsNewData() const { return m_IsNewData; }

    /// Writes the entries: BeforeSerialize, then Serialize.
    virtual void GetObjectData(BinaryWriter& info);
    virtual void BeforeSerialize() {}
    virtual void AfterDeserialize() {}

    /// Writes one entry per stored member that is not deprecated and not none.
    void Serialize(BinaryWriter& info);
    /// Reads `entries` stored entries into the members, in stored order.
    void Deserialize(BinaryReader& info, std::uint32_t entries);

    /// The registered description of this object's class; InvalidOperationError if none.
    const SerializableType& Type() const;

    /// Reads an object whose Object tag was already taken: creates its registered class
    /// (which must be `expected` or derive from it, when given), reads it and runs
    /// AfterDeserialize. The loading path of every stored object.
    static std::unique_ptr<SerializableObj> Load(BinaryReader& info, const SerializableType* expected);

private:
    void ReadEntries(const SerializableType& type, BinaryReader& info, std::uint32_t entries);

    bool m_IsNewData = true;
    mutable const SerializableType* m_Type = nullptr;  // found once per object, not per save
};

}  // namespace Vesk::Serialize
