#pragma once

#include "engine/core/TypeRegistry.h"

/// A mark with no members, for tools that list the types a designer may create.
struct CreatAbleAttribute : Engine::Mark {};
