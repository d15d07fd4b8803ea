#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// RIFF WAVE files of PCM samples: written for generated sounds, and read far enough to
/// check them and tell their format (the silent output decodes no further).
class WaveFile {
public:
    struct Format {
        int Frequency = 0;
        int Channels = 0;
        int BitsPerSample = 0;
        std::int64_t Frames = 0;
    };

    /// A 16-bit PCM file of interleaved `samples`. ArgumentError for a frequency or channel
    /// count out of range, or samples that do not fill whole frames.
    static std::vector<std::uint8_t> Encode(std::span<const std::int16_t> samples, int frequency, int channels);
    /// The format of a PCM or float WAVE file; FormatError naming `name` for anything else
    /// (a short or broken header, a chunk past the end, no data).
    static Format Read(std::span<const std::uint8_t> bytes, const std::string& name);
};

}  // namespace Engine
