#pragma once

#include "utility/render/RenderingMode.h"

namespace Engine {
class Material;
}

namespace Orlo::Extension {

/// The standard shader's blend set-ups, kept in the material's "_Mode" property.
struct MaterialExtension {
    /// "_Mode" rounded to the nearest integer.
    static int GetRenderingMode(const Engine::Material& material);
    /// Sets "_Mode", then the blend factors, depth writes, keywords and queue of the mode;
    /// a number outside the four modes sets "_Mode" only.
    static void SetRenderingMode(Engine::Material& material, int mode);
    static void SetRenderingMode(Engine::Material& material, RenderingMode mode) {
        SetRenderingMode(material, static_cast<int>(mode));
    }
};

}  // namespace Orlo::Extension
