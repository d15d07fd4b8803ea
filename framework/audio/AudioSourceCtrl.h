#pragma once

#include "engine/core/Behaviour.h"

#include <limits>
#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Vesk {

/// One named channel: its audio source, one-shots at most every MinInterval seconds of real
/// time, and looping music that the clip already playing does not restart.
class AudioSourceCtrl : public Engine::Behaviour {
public:
    float MinInterval = 0.5f;

    Engine::AudioSource& Source();
    /// Dropped when less than MinInterval real seconds passed since the last shot played.
    /// `volume` as AudioSource::PlayOneShot takes it.
    void PlayOneShot(const std::shared_ptr<Engine::AudioClip>& clip, float volume = 1.0f);
    /// Nothing for null or for the clip the source already has; otherwise loops `clip`.
    void PlayAudioLoop(const std::shared_ptr<Engine::AudioClip>& clip);
    void Stop();
    /// Real time since start-up of the last shot played; minus infinity before the first.
    double LastShotTime() const { return m_LastShotTime; }

protected:
    void OnCreate() override;

private:
    Engine::AudioSource* m_Source = nullptr;
    double m_LastShotTime = -std::numeric_limits<double>::infinity();
};

}  // namespace Vesk
