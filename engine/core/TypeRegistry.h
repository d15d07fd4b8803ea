#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Object;
class TemplateReader;
class CloneMap;

/// Base of the marks (attributes) that types and members can carry.
struct Mark {
    virtual ~Mark() = default;
};
using MarkList = std::vector<std::shared_ptr<const Mark>>;

/// One serialized field: read from templates, copied by Instantiate, boxed for queries.
struct FieldInfo {
    std::string Name;
    std::type_index Type = typeid(void);
    MarkList Marks;
    std::function<std::any(const void*)> Get;
    std::function<void(void*, const std::any&)> Set;  ///< throws InvalidCastError on a wrong box
    std::function<void(void*, const nlohmann::json&, TemplateReader&)> Read;
    std::function<void(const void*, void*, const CloneMap&)> Copy;
    /// Reference fields (Ref<T>) only: points the field at `target` when it is a T and
    /// answers whether it did; empty for other fields.
    std::function<bool(void*, Object*)> AssignReference;

    template <typename M>
    const M* FindMark() const;
};

/// A property or method known by name, for the libraries' type queries.
struct MemberInfo {
    std::string Name;
    MarkList Marks;
    std::function<std::any(void*, const std::vector<std::any>&)> Invoke;  ///< methods; properties get
    std::function<void(void*, const std::any&)> Set;  ///< properties that can be written; else empty
};

/// One named value of a registered enumeration.
struct EnumValueInfo {
    std::string Name;
    long long Value = 0;
};

struct TypeInfo {
    std::string Name;
    std::type_index Type = typeid(void);
    const TypeInfo* Base = nullptr;
    MarkList Marks;
    std::vector<FieldInfo> Fields;  ///< own fields only, in declaration order
    std::vector<MemberInfo> Properties;
    std::vector<MemberInfo> Methods;
    /// Makes a default instance; empty for abstract types. Components come back as
    /// Engine::Component through CreateComponent.
    std::function<std::unique_ptr<Object>()> CreateObject;
    /// Registered by RegisterEnum, with its named values in declaration order.
    bool IsEnum = false;
    std::vector<EnumValueInfo> EnumValues;

    /// The value with exactly that name (case-sensitive), or null.
    const EnumValueInfo* FindEnumValue(std::string_view name) const;

    bool IsA(const TypeInfo& other) const;
    /// Fields of the base types first, then this type's.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view name) const;
    template <typename M>
    bool HasMark(bool inherited = true) const;
};

/// Describes every serializable type once, by name and by C++ type.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <typename T>
    const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return m_Types; }

    /// Adds a type; a second registration of the same C++ type returns the first.
    TypeInfo& Add(std::string name, std::type_index type);

private:
    std::vector<std::unique_ptr<TypeInfo>> m_Types;
    std::unordered_map<std::string, TypeInfo*> m_ByName;
    std::unordered_map<std::type_index, TypeInfo*> m_ByType;
};

template <typename M>
const M* FieldInfo::FindMark() const {
    for (const auto& m : Marks)
        if (auto* p = dynamic_cast<const M*>(m.get())) return p;
    return nullptr;
}

template <typename M>
bool TypeInfo::HasMark(bool inherited) const {
    for (const TypeInfo* t = this; t; t = inherited ? t->Base : nullptr)
        for (const auto& m : t->Marks)
            if (dynamic_cast<const M*>(m.get())) return true;
    return false;
}

}  // namespace Engine
