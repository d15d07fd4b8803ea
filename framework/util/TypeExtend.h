#pragma once

#include "engine/core/TypeRegistry.h"

#include <utility>
#include <vector>

namespace Vesk::Util {

/// Type queries over the engine's type registry.
class TypeExtend {
public:
    /// Registered types that derive from `basetype` (not the type itself), in registration order.
    static std::vector<const Engine::TypeInfo*> GetSubTypes(const Engine::TypeInfo& basetype);

    /// Registered types carrying a mark of kind `M`; marks of base types count.
    template <typename M>
    static std::vector<const Engine::TypeInfo*> GetTypesIsDefined() {
        std::vector<const Engine::TypeInfo*> out;
        for (const auto& t : Engine::TypeRegistry::Instance().All())
            if (t->HasMark<M>()) out.push_back(t.get());
        return out;
    }

    /// Each field of `type` (base fields first) with its `M` marks, for those that have some.
    template <typename M>
    static std::vector<std::pair<const Engine::FieldInfo*, std::vector<const M*>>> GetFieldsIsDefined(
        const Engine::TypeInfo& type) {
        std::vector<std::pair<const Engine::FieldInfo*, std::vector<const M*>>> out;
        for (const Engine::FieldInfo* f : type.AllFields())
            if (auto marks = Of<M>(f->Marks); !marks.empty()) out.emplace_back(f, std::move(marks));
        return out;
    }
    template <typename M>
    static std::vector<std::pair<const Engine::MemberInfo*, std::vector<const M*>>> GetMethodsIsDefined(
        const Engine::TypeInfo& type) {
        return Members<M>(type, &Engine::TypeInfo::Methods);
    }
    template <typename M>
    static std::vector<std::pair<const Engine::MemberInfo*, std::vector<const M*>>> GetPropertiesDefined(
        const Engine::TypeInfo& type) {
        return Members<M>(type, &Engine::TypeInfo::Properties);
    }

    /// For every field of `newType`, copies the value of `oldObj`'s field with the same name
    /// and type into `newObj`. Returns how many fields were copied.
    static int OverrideValue(const Engine::TypeInfo& oldType, const void* oldObj, const Engine::TypeInfo& newType,
                             void* newObj);

private:
    template <typename M>
    static std::vector<const M*> Of(const Engine::MarkList& marks) {
        std::vector<const M*> out;
        for (const auto& m : marks)
            if (auto* p = dynamic_cast<const M*>(m.get())) out.push_back(p);
        return out;
    }
    template <typename M>
    static std::vector<std::pair<const Engine::MemberInfo*, std::vector<const M*>>> Members(
        const Engine::TypeInfo& type, std::vector<Engine::MemberInfo> Engine::TypeInfo::*list) {
        std::vector<const Engine::TypeInfo*> chain;
        for (const Engine::TypeInfo* t = &type; t; t = t->Base) chain.insert(chain.begin(), t);
        std::vector<std::pair<const Engine::MemberInfo*, std::vector<const M*>>> out;
        for (const Engine::TypeInfo* t : chain)
            for (const Engine::MemberInfo& m : t->*list)
                if (auto marks = Of<M>(m.Marks); !marks.empty()) out.emplace_back(&m, std::move(marks));
        return out;
    }
};

}  // namespace Vesk::Util
