#pragma once

#include "engine/core/TypeRegistry.h"

#include <functional>
#include <vector>

namespace Orlo::Extension {

/// Queries over a set of types built together. C++ has no modules of types at run time; the
/// engine's type registry is the one list of the program's described types, so it stands
/// for the module here (pass `Engine::TypeRegistry::Instance()`). Types come in the order
/// they were registered.
struct AssemblyExtension {
    using Predicate = std::function<bool(const Engine::TypeInfo&)>;

    /// The types for which `predicate` holds (all of them for an empty one).
    static std::vector<const Engine::TypeInfo*> GetTypes(const Engine::TypeRegistry& types, const Predicate& predicate) {
        std::vector<const Engine::TypeInfo*> out;
        for (const auto& t : types.All())
            if (!predicate || predicate(*t)) out.push_back(t.get());
        return out;
    }
    /// The types carrying an M mark (a base's marks count) for which `predicate` holds.
    template <typename M>
    static std::vector<const Engine::TypeInfo*> GetTypesWithAttribute(const Engine::TypeRegistry& types,
                                                                      const Predicate& predicate = {}) {
        return GetTypes(types, [&](const Engine::TypeInfo& t) { return t.HasMark<M>(true) && (!predicate || predicate(t)); });
    }
    /// The first of them, or null.
    template <typename M>
    static const Engine::TypeInfo* GetTypeWithAttribute(const Engine::TypeRegistry& types) {
        for (const auto& t : types.All())
            if (t->HasMark<M>(true)) return t.get();
        return nullptr;
    }
};

}  // namespace Orlo::Extension
