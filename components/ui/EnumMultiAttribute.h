#pragma once

#include "engine/core/TypeRegistry.h"

/// Marks an enumeration field to be edited as a set of several choices (flags) by editing
/// tools; the game reads the field as it is and gives the mark no meaning at run time.
struct EnumMultiAttribute : Engine::Mark {};
