#pragma once

namespace Engine {

class Runtime;

/// A service driven by the frame loop (physics world, tweens, particles, the UI event
/// system). Systems run after the behaviours' hooks of the same phase.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void OnPhysicsStep(Runtime&, float /*step*/) {}
    virtual void OnFrame(Runtime&, float /*deltaTime*/) {}
    virtual void OnLateFrame(Runtime&) {}
};

}  // namespace Engine
