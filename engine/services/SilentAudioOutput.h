#pragma once

#include "engine/services/AudioOutput.h"

#include <string>
#include <vector>

namespace Engine {

/// The output of headless runs and tests: opens no device and remembers what was played.
/// WAV clips are checked and measured; Ogg Vorbis and MPEG clips only by their signature
/// (their length reads 0). Without a clock a voice's clip plays until stopped or replaced.
class SilentAudioOutput final : public AudioOutput {
public:
    static constexpr int MaxVoices = 64;
    /// The latest calls, e.g. "play 0 tone loop", "shot 0 click", "shot 0 tick @0.25" (a
    /// one-shot below full volume), "stop 0"; the oldest go beyond 4096.
    const std::vector<std::string>& Calls() const { return m_Calls; }

    std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, AudioEncoding encoding,
                                      const std::string& name) override;
    Voice OpenVoice() override;
    void CloseVoice(Voice voice) override;
    void Play(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop) override;
    void PlayOneShot(Voice voice, const std::shared_ptr<AudioClip>& clip, float volume) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;

private:
    struct Slot {
        bool Open = false;
        bool Playing = false;
    };
    bool Valid(Voice voice) const;
    void Note(std::string call);

    Slot m_Voices[MaxVoices];
    std::vector<std::string> m_Calls;
};

}  // namespace Engine
