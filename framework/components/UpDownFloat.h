#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vec3.h"

namespace Vesk {

/// Bobs its object up and down about where it was made: local position = start + up ×
/// sin(scaled time × speed) × range, after the other frame hooks.
class UpDownFloat : public Engine::Behaviour {
public:
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    float Range() const { return m_Range; }
    void SetRange(float range) { m_Range = range; }
    Engine::Vec3 Start() const { return m_Pos; }

    static void Describe(Engine::TypeBuilder<UpDownFloat>& b);

protected:
    void OnCreate() override;

private:
    void OnLateFrame() override;

    float m_Speed = 1;
    float m_Range = 1;
    Engine::Vec3 m_Pos;
};

}  // namespace Vesk
