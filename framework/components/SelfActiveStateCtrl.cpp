/*
 * Compares each value with m_State, 0 unless set; every other value, negative ones included, hides
 * the object.
 */
#include "framework/components/SelfActiveStateCtrl.h"

#include "engine/core/SceneObject.h"

namespace Vesk {

void SelfActiveStateCtrl::SetValue(int value) { Owner().SetActive(value == m_State); }

void SelfActiveStateCtrl::Describe(Engine::TypeBuilder<SelfActiveStateCtrl>& b) {
    b.Base<StateCtrl>().Field("state", &SelfActiveStateCtrl::m_State);
}

}  // namespace Vesk
