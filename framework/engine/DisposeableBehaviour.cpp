/*
 * Runs the dispose steps behind a flag that a scope guard resets even when a subscriber throws.
 */
#include "framework/engine/DisposeableBehaviour.h"

namespace Vesk::Components {

void DisposeableBehaviour::Dispose() {
    if (m_IsDisposing) return;
    m_IsDisposing = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_IsDisposing};
    onDispose.Invoke();
    onDispose.Clear();
    OnDispose();
}

}  // namespace Vesk::Components
