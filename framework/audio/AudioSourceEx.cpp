/*
 * Starts a clip on a source; the same clip starts over only once it has stopped playing.
 */
#include "framework/audio/AudioSourceEx.h"

#include "engine/services/AudioSource.h"

namespace Vesk {

void AudioSourceEx::PlayClip(Engine::AudioSource& source, const std::shared_ptr<Engine::AudioClip>& clip) {
    if (source.IsPlaying() && source.Clip() == clip) return;
    source.SetClip(clip);
    source.Play();
}

}  // namespace Vesk
