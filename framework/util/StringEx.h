#pragma once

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
};

}  // namespace Vesk::Util
