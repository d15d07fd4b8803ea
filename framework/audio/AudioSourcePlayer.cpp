/*
 * Forwards its object's enable and disable events to the current AudioManager as one-shots.
 * Without a clip or a living manager nothing plays, and the channel's MinInterval may drop a shot.
 */
#include "framework/audio/AudioSourcePlayer.h"

#include "engine/services/AudioSource.h"
#include "framework/audio/AudioManager.h"

namespace Vesk {

void AudioSourcePlayer::OnCreate() { m_Source = Owner().GetComponent<Engine::AudioSource>(); }

void AudioSourcePlayer::OnEnable() {
    if (EnableClip)
        if (AudioManager* manager = AudioManager::Ins()) manager->PlayOneShot(EnableClip, GroupName);
}

void AudioSourcePlayer::OnDisable() {
    if (DisableClip)
        if (AudioManager* manager = AudioManager::Ins()) manager->PlayOneShot(DisableClip, GroupName);
}

}  // namespace Vesk
