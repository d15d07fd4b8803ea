/*
 * Makes type names readable: FullTypeName demangles the ABI name, and ShortTypeName cuts the
 * namespaces from that result.
 */
#include "utility/singleton/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Orlo::Singleton {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it has to be released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    // The last "::" outside template arguments starts the short name.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        // For "A::B<C::D>" the inner "::" sits at depth 1, so start stays 3 and "B<C::D>" is
        // returned.
        if (depth == 0 && full.compare(i, 2, "::") == 0) start = i + 2;
    }
    return full.substr(start);
}

}  // namespace Orlo::Singleton
