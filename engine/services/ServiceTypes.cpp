#include "engine/services/ServiceTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/AudioSource.h"

namespace Engine {

void RegisterServiceTypes() {
    RegisterCoreTypes();
    // The clip is set by code (clips come from an output's decoder, not from templates).
    RegisterType<AudioSource>("AudioSource");
}

}  // namespace Engine
