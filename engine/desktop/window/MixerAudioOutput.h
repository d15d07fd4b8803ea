#pragma once

#include "engine/services/AudioOutput.h"

#include <memory>
#include <vector>

namespace Engine {

/// Sound through SDL2_mixer. Voices are the mixer's reserved low channels, one per source;
/// one-shots take a free channel above them, tagged with their voice's group so Stop ends
/// them too. Clips decode to mixer chunks in the device's format (WAV, Ogg Vorbis, MPEG).
class MixerAudioOutput final : public AudioOutput {
public:
    static constexpr int Voices = 32;
    static constexpr int ShotChannels = 32;

    /// Opens the audio device (the SDL driver the environment names, SDL_AUDIODRIVER), or null
    /// with the reason logged as a warning when there is none: the game then stays silent.
    static std::unique_ptr<MixerAudioOutput> Open(int frequency = 48000);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, AudioEncoding encoding,
                                      const std::string& name) override;
    Voice OpenVoice() override;
    void CloseVoice(Voice voice) override;
    void Play(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop) override;
    void PlayOneShot(Voice voice, const std::shared_ptr<AudioClip>& clip, float volume) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;

    /// The device's format, as opened.
    int Frequency() const { return m_Frequency; }
    int Channels() const { return m_Channels; }

private:
    MixerAudioOutput(int frequency, int channels);
    bool Valid(Voice voice) const;

    int m_Frequency;
    int m_Channels;
    std::vector<bool> m_Taken;
    // Clips play until their channel is halted, so the clips each channel plays are held here.
    std::vector<std::shared_ptr<AudioClip>> m_Playing;
};

}  // namespace Engine
