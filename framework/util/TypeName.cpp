/*
 * Gives a readable class name for a C++ type. The registry is asked first; failing that, the
 * compiler's name is demangled and its namespaces are cut off.
 */
#include "framework/util/TypeName.h"

#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>

namespace Vesk::Util {

std::string ShortTypeName(std::type_index type) {
    if (const Engine::TypeInfo* info = Engine::TypeRegistry::Instance().Find(type))
        return info->Name;
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer releases it with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw name is used.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces, but not the "::" inside template arguments.
    std::size_t depth = 0, start = 0;
    // `start` moves past each "::" outside angle brackets, so "A::B<C::D>" gives "B<C::D>".
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>' && depth > 0) --depth;
        else if (depth == 0 && name.compare(i, 2, "::") == 0) start = i + 2;
    }
    return name.substr(start);
}

}  // namespace Vesk::Util
