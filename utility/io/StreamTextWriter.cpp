/*
 * Encodes each piece of text to bytes, hands them to the stream and then checks its state, so that
 * a refusal throws instead of passing silently.
 */
#include "utility/io/StreamTextWriter.h"

#include "engine/core/Error.h"
#include "utility/extension/Utf16.h"
#include "utility/io/StreamExtension.h"

namespace Orlo::Extension {

StreamTextWriter::StreamTextWriter(std::ostream& stream, const TextEncoding& encoding)
    : m_Stream(stream), m_Encoding(encoding) {
    if (!stream.good()) throw Engine::InvalidOperationError("Stream does not support writing.");
}

StreamTextWriter& StreamTextWriter::Write(std::u16string_view text) {
    StreamExtension::Write(m_Stream, m_Encoding.GetBytes(text));
    if (!m_Stream.good()) throw Engine::InvalidOperationError("StreamTextWriter: the stream refused the text written");
    return *this;
}

StreamTextWriter& StreamTextWriter::Write(std::string_view utf8) { return Write(Utf16::FromUtf8(utf8)); }

// The break goes through the encoding like the text, because a raw byte would not fit one such as
// UTF-16.
StreamTextWriter& StreamTextWriter::WriteLine(std::u16string_view text) {
    Write(text);
    return Write(std::u16string_view(u"\n"));
}

void StreamTextWriter::Flush() {
    m_Stream.flush();
    // Bytes the stream had buffered may fail only now.
    if (!m_Stream.good()) throw Engine::InvalidOperationError("Stream does not support writing.");
}

}  // namespace Orlo::Extension
