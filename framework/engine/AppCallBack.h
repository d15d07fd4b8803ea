#pragma once

#include "engine/core/Event.h"
#include "framework/engine/MonoSingleton.h"

namespace Vesk::Components {

/// Tells subscribers when the application goes into the background and when it quits.
/// The engine has no such notice of its own: the host calls OnApplicationPause and
/// OnApplicationQuit (the desktop app: focus lost, minimised or hidden; SIGTERM, SIGINT and a
/// normal exit, see app/AppLifecycle). Threads: main thread only; a quit subscriber may
/// destroy this object and the others still run.
class AppCallBack : public MonoSingleton<AppCallBack> {
public:
    Engine::Event<void()> onApplicationPause;
    Engine::Event<void()> onApplicationQuit;

    /// Calls the pause subscribers when `paused` (not on a resume). Ignored once quitting began.
    void OnApplicationPause(bool paused);
    /// Calls the quit subscribers once; later pause and quit notices are ignored.
    void OnApplicationQuit();
    bool IsQuitting() const { return m_Quitting; }

private:
    bool m_Quitting = false;
};

}  // namespace Vesk::Components
