/*
 * Turns 16-bit samples into the bytes of a RIFF WAVE file and reads the format back out of such
 * bytes. Encode checks its arguments, then appends a fixed 44-byte header and the samples through
 * the little-endian Put helpers. Read walks the chunks with the matching Get helpers, which check
 * no bounds, so it proves that a range lies inside the input before reading from it.
 */
#include "engine/services/WaveFile.h"

#include "engine/core/Error.h"

#include <cstring>

namespace Engine {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::uint32_t Get16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

std::uint32_t Get32(std::span<const std::uint8_t> b, std::size_t at) {
    return Get16(b, at) | (Get16(b, at + 2) << 16);
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<std::uint8_t> WaveFile::Encode(std::span<const std::int16_t> samples, int frequency, int channels) {
    if (frequency < 1 || frequency > 384000)
        throw ArgumentOutOfRangeError("WaveFile::Encode: frequency " + std::to_string(frequency) + " is outside 1..384000");
    if (channels < 1 || channels > 8)
        throw ArgumentOutOfRangeError("WaveFile::Encode: " + std::to_string(channels) + " channels, outside 1..8");
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        throw ArgumentError("WaveFile::Encode: " + std::to_string(samples.size()) + " samples do not fill frames of " +
                            std::to_string(channels));
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    // 44 bytes of header: 12 for RIFF, size and WAVE, 24 for the format chunk, 8 for the tag and
    // size of the data chunk.
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second: 44100 Hz stereo gives 176400. The limits checked above keep the product at
    // 6144000 or less, well inside an int.
    Put32(out, static_cast<std::uint32_t>(frequency * channels * 2));
    Put16(out, static_cast<std::uint32_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

WaveFile::Format WaveFile::Read(std::span<const std::uint8_t> bytes, const std::string& name) {
    auto fail = [&](const std::string& why) { return FormatError(name + ": not a WAVE file: " + why); };
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) throw fail("no RIFF WAVE header");
    Format f;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Get32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap.
        if (size > bytes.size() - body) throw fail("a chunk runs past the end at byte " + std::to_string(at));
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16) throw fail("a format chunk of " + std::to_string(size) + " bytes");
            const std::uint32_t kind = Get16(bytes, body);
            if (kind != 1 && kind != 3 && kind != 0xFFFE) throw fail("sample format " + std::to_string(kind));
            f.Channels = static_cast<int>(Get16(bytes, body + 2));
            f.Frequency = static_cast<int>(Get32(bytes, body + 4));
            f.BitsPerSample = static_cast<int>(Get16(bytes, body + 14));
            // Channels and bits of at least 1 and 8 keep the frame size below from being zero. A
            // frequency too large for an int turns negative in the cast and is refused here too.
            if (f.Channels < 1 || f.Frequency < 1 || f.BitsPerSample < 8 || f.BitsPerSample % 8 != 0)
                throw fail("a format of " + std::to_string(f.Channels) + " channels, " + std::to_string(f.Frequency) +
                           " Hz, " + std::to_string(f.BitsPerSample) + " bits");
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            if (!haveFormat) throw fail("data before the format");
            // Counts whole frames: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2.
            f.Frames = size / (static_cast<std::int64_t>(f.Channels) * (f.BitsPerSample / 8));
            return f;
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: a body of 5
        // bytes at 20 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    throw fail("no data chunk");
}

}  // namespace Engine
