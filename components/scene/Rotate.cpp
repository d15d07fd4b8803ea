/*
 * Turns the object by advancing an angle read once at the first frame and written back every
 * frame, so rotations set elsewhere meanwhile are overwritten.
 */
#include "components/scene/Rotate.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

void Rotate::OnFirstFrame() { m_Angle = GetTransform().EulerAngles(); }

void Rotate::OnFrame() {
    m_Angle.y += Speed * Engine::Runtime::Get().GetTime().DeltaTime();
    GetTransform().SetEulerAngles(m_Angle);
}
