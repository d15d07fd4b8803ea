#pragma once

#include "engine/core/Component.h"
#include "engine/services/AudioOutput.h"

#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;

/// Plays clips on the current audio output from a scene object: its own clip (once or
/// looping) on a voice of its own, and one-shots over it. The voice is taken on the first
/// play and given back when the source goes, or taken again after the output changed.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
    /// Sets the clip for Play; what plays goes on until Play or Stop.
    void SetClip(std::shared_ptr<AudioClip> clip) { m_Clip = std::move(clip); }
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }

    /// Plays the clip from its start (nothing without a clip).
    void Play();
    /// Plays `clip` once over whatever plays, at `volume` from 0 (silent) to 1 (as decoded):
    /// beyond that range it is held to it, and a volume that is not a number is silence.
    /// Nothing for null.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f);
    void Stop();
    /// The source's own clip plays.
    bool IsPlaying() const;

    static void Describe(TypeBuilder<AudioSource>& b);

private:
    AudioOutput::Voice TakeVoice();

    std::shared_ptr<AudioClip> m_Clip;
    bool m_Loop = false;
    AudioOutput::Voice m_Voice = AudioOutput::NoVoice;
    std::uint64_t m_Generation = 0;
};

}  // namespace Engine
