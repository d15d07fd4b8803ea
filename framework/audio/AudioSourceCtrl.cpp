/*
 * Drives the audio source on its own object, which Source() finds or adds on first need and
 * caches.
 */
#include "framework/audio/AudioSourceCtrl.h"

#include "engine/core/Runtime.h"
#include "engine/services/AudioSource.h"

namespace Vesk {

void AudioSourceCtrl::OnCreate() { Source(); }

Engine::AudioSource& AudioSourceCtrl::Source() {
    if (!m_Source) {
        m_Source = Owner().GetComponent<Engine::AudioSource>();
        if (!m_Source) m_Source = &Owner().AddComponent<Engine::AudioSource>();
    }
    return *m_Source;
}

void AudioSourceCtrl::PlayOneShot(const std::shared_ptr<Engine::AudioClip>& clip, float volume) {
    if (!clip) return;
    const double now = Engine::Runtime::Get().GetTime().UnscaledTimeExact();
    // With MinInterval 0.5, a shot at 10.0 plays, one at 10.3 is dropped and one at 10.6 plays, as
    // dropped shots leave m_LastShotTime alone. The limit spans all clips of the channel.
    if (now - m_LastShotTime < MinInterval) return;
    Source().PlayOneShot(clip, volume);
    m_LastShotTime = now;
}

void AudioSourceCtrl::PlayAudioLoop(const std::shared_ptr<Engine::AudioClip>& clip) {
    Engine::AudioSource& source = Source();
    // Compares the clip held, not whether it is playing.
    if (!clip || source.Clip() == clip) return;
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
}

void AudioSourceCtrl::Stop() { Source().Stop(); }

}  // namespace Vesk
