/*
 * Reads, writes, copies and repositions standard streams in chunks, with errors thrown for streams
 * unfit for use. Reading starts at the current position, and reading to the end leaves the
 * stream's end and fail flags set. The seek functions clear those flags first, so call SeekToBegin
 * before reading the same stream again.
 */
#include "utility/io/StreamExtension.h"

#include "engine/core/Error.h"

#include <array>

namespace Orlo::Extension {

namespace {

void RequireReadable(std::istream& s, const char* message) {
    // A stream that is merely at its end passes and then reads as empty; one that failed for
    // another reason is refused.
    if (!s.good() && !s.eof()) throw Engine::InvalidOperationError(message);
}

}  // namespace

std::vector<std::uint8_t> StreamExtension::ReadAllBytes(std::istream& stream) {
    RequireReadable(stream, "Stream does not support reading.");
    std::vector<std::uint8_t> out;
    std::array<char, ChunkSize> buffer;
    // The last, short read sets the fail flag but still reports its bytes through gcount, so they
    // are appended before the loop ends.
    while (stream) {
        stream.read(buffer.data(), buffer.size());
        const auto got = static_cast<std::size_t>(stream.gcount());
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
        if (got == 0) break;
    }
    return out;
}

std::u16string StreamExtension::ToText(std::istream& stream, const TextEncoding& encoding) {
    // Checked here too, so that the caller gets this message and not the one from ReadAllBytes.
    RequireReadable(stream, "Can not read stream, source.CanRead == false");
    const std::vector<std::uint8_t> read = ReadAllBytes(stream);
    return encoding.GetString(read);
}

std::string StreamExtension::ReadToEnd(std::istream& stream) {
    const std::vector<std::uint8_t> read = ReadAllBytes(stream);
    // The bytes are taken as they are, with no decoding.
    return {read.begin(), read.end()};
}

// Gives exactly bufferSize bytes or nothing. When the stream ends early, the bytes read so far are
// consumed and dropped. A size of 0 gives an empty vector, not an empty optional.
std::optional<std::vector<std::uint8_t>> StreamExtension::ReadFixedBuffersize(std::istream& stream, std::size_t bufferSize) {
    RequireReadable(stream, "Stream does not support reading.");
    std::vector<std::uint8_t> out;
    std::array<char, ChunkSize> buffer;
    while (out.size() < bufferSize) {
        // Never asks for more than is still missing, so the stream stops right after the block and
        // the next one can be read from there.
        const std::size_t want = std::min(buffer.size(), bufferSize - out.size());
        stream.read(buffer.data(), static_cast<std::streamsize>(want));
        const auto got = static_cast<std::size_t>(stream.gcount());
        if (got == 0) return std::nullopt;
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
    }
    return out;
}

std::ostream& StreamExtension::Write(std::ostream& stream, std::span<const std::uint8_t> bytes) {
    if (!stream.good()) throw Engine::InvalidOperationError("Stream does not support writing.");
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return stream;
}

std::istream& StreamExtension::SeekToBegin(std::istream& stream) {
    // With the fail flag still set, seekg would do nothing and the call would throw.
    stream.clear();
    if (!stream.seekg(0, std::ios::beg)) throw Engine::InvalidOperationError("Stream does not support seeking.");
    return stream;
}

std::istream& StreamExtension::SeekToEnd(std::istream& stream) {
    stream.clear();
    if (!stream.seekg(0, std::ios::end)) throw Engine::InvalidOperationError("Stream does not support seeking.");
    return stream;
}

std::size_t StreamExtension::CopyTo(std::istream& source, std::ostream& target, std::size_t bufferSize) {
    RequireReadable(source, "Source stream does not support reading.");
    if (!target.good()) throw Engine::InvalidOperationError("Target stream does not support writing.");
    // A zero-sized buffer would read nothing, and the copy would end at once as if the source were
    // empty.
    if (bufferSize == 0) throw Engine::ArgumentOutOfRangeError("StreamExtension::CopyTo: bufferSize must be positive");
    std::vector<char> buffer(bufferSize);
    std::size_t copied = 0;
    while (source) {
        source.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(source.gcount());
        // Reached when the source's length is an exact multiple of the buffer: 8 bytes with a
        // buffer of 4 take two full reads, then an empty one.
        if (got == 0) break;
        target.write(buffer.data(), static_cast<std::streamsize>(got));
        copied += got;
    }
    return copied;
}

}  // namespace Orlo::Extension
