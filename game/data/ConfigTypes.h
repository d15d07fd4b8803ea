#pragma once

namespace GameConfig {

/// Describes GameConfig::IConfig and GameConfig::Config<> in the type registry, so entry and
/// asset classes can name them as their base; safe to call more than once.
void RegisterConfigTypes();

}  // namespace GameConfig
