#pragma once

#include "utility/extension/TextEncoding.h"
#include "utility/io/StreamTextReader.h"
#include "utility/io/StreamTextWriter.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace Orlo::Extension {

/// Byte streams. Every read goes into a buffer of the call's own, and only the bytes a read
/// returned are used: a stream that is shorter than it claims, or ends early, never lends
/// stale or unread bytes to a result. Errors: Engine::InvalidOperationError with the
/// messages below.
struct StreamExtension {
    static constexpr std::size_t ChunkSize = 4096;

    /// A text reader or writer over the stream, in `encoding` (UTF-8 by default);
    /// "Stream does not support reading." / "Stream does not support writing." for a failed stream.
    static StreamTextReader GetReader(std::istream& stream, const TextEncoding& encoding = TextEncoding::Default()) {
        return StreamTextReader(stream, encoding);
    }
    static StreamTextWriter GetWriter(std::ostream& stream, const TextEncoding& encoding = TextEncoding::Default()) {
        return StreamTextWriter(stream, encoding);
    }

    /// The rest of the stream as text in `encoding` (UTF-8 by default), decoded from exactly
    /// the bytes read. "Can not read stream, source.CanRead == false" for a failed stream.
    static std::u16string ToText(std::istream& stream, const TextEncoding& encoding = TextEncoding::UTF8());
    /// The same, as UTF-8 text.
    static std::string ReadToEnd(std::istream& stream);
    /// The rest of the stream's bytes.
    static std::vector<std::uint8_t> ReadAllBytes(std::istream& stream);
    /// Exactly `bufferSize` bytes, or none when the stream ends first.
    static std::optional<std::vector<std::uint8_t>> ReadFixedBuffersize(std::istream& stream, std::size_t bufferSize);
    /// "Stream does not support writing." for a failed stream.
    static std::ostream& Write(std::ostream& stream, std::span<const std::uint8_t> bytes);
    /// "Stream does not support seeking." when the stream cannot seek.
    static std::istream& SeekToBegin(std::istream& stream);
    static std::istream& SeekToEnd(std::istream& stream);
    /// Copies the rest of `source` in chunks of `bufferSize` until a read returns nothing;
    /// "Source stream does not support reading." / "Target stream does not support writing.";
    /// Engine::ArgumentOutOfRangeError for a zero chunk. The number of bytes copied.
    static std::size_t CopyTo(std::istream& source, std::ostream& target, std::size_t bufferSize = ChunkSize);
};

}  // namespace Orlo::Extension
