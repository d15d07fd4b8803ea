#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Vesk::Util {

/// The class name of a type without its namespaces: the registered name when the engine's
/// type registry knows the type, otherwise the demangled C++ name.
std::string ShortTypeName(std::type_index type);
inline std::string ShortTypeName(const std::type_info& type) { return ShortTypeName(std::type_index(type)); }

}  // namespace Vesk::Util
