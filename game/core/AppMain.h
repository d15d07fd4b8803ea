#pragma once

#include "engine/core/Behaviour.h"

#include <functional>

namespace Engine {
class Runtime;
}

/// The start-up component of the game's scene (the first object of its scene): installs
/// the runtime systems and initialises the view manager when it is created, and runs
/// GameMain's start-up on its first frame.
class AppMain : public Engine::Behaviour {
public:
    /// What to do when start-up fails (the app stops with a non-zero exit). Default: log only.
    static void SetOnStartupFailed(std::function<void(const std::string&)> handler);
    /// The view manager's Init, called when AppMain is created; set by the layer that owns it.
    static void SetInitViews(std::function<void()> initViews);

    /// The systems of `runtime` the game needs before its scene runs: the physics world
    /// (bodies join it as they are enabled) and the tweens (started from input callbacks).
    static void InstallSystems(Engine::Runtime& runtime);

    static void Describe(Engine::TypeBuilder<AppMain>& b);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};
