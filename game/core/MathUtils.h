#pragma once

#include "engine/core/Vec3.h"

struct MathUtils {
    /// `inDir` reflected at a surface with unit normal `normal`.
    static constexpr Engine::Vec3 GetReflectDir(Engine::Vec3 inDir, Engine::Vec3 normal) {
        return inDir - normal * (2.0f * Engine::Vec3::Dot(inDir, normal));
    }
};
