#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {
class AudioClip;
}

namespace Vesk {

class AudioSourceCtrl;

/// Named audio channels under one object: the children that carry an AudioSourceCtrl when it is
/// created, and a child made on the first use of any other name.
class AudioManager : public Engine::Behaviour {
public:
    /// The last manager created, while it lives.
    static AudioManager* Ins();

    /// `volume` as AudioSource::PlayOneShot takes it.
    void PlayOneShot(const std::shared_ptr<Engine::AudioClip>& clip, const std::string& name, float volume = 1.0f);
    void PlayAudioLoop(const std::shared_ptr<Engine::AudioClip>& clip, const std::string& name);
    /// The channel `name`, made (a child object with a source and a control) on first use.
    AudioSourceCtrl& GetSourceCtrl(const std::string& name);

protected:
    /// Registers the channel children, last to first; InvalidOperationError for two of one name.
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::map<std::string, Engine::Ref<AudioSourceCtrl>, std::less<>> m_Sources;
};

}  // namespace Vesk
