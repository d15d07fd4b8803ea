#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Vesk::Components {

/// A behaviour with an explicit dispose step: subscribers first, then the OnDispose hook.
class DisposeableBehaviour : public Engine::Behaviour {
public:
    Engine::Event<void()> onDispose;

    /// Does nothing while a dispose runs; otherwise calls and drops the subscribers, then
    /// OnDispose. A later call disposes again.
    virtual void Dispose();
    bool IsDisposing() const { return m_IsDisposing; }

protected:
    virtual void OnDispose() {}

private:
    bool m_IsDisposing = false;
};

}  // namespace Vesk::Components
