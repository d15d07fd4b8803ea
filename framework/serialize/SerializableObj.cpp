/*
 * Moves objects to and from a stream of named entries, driven by the registered description of
 * their class. Saving walks the description's write order and lets each member write itself;
 * loading binds the stored class name, creates the object, then matches stored names to members.
 * Names that are unknown or read-only are skipped, which lets old files load after a class has
 * changed. Both lookups share the reader's memo per stored name, told apart by the address kept
 * with it.
 */
#include "framework/serialize/SerializableObj.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/serialize/BinaryReader.h"
#include "framework/serialize/BinaryWriter.h"
#include "framework/serialize/SerializableTypes.h"
#include "framework/serialize/VersionDeserializationBinder.h"
#include "framework/util/TypeName.h"

namespace Vesk::Serialize {

void SerializableObj::GetObjectData(BinaryWriter& info) {
    BeforeSerialize();
    Serialize(info);
}

void SerializableObj::Serialize(BinaryWriter& info) {
    for (const SerializedMember* m : Type().WriteOrder)
        if (!m->Deprecated) m->Write(this, info, *m);
}

void SerializableObj::Deserialize(BinaryReader& info, std::uint32_t entries) { ReadEntries(Type(), info, entries); }

void SerializableObj::ReadEntries(const SerializableType& type, BinaryReader& info, std::uint32_t entries) {
    // Each turn must consume exactly one name, tag and value, through Skip or through the member's
    // Read; otherwise the next name would be taken from the middle of a value.
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t nameIndex = info.NameIndex();
        const std::uint8_t tag = info.Tag();
        // Each stored name is looked up once per class and reader, not once per object.
        auto& memo = info.Memo(nameIndex);
        // The class is part of the key because the same name can mean different members in two
        // classes. A failed lookup is remembered too, as null, so a removed member costs one
        // search rather than one per object.
        if (memo.first != &type) {
            auto it = type.ByName.find(info.NameAt(nameIndex));
            memo = {&type, it == type.ByName.end() ? nullptr : it->second};
        }
        if (!memo.second) {  // an entry of a removed member
            info.Skip(tag);
            continue;
        }
        const SerializedMember& m = *static_cast<const SerializedMember*>(memo.second);
        if (!m.Writable) {
            Engine::Log::Error("Can't set value to " + m.MemberName + " of:" + type.Name);
            info.Skip(tag);
            continue;
        }
        m.Read(this, info, tag, m);
        // The member's entry name is the stored one; reading may have added names meanwhile.
        if (m.Deprecated) Engine::Log::Info("读取旧数据 , " + type.Name + "." + m.Name + " ");
    }
}

const SerializableType& SerializableObj::Type() const {
    if (m_Type) return *m_Type;
    // typeid looks at the dynamic class, so an object held through a base pointer still finds its
    // own description.
    const SerializableType* t = SerializableTypes::Instance().Find(typeid(*this));
    if (!t)
        throw Engine::InvalidOperationError("the class " + Util::ShortTypeName(typeid(*this)) +
                                            " is not registered for saving");
    m_Type = t;
    return *t;
}

std::unique_ptr<SerializableObj> SerializableObj::Load(BinaryReader& info, const SerializableType* expected) {
    // Held until return, so it still counts while the members' own objects are loaded through this
    // function.
    BinaryReader::Nest nest(info);
    const std::size_t at = info.Position();
    const std::size_t nameIndex = info.NameIndex();
    const std::string& typeName = info.NameAt(nameIndex);
    // A stored class name is bound once per reader, not once per object.
    static const char typeMemo = 0;
    auto& memo = info.Memo(nameIndex);
    // The address of `typeMemo` can never equal that of a SerializableType, so a text used both as
    // class name and as entry name is not mistaken for the other kind.
    if (memo.first != &typeMemo) memo = {&typeMemo, VersionDeserializationBinder::BindToType({}, typeName)};
    const auto* type = static_cast<const SerializableType*>(memo.second);
    if (!type) info.Fail("the stored class \"" + typeName + "\" is not registered (byte " + std::to_string(at) + ")");
    // Checked before Create, so an object of an unexpected class is never constructed.
    if (expected && !type->IsA(*expected))
        info.Fail("the stored class " + type->Name + " is not a " + expected->Name);
    if (!type->Create) info.Fail("the stored class " + type->Name + " cannot be created");
    const std::uint32_t entries = info.EntryCount();
    std::unique_ptr<SerializableObj> obj = type->Create();
    // Set before the entries are read, so property setters already see a loaded object; the
    // constructor still saw a new one. AfterDeserialize runs last, when the stored members are in
    // place. If a read throws, `obj` frees the half-filled object.
    obj->m_IsNewData = false;
    obj->m_Type = type;
    obj->ReadEntries(*type, info, entries);
    obj->AfterDeserialize();
    return obj;
}

}  // namespace Vesk::Serialize
