/*
 * Sets the position anew each frame from the stored start, so the offset never accumulates and
 * other changes to the local position are overwritten. With speed 1 and range 2 it peaks 2 above
 * the start.
 */
#include "framework/components/UpDownFloat.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace Vesk {

void UpDownFloat::OnCreate() { m_Pos = GetTransform().LocalPosition(); }

void UpDownFloat::OnLateFrame() {
    const float t = Engine::Runtime::Get().GetTime().TimeSinceStart();
    GetTransform().SetLocalPosition(m_Pos + Engine::Vec3::Up() * (std::sin(t * m_Speed) * m_Range));
}

void UpDownFloat::Describe(Engine::TypeBuilder<UpDownFloat>& b) {
    b.Base<Engine::Behaviour>().Field("speed", &UpDownFloat::m_Speed).Field("range", &UpDownFloat::m_Range);
}

}  // namespace Vesk
