#pragma once

#include "engine/core/Behaviour.h"

#include <memory>
#include <string>

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Vesk {

/// Plays a one-shot on the manager's channel `GroupName` when its object is enabled, and
/// another when it is disabled.
class AudioSourcePlayer : public Engine::Behaviour {
public:
    std::shared_ptr<Engine::AudioClip> EnableClip;
    std::shared_ptr<Engine::AudioClip> DisableClip;
    std::string GroupName;

    /// The source on its own object, taken at creation (the channel plays, not this one).
    Engine::AudioSource* Source() const { return m_Source; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::AudioSource* m_Source = nullptr;
};

}  // namespace Vesk
