/*
 * Plays clips through the current audio output on a voice that is opened lazily. The voice number
 * means something only together with the generation it was taken under, so every use compares that
 * generation with the output's first. Playing renews a stale voice, while stopping, querying and
 * destruction just ignore it.
 */
#include "engine/services/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/AudioClip.h"

#include <algorithm>

namespace Engine {
namespace {

bool Playable(const AudioClip& clip, const AudioOutput& output) {
    if (clip.Decoder() == output.Id()) return true;
    Log::Warningf("audio: clip '{}' was decoded by another audio output; decode it again to play it", clip.Name());
    return false;
}

}  // namespace

// After the output was replaced, the same number may belong to another source's voice, so a stale
// one must not be closed here.
AudioSource::~AudioSource() {
    if (m_Voice != AudioOutput::NoVoice && m_Generation == AudioOutput::Generation())
        AudioOutput::Current().CloseVoice(m_Voice);
}

AudioOutput::Voice AudioSource::TakeVoice() {
    // The generation is stored even when OpenVoice returns NoVoice, so that answer holds until the
    // output changes again.
    if (m_Generation != AudioOutput::Generation()) {
        m_Voice = AudioOutput::Current().OpenVoice();
        m_Generation = AudioOutput::Generation();
    }
    return m_Voice;
}

void AudioSource::Play() {
    AudioOutput& output = AudioOutput::Current();
    // Checked before TakeVoice, so a missing or foreign clip never occupies a voice.
    if (!m_Clip || !Playable(*m_Clip, output)) return;
    if (const auto voice = TakeVoice(); voice != AudioOutput::NoVoice) output.Play(voice, m_Clip, m_Loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    AudioOutput& output = AudioOutput::Current();
    if (!clip || !Playable(*clip, output)) return;
    // NaN fails every comparison: it would reach the device as any volume at all.
    const float held = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
    if (const auto voice = TakeVoice(); voice != AudioOutput::NoVoice) output.PlayOneShot(voice, clip, held);
}

void AudioSource::Stop() {
    if (m_Voice != AudioOutput::NoVoice && m_Generation == AudioOutput::Generation())
        AudioOutput::Current().Stop(m_Voice);
}

bool AudioSource::IsPlaying() const {
    return m_Voice != AudioOutput::NoVoice && m_Generation == AudioOutput::Generation() &&
           AudioOutput::Current().IsPlaying(m_Voice);
}

void AudioSource::Describe(TypeBuilder<AudioSource>& b) { b.Base<Component>().Field("m_Loop", &AudioSource::m_Loop); }

}  // namespace Engine
