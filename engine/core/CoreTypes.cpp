/*
 * Registers Component, then Behaviour, which derives from it, under fixed type names.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

void RegisterCoreTypes() {
    RegisterType<Component>("Component");
    RegisterType<Behaviour>("Behaviour");
}

}  // namespace Engine
