#pragma once

#include "engine/services/AudioEncoding.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

class AudioClip;

/// The sound device. A voice is one mixer channel that plays one clip at a time, once or
/// looping (a source's own clip); one-shots of a voice play over it on spare channels and stop
/// with it. Main thread only.
class AudioOutput {
public:
    using Voice = int;
    static constexpr Voice NoVoice = -1;

    AudioOutput();
    virtual ~AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// Unique in the process, never reused: clips name the output that decoded them by it.
    std::uint64_t Id() const { return m_Id; }

    /// The process-wide output; a silent one until the front end installs a device.
    static AudioOutput& Current();
    /// Installs `output` (null: back to a fresh silent one) and returns the previous.
    static std::unique_ptr<AudioOutput> SetCurrent(std::unique_ptr<AudioOutput> output);
    /// Moves on every SetCurrent, so holders of voices know theirs are gone.
    static std::uint64_t Generation();

    /// Decodes `bytes` as `encoding`; FormatError naming `name` when they do not decode.
    virtual std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, AudioEncoding encoding,
                                              const std::string& name) = 0;

    /// A free voice, or NoVoice (logged) when all are taken.
    virtual Voice OpenVoice() = 0;
    /// Stops the voice and frees it.
    virtual void CloseVoice(Voice voice) = 0;
    /// Plays `clip` on the voice from its start, replacing what it played.
    virtual void Play(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop) = 0;
    /// Plays `clip` once over what the voice plays, at `volume` (0 silent to 1 as decoded;
    /// the caller keeps it in that range).
    virtual void PlayOneShot(Voice voice, const std::shared_ptr<AudioClip>& clip, float volume) = 0;
    /// Stops the voice's clip and its one-shots.
    virtual void Stop(Voice voice) = 0;
    /// The voice's own clip is playing (one-shots do not count).
    virtual bool IsPlaying(Voice voice) const = 0;

private:
    std::uint64_t m_Id;
};

}  // namespace Engine
