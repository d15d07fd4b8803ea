/*
 * Turns a class's description of its stored members into a SerializableType and registers it.
 * RegisterSerializable creates the type, hands a table over it to T::DescribeSerialize, and gives
 * the result to the registry. Each Field or Property call adds a member with plain write and read
 * functions, plus an Access object through which they reach the value. Base links the parent
 * class, registering it first if needed, so that it is ready when the derived class is added.
 */
#pragma once

#include "engine/core/Error.h"
#include "framework/serialize/Serialize.h"
#include "framework/serialize/ValueTraits.h"
#include "framework/util/TypeName.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Vesk::Serialize {

/// Describes the stored members of T:
///     static void DescribeSerialize(SerializeTable<Profile>& t) {
///         t.Base<Model<Profile>>().Field(&Profile::m_Hp, {"hp"}).Property("Level", get, set, {"lv", true});
///     }
template <typename T>
class SerializeTable {
public:
    explicit SerializeTable(SerializableType& type) : m_Type(type) {}

    /// The stored base class; one not registered yet is registered here under its class
    /// name (a model's `Model<Self>` base, or a base described before its first use).
    template <typename B>
    SerializeTable& Base();

    template <typename M>
        requires Storable<M>
    SerializeTable& Field(M T::*member, Serialize mark) {
        // A member pointer carries no name, so the entry name also serves as the member's name in
        // messages.
        SerializedMember m = Common(mark, false, mark.name);
        // Kept behind Access rather than captured: only lambdas without captures convert to the
        // plain function pointers in SerializedMember. The casts in Write and Read must name
        // exactly the type stored here.
        m.Access = std::make_shared<M T::*>(member);
        m.Write = [](void* obj, BinaryWriter& w, const SerializedMember& self) {
            M& v = Self(obj)->*(*static_cast<M T::* const*>(self.Access.get()));
            // Tested before the name is written, since a name without a value would break the
            // entry sequence.
            if (IsNone(v)) return false;
            w.EntryName(self.Name, self.NameId);
            ValueTraits<M>::Write(w, v);
            return true;
        };
        m.Read = [](void* obj, BinaryReader& r, std::uint8_t tag, const SerializedMember& self) {
            ValueTraits<M>::Read(r, Self(obj)->*(*static_cast<M T::* const*>(self.Access.get())), tag);
        };
        m_Type.Fields.push_back(std::move(m));
        return *this;
    }

    /// A property with a getter and, unless read-only, a setter.
    template <typename M>
        requires Storable<M>
    SerializeTable& Property(std::string memberName, std::function<M(const T&)> get, std::function<void(T&, M)> set,
                             Serialize mark) {
        struct Accessors {
            std::function<M(const T&)> get;
            std::function<void(T&, M)> set;
        };
        SerializedMember m = Common(mark, true, std::move(memberName));
        // An empty setter makes the member read-only; ReadEntries then skips its stored value, so
        // Read never calls an empty function.
        m.Writable = static_cast<bool>(set);
        m.Access = std::make_shared<Accessors>(Accessors{std::move(get), std::move(set)});
        m.Write = [](void* obj, BinaryWriter& w, const SerializedMember& self) {
            M v = static_cast<const Accessors*>(self.Access.get())->get(*Self(obj));
            if (IsNone(v)) return false;
            w.EntryName(self.Name, self.NameId);
            ValueTraits<M>::Write(w, v);
            return true;
        };
        m.Read = [](void* obj, BinaryReader& r, std::uint8_t tag, const SerializedMember& self) {
            // The value is read into a local first, so the setter runs only after a complete read
            // and not at all when the reader throws.
            M v{};
            ValueTraits<M>::Read(r, v, tag);
            static_cast<const Accessors*>(self.Access.get())->set(*Self(obj), std::move(v));
        };
        m_Type.Properties.push_back(std::move(m));
        return *this;
    }

private:
    // The void pointer came from a SerializableObj*, so it must return to that type before the
    // downcast. Casting straight to T* would give a wrong address when that base does not sit at
    // the start of T.
    static T* Self(void* obj) { return static_cast<T*>(static_cast<SerializableObj*>(obj)); }
    static SerializedMember Common(const Serialize& mark, bool property, std::string memberName) {
        SerializedMember m;
        m.Name = mark.name;
        m.MemberName = std::move(memberName);
        m.Deprecated = mark.deprecated;
        m.IsProperty = property;
        return m;
    }

    SerializableType& m_Type;
};

/// Registers T (once) under `name`, described by T::DescribeSerialize when it has one.
template <typename T>
const SerializableType& RegisterSerializable(std::string name);

// Runs while T is still being described, so the parent's registration, and in turn its own
// parent's, completes before T reaches Add.
template <typename T>
template <typename B>
SerializeTable<T>& SerializeTable<T>::Base() {
    static_assert(std::is_base_of_v<B, T> && std::is_base_of_v<SerializableObj, B>);
    if constexpr (std::is_same_v<B, SerializableObj>) {
        // The common root is not registered itself; null ends the base chain.
        m_Type.Base = nullptr;
    } else {
        m_Type.Base = SerializableTypes::Instance().Find(typeid(B));
        if (!m_Type.Base) m_Type.Base = &RegisterSerializable<B>(Util::ShortTypeName(typeid(B)));
    }
    return *this;
}

template <typename T>
const SerializableType& RegisterSerializable(std::string name) {
    static_assert(std::is_base_of_v<SerializableObj, T>);
    // The first registration wins: a later call returns it and ignores `name`.
    if (const SerializableType* known = SerializableTypes::Instance().Find(typeid(T))) return *known;
    auto type = std::make_unique<SerializableType>();
    type->Name = std::move(name);
    type->Type = typeid(T);
    type->TypeInfo = &typeid(T);
    // Otherwise Create stays empty. Such a class can still serve as a base, but loading an object
    // stored under its name fails.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        type->Create = [] { return std::unique_ptr<SerializableObj>(std::make_unique<T>()); };
    SerializeTable<T> table(*type);
    // The test asks for a function that accepts this very table. A class that merely inherits one
    // taking its base's table does not pass and is registered without members.
    if constexpr (requires { T::DescribeSerialize(table); }) T::DescribeSerialize(table);
    // The registry is not locked while T is described, which is what lets Base register another
    // class in between.
    return SerializableTypes::Instance().Add(std::move(type));
}

}  // namespace Vesk::Serialize
