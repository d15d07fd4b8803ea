#pragma once

#include "engine/core/TypeRegistry.h"

#include <any>
#include <map>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Orlo::Extension {

/// Queries over the engine's type descriptions (the registry every serializable type is in).
struct TypeExtension {
    /// Every registered type that is a `base` (through its base chain), `base` itself excluded.
    static std::vector<const Engine::TypeInfo*> GetSubTypes(const Engine::TypeInfo& base);
    /// The fields (own and inherited) whose type is exactly `fieldType`.
    static std::vector<const Engine::FieldInfo*> GetFieldsWithType(const Engine::TypeInfo& type, std::type_index fieldType);
    /// Each field (own and inherited) carrying an M mark, with its M marks.
    template <typename M>
    static std::map<const Engine::FieldInfo*, std::vector<const M*>> GetFieldsWithAttribute(const Engine::TypeInfo& type) {
        std::map<const Engine::FieldInfo*, std::vector<const M*>> out;
        for (const Engine::FieldInfo* f : type.AllFields())
            for (const auto& m : f->Marks)
                if (auto* typed = dynamic_cast<const M*>(m.get())) out[f].push_back(typed);
        return out;
    }
    /// Registered types carrying an M mark (inherited marks count).
    template <typename M>
    static std::vector<const Engine::TypeInfo*> GetDefinedTypes() {
        std::vector<const Engine::TypeInfo*> out;
        for (const auto& t : Engine::TypeRegistry::Instance().All())
            if (t->HasMark<M>(true)) out.push_back(t.get());
        return out;
    }
};

}  // namespace Orlo::Extension
