// Version parsing on arbitrary text: the only ways out are FormatError and OverflowError,
// and a parsed version prints a text that parses back to an equal version.
// Input: one or two version texts separated by a NUL byte.
// max_len: 4096
#include "components/Version.h"
#include "engine/core/Error.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>

using Fuzz::Check;

namespace {

std::optional<Version> TryParse(std::string_view text) {
    try {
        return Version(text);
    } catch (const Engine::FormatError&) {
    } catch (const Engine::OverflowError&) {
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    std::optional<Version> a = TryParse(input.substr(0, split));
    std::optional<Version> b = split == std::string_view::npos ? std::nullopt : TryParse(input.substr(split + 1));

    for (const std::optional<Version>& v : {a, b}) {
        if (!v) continue;
        const Version again(v->ToString());
        Check(again == *v && again.ToString() == v->ToString() && again.Length() == v->Length());
        Version bumped = *v;
        try {
            bumped.AddLast(1);
            Check(bumped > *v);
        } catch (const Engine::OverflowError&) {
            Check(bumped == *v);
        }
    }
    if (a && b) {
        const int ab = a->CompareTo(*b);
        Check(ab == -b->CompareTo(*a) && ab >= -1 && ab <= 1);
        if (ab == 0) Check(std::hash<Version>{}(*a) == std::hash<Version>{}(*b));
    }
    return 0;
}
