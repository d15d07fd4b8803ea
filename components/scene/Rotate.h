#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vec3.h"

/// Spins its object about the y axis at a steady speed.
class Rotate : public Engine::Behaviour {
public:
    float Speed = 100;  ///< degrees per second

protected:
    void OnFirstFrame() override;

private:
    void OnFrame() override;

    Engine::Vec3 m_Angle;
};
