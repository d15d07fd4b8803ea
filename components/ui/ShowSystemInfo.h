#pragma once

#include "engine/core/Behaviour.h"

#include <string>

/// Writes the graphics interface and the operating system into the label on its object.
class ShowSystemInfo : public Engine::Behaviour {
public:
    /// "GRAPHICS-OS", e.g. "OpenGL 3.3-Linux 6.1.0".
    static std::string Describe();

protected:
    void OnFirstFrame() override;
};
