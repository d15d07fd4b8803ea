#pragma once

#include "engine/services/AudioEncoding.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

/// A decoded sound, made by an audio output (AudioOutput::Decode) and played by the same
/// output. Shared: a clip stays alive while a source holds it. Its samples live in the
/// output's own form, behind `Data`.
class AudioClip {
public:
    struct Info {
        std::string Name;
        AudioEncoding Encoding = AudioEncoding::Wav;
        int Frequency = 0;        ///< samples a second of one channel; 0 when unknown
        int Channels = 0;         ///< 0 when unknown
        std::int64_t Frames = 0;  ///< samples of one channel; 0 when unknown
    };

    AudioClip(Info info, std::uint64_t decoder, std::shared_ptr<void> data)
        : m_Info(std::move(info)), m_Decoder(decoder), m_Data(std::move(data)) {}

    const std::string& Name() const { return m_Info.Name; }
    AudioEncoding Encoding() const { return m_Info.Encoding; }
    int Frequency() const { return m_Info.Frequency; }
    int Channels() const { return m_Info.Channels; }
    std::int64_t Frames() const { return m_Info.Frames; }
    /// Seconds, 0 when unknown.
    double Length() const { return m_Info.Frequency > 0 ? double(m_Info.Frames) / m_Info.Frequency : 0.0; }

    /// The Id of the output that decoded it; another output does not play it.
    std::uint64_t Decoder() const { return m_Decoder; }
    void* Data() const { return m_Data.get(); }

private:
    Info m_Info;
    std::uint64_t m_Decoder;
    std::shared_ptr<void> m_Data;
};

}  // namespace Engine
