#include "framework/engine/AppCallBack.h"

namespace Vesk::Components {

void AppCallBack::OnApplicationPause(bool paused) {
    if (!paused || m_Quitting) return;
    onApplicationPause.Invoke();
}

void AppCallBack::OnApplicationQuit() {
    // Subscribers may tear things down, this object included; the flag goes up first so a
    // notice they cause is dropped instead of running them again.
    if (m_Quitting) return;
    m_Quitting = true;
    onApplicationQuit.Invoke();
}

}  // namespace Vesk::Components
