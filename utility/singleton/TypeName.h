#pragma once

#include <string>
#include <typeinfo>

namespace Orlo::Singleton {

/// The readable name of a C++ type ("Game::Audio::Mixer").
std::string FullTypeName(const std::type_info& type);
/// The name without its namespaces ("Mixer").
std::string ShortTypeName(const std::type_info& type);

}  // namespace Orlo::Singleton
