/*
 * States of a generated object's record: None by default, Normal once generated.
 */
#pragma once

#include <cstdint>

enum class SceneObjectState : std::int32_t { None = 0, Normal = 1, Waiting = 2, Creating = 3 };
