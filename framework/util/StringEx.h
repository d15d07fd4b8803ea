#pragma once

#include "engine/core/TypeRegistry.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vesk::Util {

class StringEx {
public:
    using KVList = std::vector<std::pair<std::string, std::string>>;

    /// "a=1;b=2" with ';' and '=' gives {("a", "1"), ("b", "2")}: `str` split at every
    /// `firstSp` (empty parts kept), each part split at `secondSp`, keeping its first two
    /// pieces. Throws Engine::ArgumentError naming the part when one holds no `secondSp`.
    static KVList ToKVList(std::string_view str, char firstSp, char secondSp);

    /// The registered type of that name, or null. All modules share the engine's one registry,
    /// so the framework's own types and everyone else's are found the same way.
    static const Engine::TypeInfo* GetTypeByName(std::string_view name) {
        return Engine::TypeRegistry::Instance().Find(name);
    }
};

}  // namespace Vesk::Util
