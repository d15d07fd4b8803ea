/*
 * Splits a text into key and value strings in one pass. Each part is cut out as a view and copied
 * into the result only once its second separator is found; a part without one ends the whole call
 * with an error.
 */
#include "framework/util/StringEx.h"

#include "engine/core/Error.h"

#include <fmt/format.h>

#include <algorithm>

namespace Vesk::Util {

StringEx::KVList StringEx::ToKVList(std::string_view str, char firstSp, char secondSp) {
    KVList pairs;
    std::size_t start = 0;
    for (std::size_t index = 0;; ++index) {
        // The last part has no separator after it, so npos is clamped to the text's end, which
        // also ends the loop.
        const std::size_t end = std::min(str.find(firstSp, start), str.size());
        const std::string_view part = str.substr(start, end - start);
        const std::size_t split = part.find(secondSp);
        if (split == std::string_view::npos) {
            throw Engine::ArgumentError(fmt::format("ToKVList: part {} \"{}\" of \"{}\" has no '{}'", index, part,
                                                    str.substr(0, 200), secondSp));
        }
        const std::string_view rest = part.substr(split + 1);
        // Anything after a second `secondSp` is dropped: "a=b=c" gives ("a", "b").
        pairs.emplace_back(std::string(part.substr(0, split)), std::string(rest.substr(0, rest.find(secondSp))));
        // Tested after the part is handled, so an empty text or a trailing `firstSp` still yields
        // an empty part, which throws.
        if (end == str.size()) break;
        start = end + 1;
    }
    return pairs;
}

}  // namespace Vesk::Util
