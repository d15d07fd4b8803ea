#pragma once

namespace Engine {

/// Registers the services' component types (the audio source) with their template fields;
/// safe to call more than once. Registers the core types first.
void RegisterServiceTypes();

}  // namespace Engine
